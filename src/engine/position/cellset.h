// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "engine/position/lanes.h"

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

namespace rules::detail {
template <unsigned N> struct LineFlips;
}

namespace detail {
// Where cell c of a set in lanes lies: bit at[c] % 64 of word at[c] / 64.
// Looked up, since the evaluation asks for single cells at every node.
template <unsigned N> struct LanePlaces {
    std::uint8_t at[N * N];

    constexpr LanePlaces() : at{}
    {
        for (unsigned c = 0; c < N * N; ++c) {
            const unsigned y = c / N;
            at[c] =
                static_cast<std::uint8_t>(64 * (2 * (y % 2) + y / 8) + 16 * (y / 2 % 4) + c % N);
        }
    }
};
template <unsigned N> inline constexpr LanePlaces<N> LanePlace{};
} // namespace detail

// A set of cells of an N x N board. Cell x + N * y, so the rising order of
// cells is the game's scan order (rows top to bottom, each left to right).
// Up to 8 x 8 the set is one word, cell c its bit c. A larger board keeps
// each row in a 16-bit lane of two 128-bit halves, the even rows in one and
// the odd rows in the other: a step to the next row moves the lanes of one
// half onto the other, a step sideways stays in its lane, one SSE2
// instruction each, and no row can run on into the next. word() and
// fromWords() speak the plain order of every size: cell c is bit c % 64 of
// word c / 64. Bits outside the board are always 0, except straight after
// shifted().
template <unsigned N, class Lanes = lanes::Native> class CellSet {
    static_assert(N >= 1 && N <= 16, "a board of one to sixteen cells a side");
    static constexpr bool InLanes = N > 8;
    static constexpr unsigned Stored = InLanes ? 4 : 1;
    // The words of the rows in order, four rows a word, that hold the board.
    static constexpr unsigned RowWords = InLanes ? (N + 3) / 4 : 1;
    static constexpr std::uint64_t RowBits = (std::uint64_t{1} << N) - 1;

public:
    static constexpr unsigned Size = N;
    static constexpr unsigned CellCount = N * N;
    static constexpr unsigned Words = (CellCount + 63) / 64;

    constexpr CellSet() = default;

    static constexpr CellSet single(unsigned cell)
    {
        CellSet s;
        if constexpr (InLanes) {
            const unsigned at = detail::LanePlace<N>.at[cell], k = at / 64;
            const std::uint64_t bit = std::uint64_t{1} << (at % 64);
            if (__builtin_is_constant_evaluated()) {
                s.w_[k] = bit;
            } else {
                // Whole halves: a word written alone and read back within
                // its half would wait for the store to drain.
                Lanes::of(k == 0 ? bit : 0, k == 1 ? bit : 0).store(s.w_);
                Lanes::of(k == 2 ? bit : 0, k == 3 ? bit : 0).store(s.w_ + 2);
            }
        } else {
            s.w_[0] = std::uint64_t{1} << cell;
        }
        return s;
    }
    static constexpr CellSet single(unsigned x, unsigned y) { return single(x + N * y); }
    static constexpr CellSet all()
    {
        CellSet s;
        if constexpr (InLanes) {
            for (unsigned y = 0; y < N; ++y)
                s.w_[wordOfRow(y)] |= RowBits << shiftOfRow(y);
        } else {
            s.w_[0] = CellCount == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << CellCount) - 1;
        }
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
        if constexpr (InLanes) {
            for (unsigned y = 0; y < N; ++y) {
                const unsigned at = N * y, k = at / 64, b = at % 64;
                std::uint64_t row = words[k] >> b;
                if (b + N > 64) row |= words[k + 1] << (64 - b);
                s.w_[wordOfRow(y)] |= (row & RowBits) << shiftOfRow(y);
            }
        } else {
            s.w_[0] = words[0] & all().w_[0];
        }
        return s;
    }

    constexpr std::uint64_t word(unsigned i) const
    {
        if constexpr (InLanes) {
            // The rows in order, four to a word, and each word's rows pushed
            // together to N bits apiece.
            alignas(16) std::uint64_t rows[4] = {};
            if (__builtin_is_constant_evaluated())
                lanes::Portable::interleave(lanes::Portable::load(w_),
                                            lanes::Portable::load(w_ + 2), rows);
            else
                rowsInOrder(rows);
            std::uint64_t w = 0;
            for (unsigned j = 0; j < 4; ++j) {
                constexpr unsigned gap = 16 - N;
                const std::uint64_t r = rows[j];
                const std::uint64_t packed = (r & RowBits) | ((r >> gap) & (RowBits << N)) |
                                             ((r >> 2 * gap) & (RowBits << 2 * N)) |
                                             ((r >> 3 * gap) & (RowBits << 3 * N));
                const unsigned at = 4 * N * j;
                if (at / 64 == i)
                    w |= packed << (at % 64);
                else if (at / 64 + 1 == i && at % 64 != 0)
                    w |= packed >> (64 - at % 64);
            }
            return w;
        } else {
            return w_[0];
        }
    }

    constexpr bool any() const
    {
        std::uint64_t u = 0;
        for (unsigned i = 0; i < Stored; ++i)
            u |= w_[i];
        return u != 0;
    }
    unsigned count() const
    {
        if constexpr (InLanes)
            return Lanes::count(Lanes::load(w_), Lanes::load(w_ + 2));
        else
            return bitops::popcount(w_[0]);
    }
    constexpr bool contains(unsigned cell) const
    {
        if constexpr (InLanes) {
            const unsigned at = detail::LanePlace<N>.at[cell];
            return (w_[at / 64] >> (at % 64)) & 1;
        } else {
            return (w_[0] >> cell) & 1;
        }
    }
    // The lowest cell; the set must not be empty.
    unsigned first() const { return *begin(); }
    void removeFirst() { *this ^= single(first()); }

    // Every cell moved by S places (S > 0 towards higher cells), the cells
    // pushed off the board kept in spare bits or lost. On one word a cell in
    // the last column steps onto the first column of the next row; in lanes
    // it steps into its row's spare bits. The caller masks both away.
    template <int S> constexpr CellSet shifted() const
    {
        static_assert(S != 0 && S < 64 && S > -64, "a shift within one word");
        if constexpr (InLanes) {
            // S as rows and columns: the nearest whole number of rows.
            constexpr int n = int(N);
            constexpr int dy = (S + (S > 0 ? n / 2 : -n / 2)) / n;
            if (__builtin_is_constant_evaluated()) return moved<lanes::Portable, S - dy * n, dy>();
            return moved<Lanes, S - dy * n, dy>();
        } else {
            CellSet r;
            r.w_[0] = S > 0 ? w_[0] << S : w_[0] >> -S;
            return r;
        }
    }

    // GCC calls these out of line for the larger sets unless told, which made
    // the search on 10 x 10 and 12 x 12 three times slower.
    [[gnu::always_inline]] constexpr CellSet& operator|=(const CellSet& o)
    {
        if constexpr (InLanes) {
            if (!__builtin_is_constant_evaluated()) {
                (Lanes::load(w_) | Lanes::load(o.w_)).store(w_);
                (Lanes::load(w_ + 2) | Lanes::load(o.w_ + 2)).store(w_ + 2);
                return *this;
            }
        }
        for (unsigned i = 0; i < Stored; ++i)
            w_[i] |= o.w_[i];
        return *this;
    }
    [[gnu::always_inline]] constexpr CellSet& operator&=(const CellSet& o)
    {
        if constexpr (InLanes) {
            if (!__builtin_is_constant_evaluated()) {
                (Lanes::load(w_) & Lanes::load(o.w_)).store(w_);
                (Lanes::load(w_ + 2) & Lanes::load(o.w_ + 2)).store(w_ + 2);
                return *this;
            }
        }
        for (unsigned i = 0; i < Stored; ++i)
            w_[i] &= o.w_[i];
        return *this;
    }
    [[gnu::always_inline]] constexpr CellSet& operator^=(const CellSet& o)
    {
        if constexpr (InLanes) {
            if (!__builtin_is_constant_evaluated()) {
                (Lanes::load(w_) ^ Lanes::load(o.w_)).store(w_);
                (Lanes::load(w_ + 2) ^ Lanes::load(o.w_ + 2)).store(w_ + 2);
                return *this;
            }
        }
        for (unsigned i = 0; i < Stored; ++i)
            w_[i] ^= o.w_[i];
        return *this;
    }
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
    constexpr CellSet operator~() const { return *this ^ Everything; }

    friend constexpr bool operator==(const CellSet& a, const CellSet& b)
    {
        for (unsigned i = 0; i < Stored; ++i)
            if (a.w_[i] != b.w_[i]) return false;
        return true;
    }
    friend constexpr bool operator!=(const CellSet& a, const CellSet& b) { return !(a == b); }

    // Range-for over the cells in rising order: `for (unsigned cell : moves)`.
    // It walks a copy with the rows in order, taking the lowest bit each step.
    class Iterator {
    public:
        explicit Iterator(const CellSet& set)
        {
            set.rowsInOrder(rest_);
            skip();
        }
        unsigned operator*() const { return cellOfBit(64 * i_ + bitops::lowest(rest_[i_])); }
        Iterator& operator++()
        {
            rest_[i_] &= rest_[i_] - 1;
            skip();
            return *this;
        }
        bool operator!=(const Iterator&) const { return i_ < RowWords; }

    private:
        // On to the next word that has a cell left.
        void skip()
        {
            while (i_ < RowWords && rest_[i_] == 0)
                ++i_;
        }

        alignas(16) std::uint64_t rest_[Stored];
        unsigned i_ = 0;
    };
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return Iterator(CellSet()); }

private:
    // Row y lies in lane y / 2 of half y % 2, each half two words.
    static constexpr unsigned wordOfRow(unsigned y) { return 2 * (y % 2) + y / 8; }
    static constexpr unsigned shiftOfRow(unsigned y) { return 16 * (y / 2 % 4); }
    constexpr std::uint64_t row(unsigned y) const
    {
        return (w_[wordOfRow(y)] >> shiftOfRow(y)) & 0xFFFF;
    }
    // Bit i of the words that rowsInOrder() writes: row i / 16, column i % 16.
    static unsigned cellOfBit(unsigned i)
    {
        if constexpr (InLanes)
            return i - (16 - N) * (i / 16);
        else
            return i;
    }
    // The rows in order, one lane each.
    void rowsInOrder(std::uint64_t* out) const
    {
        if constexpr (InLanes)
            Lanes::interleave(Lanes::load(w_), Lanes::load(w_ + 2), out);
        else
            out[0] = w_[0];
    }

    template <class L, int DX, int DY> constexpr CellSet moved() const
    {
        const L even = L::load(w_), odd = L::load(w_ + 2);
        CellSet r;
        if constexpr (DY % 2 == 0) {
            even.template lanesMoved<DY / 2>().template bitsMoved<DX>().store(r.w_);
            odd.template lanesMoved<DY / 2>().template bitsMoved<DX>().store(r.w_ + 2);
        } else {
            // An odd number of rows turns even rows into odd ones and back.
            constexpr int up = (DY - 1) / 2;
            odd.template lanesMoved<up + 1>().template bitsMoved<DX>().store(r.w_);
            even.template lanesMoved<up>().template bitsMoved<DX>().store(r.w_ + 2);
        }
        return r;
    }

    static const CellSet Everything;

    // The move generator reads and writes the lanes of a line directly.
    template <unsigned> friend struct rules::detail::LineFlips;

    alignas(InLanes ? 16 : 8) std::uint64_t w_[Stored]{};
};

template <unsigned N, class Lanes>
inline constexpr CellSet<N, Lanes> CellSet<N, Lanes>::Everything = CellSet<N, Lanes>::all();
