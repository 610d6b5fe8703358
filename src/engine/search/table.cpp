// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/table.h"

#include <algorithm>

namespace search {

// For 3 bits this makes 8 buckets and the mask 7, so `key & mask_` is a valid index for any key.
TranspositionTable::TranspositionTable(unsigned bucketBits)
    : buckets_(std::size_t{1} << bucketBits), mask_((std::uint64_t{1} << bucketBits) - 1)
{
    // Moves the generation from 0 to 1, so that find() doesn't take the zeroed entries for a
    // position whose key is 0.
    newSearch();
}

void TranspositionTable::newSearch()
{
    // Generation 0 marks the entries that were never written.
    if (++generation_ == 0) {
        // The 8-bit generation wraps after 255; without this wipe, entries left from the earlier
        // generation 1 would count as current again.
        std::fill(buckets_.begin(), buckets_.end(), Bucket{});
        generation_ = 1;
    }
}

const TableEntry* TranspositionTable::find(std::uint64_t key) const
{
    const Bucket& b = bucketOf(key);
    if (b.deep.key == key && b.deep.generation == generation_) return &b.deep;
    if (b.recent.key == key && b.recent.generation == generation_) return &b.recent;
    return nullptr;
}

void TranspositionTable::store(std::uint64_t key, int score, unsigned depth, Bound bound,
                               unsigned move)
{
    Bucket& b = bucketOf(key);
    TableEntry entry;
    entry.key = key;
    entry.score = score;
    entry.generation = generation_;
    // Clamped before narrowing: a depth of 300 is kept as 255, where the cast alone would make it
    // 44.
    entry.depth = static_cast<std::uint8_t>(std::min(depth, 255u));
    entry.bound = bound;
    entry.move = static_cast<std::uint8_t>(move);
    const bool deepIsStale = b.deep.generation != generation_;
    // An entry of the same key is replaced even by a shallower one, so the deep slot, which find()
    // tries first, has the newest result for its key. Whatever is pushed out is dropped, not moved
    // to the recent slot.
    if (deepIsStale || b.deep.key == key || entry.depth >= b.deep.depth) {
        b.deep = entry;
    } else {
        b.recent = entry;
    }
}

} // namespace search
