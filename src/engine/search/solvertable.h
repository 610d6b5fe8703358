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

    std::unique_ptr<Bucket[]> buckets_;
    std::uint64_t mask_;
    unsigned generation_ = 0;
};

// The moves that some thread of the solver is searching right now, so that
// the others search something else first. Collisions only cost a little
// speed, never a wrong result.
class BusyMoves {
public:
    BusyMoves();
    bool contains(std::uint64_t hash) const
    {
        return slots_[hash & Mask].load(std::memory_order_relaxed) == hash;
    }
    void enter(std::uint64_t hash) { slots_[hash & Mask].store(hash, std::memory_order_relaxed); }
    void leave(std::uint64_t hash)
    {
        std::uint64_t expected = hash;
        slots_[hash & Mask].compare_exchange_strong(expected, 0, std::memory_order_relaxed);
    }

private:
    static constexpr std::uint64_t Mask = (1u << 15) - 1;
    std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;
};

} // namespace search
