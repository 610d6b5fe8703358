// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Bit helpers that compile to one instruction where the target has it and
// stay plain C++ elsewhere.
namespace bitops {
inline unsigned popcount(std::uint64_t w)
{
#if defined(__POPCNT__)
    return static_cast<unsigned>(__builtin_popcountll(w));
#else
    // Without the instruction the builtin is a library call; this is faster.
    w -= (w >> 1) & 0x5555555555555555ULL;
    w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<unsigned>((w * 0x0101010101010101ULL) >> 56);
#endif
}

// The index of the lowest set bit; w must not be 0.
inline unsigned lowest(std::uint64_t w)
{
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(w));
#else
    unsigned i = 0;
    while (!(w & 1)) {
        w >>= 1;
        ++i;
    }
    return i;
#endif
}
// The index of the highest set bit; w must not be 0.
inline unsigned highest(std::uint64_t w)
{
#if defined(__GNUC__)
    return 63 - static_cast<unsigned>(__builtin_clzll(w));
#else
    unsigned i = 63;
    while (!(w >> i))
        --i;
    return i;
#endif
}
} // namespace bitops

// A set of cells of an N x N board, one bit per cell: cell x + N * y, so the
// rising bit order is the game's scan order (rows top to bottom, each left to
// right). 8 x 8 fits one word; 10 x 10 and 12 x 12 take two and three.
// Bits past the last cell are always 0, except straight after shifted().
template <unsigned N> class CellSet {
public:
    static constexpr unsigned Size = N;
    static constexpr unsigned CellCount = N * N;
    static constexpr unsigned Words = (CellCount + 63) / 64;

    constexpr CellSet() = default;

    static constexpr CellSet single(unsigned cell)
    {
        CellSet s;
        s.w_[cell / 64] = std::uint64_t{1} << (cell % 64);
        return s;
    }
    static constexpr CellSet single(unsigned x, unsigned y) { return single(x + N * y); }
    static constexpr CellSet all()
    {
        CellSet s;
        for (unsigned i = 0; i < Words; ++i)
            s.w_[i] = i + 1 < Words || CellCount % 64 == 0
                          ? ~std::uint64_t{0}
                          : (std::uint64_t{1} << (CellCount % 64)) - 1;
        return s;
    }
    // Every cell that is not in the first or last column: the cells a run can
    // cross sideways without wrapping into the next row.
    static constexpr CellSet innerColumns()
    {
        CellSet s;
        for (unsigned y = 0; y < N; ++y)
            for (unsigned x = 1; x + 1 < N; ++x)
                s |= single(x, y);
        return s;
    }
    static constexpr CellSet fromWords(const std::uint64_t* words)
    {
        CellSet s;
        for (unsigned i = 0; i < Words; ++i)
            s.w_[i] = words[i];
        return s & all();
    }

    constexpr std::uint64_t word(unsigned i) const { return w_[i]; }

    constexpr bool any() const
    {
        std::uint64_t u = 0;
        for (unsigned i = 0; i < Words; ++i)
            u |= w_[i];
        return u != 0;
    }
    unsigned count() const
    {
        unsigned n = 0;
        for (unsigned i = 0; i < Words; ++i)
            n += bitops::popcount(w_[i]);
        return n;
    }
    constexpr bool contains(unsigned cell) const { return (w_[cell / 64] >> (cell % 64)) & 1; }
    // The lowest cell; the set must not be empty.
    unsigned first() const
    {
        unsigned i = 0;
        while (w_[i] == 0)
            ++i;
        return 64 * i + bitops::lowest(w_[i]);
    }
    void removeFirst()
    {
        unsigned i = 0;
        while (w_[i] == 0)
            ++i;
        w_[i] &= w_[i] - 1;
    }

    // Every cell moved by S places (S > 0 towards higher cells). Cells pushed
    // past the last one are kept in the spare high bits of the last word, and
    // a cell in the last column steps onto the first column of the next row:
    // the caller masks both away.
    template <int S> constexpr CellSet shifted() const
    {
        static_assert(S != 0 && S < 64 && S > -64, "a shift within one word");
        CellSet r;
        if constexpr (S > 0) {
            constexpr unsigned k = S;
            for (unsigned i = Words - 1; i > 0; --i)
                r.w_[i] = (w_[i] << k) | (w_[i - 1] >> (64 - k));
            r.w_[0] = w_[0] << k;
        } else {
            constexpr unsigned k = -S;
            for (unsigned i = 0; i + 1 < Words; ++i)
                r.w_[i] = (w_[i] >> k) | (w_[i + 1] << (64 - k));
            r.w_[Words - 1] = w_[Words - 1] >> k;
        }
        return r;
    }

    constexpr CellSet& operator|=(const CellSet& o)
    {
        for (unsigned i = 0; i < Words; ++i)
            w_[i] |= o.w_[i];
        return *this;
    }
    constexpr CellSet& operator&=(const CellSet& o)
    {
        for (unsigned i = 0; i < Words; ++i)
            w_[i] &= o.w_[i];
        return *this;
    }
    constexpr CellSet& operator^=(const CellSet& o)
    {
        for (unsigned i = 0; i < Words; ++i)
            w_[i] ^= o.w_[i];
        return *this;
    }
    // GCC calls these out of line for the two- and three-word sets, which made
    // the search on 10 x 10 and 12 x 12 three times slower.
    [[gnu::always_inline]] friend constexpr CellSet operator|(CellSet a, const CellSet& b)
    {
        return a |= b;
    }
    [[gnu::always_inline]] friend constexpr CellSet operator&(CellSet a, const CellSet& b)
    {
        return a &= b;
    }
    [[gnu::always_inline]] friend constexpr CellSet operator^(CellSet a, const CellSet& b)
    {
        return a ^= b;
    }
    // The complement within the board, so the spare bits stay 0.
    constexpr CellSet operator~() const { return *this ^ all(); }

    friend constexpr bool operator==(const CellSet& a, const CellSet& b)
    {
        for (unsigned i = 0; i < Words; ++i)
            if (a.w_[i] != b.w_[i]) return false;
        return true;
    }
    friend constexpr bool operator!=(const CellSet& a, const CellSet& b) { return !(a == b); }

    // Range-for over the cells in rising order: `for (unsigned cell : moves)`.
    // It walks a copy, taking the lowest bit each step.
    class Iterator {
    public:
        explicit Iterator(const CellSet& rest) : rest_(rest) {}
        unsigned operator*() const { return rest_.first(); }
        Iterator& operator++()
        {
            rest_.removeFirst();
            return *this;
        }
        bool operator!=(const Iterator&) const { return rest_.any(); }

    private:
        CellSet rest_;
    };
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return Iterator(CellSet()); }

private:
    std::uint64_t w_[Words]{};
};
