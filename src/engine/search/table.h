// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "engine/position/cellset.h"

namespace search {

enum class Bound : std::uint8_t { Exact, Lower, Upper };

// What the table knows of a position: a score within bounds from a search of
// some depth, and the move that was best there.
struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::uint8_t generation = 0;
    std::uint8_t depth = 0;
    Bound bound = Bound::Exact;
    std::uint8_t move = NoCell;

    static constexpr std::uint8_t NoCell = 0xFF;
};

// A fixed-size transposition table. Entries of an earlier search count as
// empty, so every search starts from a clean table without clearing it.
class TranspositionTable {
public:
    explicit TranspositionTable(unsigned bucketBits);

    // Forgets every entry.
    void newSearch();
    // The entry for `key` of this search, or nullptr.
    const TableEntry* find(std::uint64_t key) const;
    void store(std::uint64_t key, int score, unsigned depth, Bound bound, unsigned move);

    std::size_t bytes() const { return buckets_.size() * sizeof(Bucket); }

private:
    // One slot kept for the deepest search, one for the latest.
    struct Bucket {
        TableEntry deep;
        TableEntry recent;
    };
    Bucket& bucketOf(std::uint64_t key) { return buckets_[key & mask_]; }
    const Bucket& bucketOf(std::uint64_t key) const { return buckets_[key & mask_]; }

    std::vector<Bucket> buckets_;
    std::uint64_t mask_;
    std::uint8_t generation_ = 0;
};

// The key of a position, the side to move's stones and the other side's.
template <unsigned N> std::uint64_t positionKey(const CellSet<N>& mover, const CellSet<N>& other)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (unsigned i = 0; i < CellSet<N>::Words; ++i) {
        h = (h ^ mover.word(i)) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        h = (h ^ other.word(i)) * 0x94D049BB133111EBULL;
        h ^= h >> 29;
    }
    return h;
}

} // namespace search
