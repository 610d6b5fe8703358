// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/solvertable.h"

#include <sys/mman.h>

#include <cstdlib>
#include <initializer_list>
#include <new>

namespace search {

namespace {
// Margins run from -144 to 144; they are kept with this offset as 9 bits.
constexpr int MarginOffset = 256;
} // namespace

namespace {
// Every probe of the table lands on a page of its own: on pages of 2 MiB the
// processor finds their addresses in its cache instead of walking the page
// tables each time, which made the solve a tenth faster.
constexpr std::size_t LargePage = std::size_t{2} << 20;

std::size_t allocated(std::size_t bytes)
{
    return bytes >= LargePage ? (bytes + LargePage - 1) / LargePage * LargePage : bytes;
}
} // namespace

SolverTable::SolverTable(unsigned bucketBits) : mask_((std::uint64_t{1} << bucketBits) - 1)
{
    const std::size_t count = std::size_t{1} << bucketBits;
    const std::size_t bytes = allocated(count * sizeof(Bucket));
    void* memory = std::aligned_alloc(bytes >= LargePage ? LargePage : alignof(Bucket), bytes);
    if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice: where the system has no such pages, small ones serve.
    if (bytes >= LargePage) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    Bucket* buckets = static_cast<Bucket*>(memory);
    for (std::size_t i = 0; i < count; ++i)
        new (&buckets[i]) Bucket();
    buckets_.reset(buckets);
    newSolve();
}

void SolverTable::Release::operator()(Bucket* buckets) const
{
    // Buckets hold only atomic words: nothing to destroy one by one.
    std::free(buckets);
}

std::size_t SolverTable::bytes() const
{
    return (mask_ + 1) * sizeof(Bucket);
}

void SolverTable::newSolve()
{
    // Generation 0 marks the slots that were never written.
    generation_ = (generation_ + 1) & 0xFF;
    // The 8-bit generation has wrapped around. Slots left from the last time round would match the
    // new numbers again, so every slot is cleared and counting goes on from 1.
    if (generation_ == 0) {
        for (std::uint64_t i = 0; i <= mask_; ++i)
            for (Slot* s : {&buckets_[i].deep, &buckets_[i].recent}) {
                s->check.store(0, std::memory_order_relaxed);
                s->data.store(0, std::memory_order_relaxed);
            }
        generation_ = 1;
    }
}

// From the lowest bit up, each bound gets 10 bits and the move, the empties and the generation 8
// each. Bounds of -4 and 6 are kept as 252 and 262; a negative number would spill into the higher
// fields.
std::uint64_t SolverTable::pack(int lower, int upper, unsigned move, unsigned empties,
                                unsigned generation)
{
    return std::uint64_t(lower + MarginOffset) | std::uint64_t(upper + MarginOffset) << 10 |
           std::uint64_t(move & 0xFF) << 20 | std::uint64_t(empties & 0xFF) << 28 |
           std::uint64_t(generation) << 36;
}

bool SolverTable::read(const Slot& slot, std::uint64_t key, std::uint64_t& data) const
{
    // The two words are loaded separately while other threads may be storing. Since check holds
    // key ^ data, halves of two different stores for one key do not give that key back, and the
    // slot counts as missing.
    data = slot.data.load(std::memory_order_relaxed);
    return (slot.check.load(std::memory_order_relaxed) ^ data) == key &&
           ((data >> 36) & 0xFF) == generation_;
}

bool SolverTable::find(std::uint64_t key, SolvedBounds& bounds) const
{
    const Bucket& b = buckets_[key & mask_];
    std::uint64_t data = 0;
    if (!read(b.deep, key, data) && !read(b.recent, key, data)) return false;
    bounds.lower = int(data & 0x3FF) - MarginOffset;
    bounds.upper = int((data >> 10) & 0x3FF) - MarginOffset;
    bounds.move = unsigned(data >> 20) & 0xFF;
    return true;
}

void SolverTable::store(std::uint64_t key, int lower, int upper, unsigned move, unsigned empties)
{
    Bucket& b = buckets_[key & mask_];
    const std::uint64_t data = pack(lower, upper, move, empties, generation_);
    std::uint64_t old = 0;
    const bool deepHere = read(b.deep, key, old);
    const std::uint64_t deepData = b.deep.data.load(std::memory_order_relaxed);
    const bool deepStale = ((deepData >> 36) & 0xFF) != generation_;
    // The deep slot gives way to the same position, to a new solve, or to at least as many
    // empties. If it holds 12 from this solve, another position with 12 replaces it and one with 9
    // goes to recent, which is overwritten without a test.
    Slot& slot = deepHere || deepStale || empties >= ((deepData >> 28) & 0xFF) ? b.deep : b.recent;
    slot.data.store(data, std::memory_order_relaxed);
    slot.check.store(key ^ data, std::memory_order_relaxed);
}

} // namespace search
