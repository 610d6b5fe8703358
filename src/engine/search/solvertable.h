// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace search {

// What the solver's table knows of a position: its final margin lies in
// lower ... upper, and `move` was the best cell there.
struct SolvedBounds {
    int lower = 0;
    int upper = 0;
    unsigned move = NoCell;

    static constexpr unsigned NoCell = 0xFF;
};

// The transposition table of the exact solver, shared by all its threads
// without a lock: each slot keeps its data and the key xor the data, so a
// slot that two threads wrote at once no longer matches either key and reads
// as empty. Entries of an earlier solve count as empty.
class SolverTable {
public:
    explicit SolverTable(unsigned bucketBits);

    // Forgets every entry.
    void newSolve();
    // Brings the entry for `key` towards the cache ahead of find().
    void prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets_[key & mask_]); }
    // False when the table holds nothing for `key` from this solve.
    bool find(std::uint64_t key, SolvedBounds& bounds) const;
    // `empties` ranks the entries: a deeper one keeps its place longer.
    void store(std::uint64_t key, int lower, int upper, unsigned move, unsigned empties);

    std::size_t bytes() const;

private:
    struct Slot {
        std::atomic<std::uint64_t> check{0};
        std::atomic<std::uint64_t> data{0};
    };
    // One slot kept for the deepest entry, one for the latest.
    struct Bucket {
        Slot deep;
        Slot recent;
    };

    static std::uint64_t pack(int lower, int upper, unsigned move, unsigned empties,
                              unsigned generation);
    bool read(const Slot& slot, std::uint64_t key, std::uint64_t& data) const;

    struct Release {
        void operator()(Bucket* buckets) const;
    };
    std::unique_ptr<Bucket[], Release> buckets_;
    std::uint64_t mask_;
    unsigned generation_ = 0;
};

} // namespace search
