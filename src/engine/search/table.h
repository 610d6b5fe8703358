// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/position/cellset.h"

namespace search {

enum class Bound : std::uint8_t { Exact, Lower, Upper };

// What the table knows of a position: a score within bounds from a search of
// some depth, and the move that was best there.
struct TableEntry {
    std::int32_t score = 0;
    std::uint8_t depth = 0;
    Bound bound = Bound::Exact;
    std::uint8_t move = NoCell;

    static constexpr std::uint8_t NoCell = 0xFF;
};

// A fixed-size transposition table that the threads of one search share
// without a lock: a slot holds its data and the key mixed with the data, so a
// slot torn by two writers no longer matches its key and reads as empty.
// Entries of an earlier game count as empty; those of earlier moves of the
// same game stay, aged, for as long as nothing deeper wants their place.
class TranspositionTable {
public:
    explicit TranspositionTable(unsigned bucketBits);

    // The next move of the game: the entries of the moves before it give way
    // to this one's.
    void newSearch();
    // Forgets every entry.
    void newGame();
    // Off: every move starts from a clean table.
    void keepBetweenMoves(bool keep) { kept_ = keep; }
    // The entry for `key`, if there is one.
    bool find(std::uint64_t key, TableEntry& entry) const;
    void store(std::uint64_t key, int score, unsigned depth, Bound bound, unsigned move);

    std::size_t bytes() const { return buckets_ * sizeof(Bucket); }

private:
    struct Slot {
        std::atomic<std::uint64_t> check{0};
        std::atomic<std::uint64_t> data{0};
    };
    // One slot kept for the deepest search, one for the latest.
    struct Bucket {
        Slot deep;
        Slot recent;
    };

    std::size_t buckets_;
    std::unique_ptr<Bucket[]> table_;
    std::uint64_t mask_;
    std::uint8_t generation_ = 0;
    // Bumped by newGame: older entries are never found again.
    std::uint8_t game_ = 0;
    bool kept_ = true;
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
