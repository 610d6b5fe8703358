// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/position/cellset.h"

// The rules on bit boards of one size, fixed at compile time so that every
// shift and mask is a constant: the hot path of perft and the search.
namespace rules {

// Worked out by the compiler, also in a build without optimisation.
template <unsigned N, class L = lanes::Native>
inline constexpr CellSet<N, L> InnerColumns = CellSet<N, L>::innerColumns();

// Steps between neighbouring cells, one of each opposite pair; the other is
// the negative. All but South cross columns and so may only run through
// the inner columns, which keeps a run from wrapping into the next row.
template <unsigned N> struct Steps {
    static constexpr int East = 1, SouthEast = N + 1, SouthWest = int(N) - 1, South = N;
};

// Widens `run` by `Left` more rounds of two cells each: a cell of `pairs`
// (a cell of `through` whose neighbour behind it is one too) joins when the
// cell two steps behind is in the run.
template <int D, unsigned Left, unsigned N, class L>
[[gnu::always_inline]] inline void widen(CellSet<N, L>& run, const CellSet<N, L>& pairs)
{
    if constexpr (Left > 0) {
        run |= pairs & run.template shifted<2 * D>();
        widen<D, Left - 1>(run, pairs);
    }
}

// The cells of `through` that a straight walk from a cell of `from` in steps
// of D crosses before it meets anything else. The longest run, N - 2 cells,
// takes two single steps and then (N - 4) / 2 double steps.
template <int D, unsigned N, class L>
[[gnu::always_inline]] inline CellSet<N, L>
runFrom(const CellSet<N, L>& from, const CellSet<N, L>& through, const CellSet<N, L>& pairs)
{
    CellSet<N, L> run = through & from.template shifted<D>();
    run |= through & run.template shifted<D>();
    widen<D, (N - 4) / 2>(run, pairs);
    return run;
}

// The empty cells next to a run of `opp` that starts at a stone of `own`,
// in steps of D and of -D.
template <int D, unsigned N, class L>
[[gnu::always_inline]] inline CellSet<N, L>
movesAlong(const CellSet<N, L>& own, const CellSet<N, L>& opp, const CellSet<N, L>& empty)
{
    const CellSet<N, L> pairs = opp & opp.template shifted<D>();
    const CellSet<N, L> ahead = runFrom<D>(own, opp, pairs);
    const CellSet<N, L> behind = runFrom<-D>(own, opp, pairs.template shifted<-D>());
    return (ahead.template shifted<D>() | behind.template shifted<-D>()) & empty;
}

// Every cell where a stone of `own` would turn at least one of `opp`.
template <unsigned N, class L>
inline CellSet<N, L> movesOf(const CellSet<N, L>& own, const CellSet<N, L>& opp)
{
    using S = Steps<N>;
    const CellSet<N, L> empty = ~(own | opp);
    const CellSet<N, L> inner = opp & InnerColumns<N, L>;
    return movesAlong<S::East>(own, inner, empty) | movesAlong<S::SouthEast>(own, inner, empty) |
           movesAlong<S::SouthWest>(own, inner, empty) | movesAlong<S::South>(own, opp, empty);
}

// The three pairs of directions that cross columns, for hasMoves. Out of
// line, since the compiler would otherwise work out all four pairs before it
// looks at the first.
template <unsigned N, class L>
[[gnu::noinline]] bool hasSidewaysMoves(const CellSet<N, L>& own, const CellSet<N, L>& opp,
                                        const CellSet<N, L>& empty)
{
    using S = Steps<N>;
    const CellSet<N, L> inner = opp & InnerColumns<N, L>;
    return (movesAlong<S::East>(own, inner, empty) | movesAlong<S::SouthEast>(own, inner, empty) |
            movesAlong<S::SouthWest>(own, inner, empty))
        .any();
}

// Whether `own` has any move: movesOf, stopping after the vertical pair of
// directions when that has one. The end rule asks this of the side not to
// move at every node, and the vertical pair nearly always answers it.
template <unsigned N, class L>
inline bool hasMoves(const CellSet<N, L>& own, const CellSet<N, L>& opp)
{
    const CellSet<N, L> empty = ~(own | opp);
    return movesAlong<Steps<N>::South>(own, opp, empty).any() || hasSidewaysMoves(own, opp, empty);
}

// The runs of `opp` from `placed` in steps of D and of -D that a stone of
// `own` closes.
template <int D, unsigned N, class L>
[[gnu::always_inline]] inline CellSet<N, L>
flipsAlong(const CellSet<N, L>& placed, const CellSet<N, L>& own, const CellSet<N, L>& opp)
{
    const CellSet<N, L> pairs = opp & opp.template shifted<D>();
    const CellSet<N, L> ahead = runFrom<D>(placed, opp, pairs);
    const CellSet<N, L> behind = runFrom<-D>(placed, opp, pairs.template shifted<-D>());
    CellSet<N, L> turned;
    if ((ahead.template shifted<D>() & own).any()) turned |= ahead;
    if ((behind.template shifted<-D>() & own).any()) turned |= behind;
    return turned;
}

// On 8 x 8 one word holds a whole ray, so the nearest cell that is not the
// opponent's is one bit scan away: the flips need no fill at all.
namespace detail {
struct Rays8 {
    // For each cell, the cells beyond it to the edge in the four directions
    // towards higher cells (East, SouthWest, South, SouthEast), then in their
    // opposites.
    std::uint64_t ray[64][8];

    constexpr Rays8() : ray{}
    {
        constexpr int dx[8] = {1, -1, 0, 1, -1, 1, 0, -1};
        constexpr int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        for (int cell = 0; cell < 64; ++cell)
            for (int d = 0; d < 8; ++d)
                for (int x = cell % 8 + dx[d], y = cell / 8 + dy[d];
                     x >= 0 && y >= 0 && x < 8 && y < 8; x += dx[d], y += dy[d])
                    ray[cell][d] |= std::uint64_t{1} << (8 * y + x);
    }
};
alignas(64) inline constexpr Rays8 Rays8Table{};

template <class L>
inline CellSet<8, L> flipsOf8(unsigned cell, const CellSet<8, L>& own, const CellSet<8, L>& opp)
{
    const std::uint64_t p = own.word(0), o = opp.word(0);
    const std::uint64_t* rays = Rays8Table.ray[cell];
    std::uint64_t turned = 0;
    for (unsigned d = 0; d < 4; ++d) {
        // Towards higher cells the nearest is the lowest bit.
        const std::uint64_t ray = rays[d];
        const std::uint64_t stop = ray & ~o;
        const std::uint64_t nearest = stop & (0 - stop);
        turned |= (nearest & p) ? ray & (nearest - 1) : 0;
    }
    for (unsigned d = 4; d < 8; ++d) {
        // Towards lower cells it is the highest. The 1 keeps the scan defined
        // when the whole ray is the opponent's; cell 0 is then either on the
        // ray and the opponent's, or off it and refused by `& ray`.
        const std::uint64_t ray = rays[d];
        const std::uint64_t nearest = std::uint64_t{1} << bitops::highest((ray & ~o) | 1);
        turned |= (nearest & p & ray) ? ray & (0 - (nearest << 1)) : 0;
    }
    return CellSet<8, L>::fromWords(&turned);
}

#if defined(__SSE2__)
// The flips of one stone on a larger board, line by line. Each of the four
// lines through the cell comes out of the lanes as 16 bits, one for each row
// (or, for its own row, each column), in which the nearest cell that is not
// the opponent's is one bit scan away, as on 8 x 8; the turned cells go back
// the same way: fewer instructions than the fills, and in short chains that
// run side by side instead of one long one.
template <unsigned N> struct LineFlips {
    using Set = CellSet<N, lanes::Sse2>;

    static Set flips(unsigned cell, const Set& own, const Set& opp)
    {
        const unsigned x = cell % N, y = cell / N, sum = x + y;
        // Each line's cell in row r moved to bit 15 of lane r: the column's
        // by a shift, the diagonals' by a shift and then by r places more or
        // less, a multiplication.
        const __m128i toColumn = count(15 - x);
        const __m128i fallLeft = count(y > x ? y - x : 0), fallRight = count(x > y ? x - y : 0);
        const __m128i riseLeft = count(sum < 15 ? 15 - sum : 0);
        const __m128i riseRight = count(sum > 15 ? sum - 15 : 0);
        const unsigned row = closed(x, unsigned(own.row(y)), unsigned(opp.row(y)));
        const unsigned column = closed(y, columnOf(own, toColumn), columnOf(opp, toColumn));
        const unsigned falling = closed(y, lineOf(own, fallLeft, fallRight, Fall),
                                        lineOf(opp, fallLeft, fallRight, Fall));
        const unsigned rising = closed(y, lineOf(own, riseLeft, riseRight, Rise),
                                       lineOf(opp, riseLeft, riseRight, Rise));
        // Back into the lanes, where lane r gets each line's cell of row r.
        const __m128i columnCell = _mm_set1_epi16(short(1u << x));
        const __m128i fallCell = _mm_set1_epi16(short(1u << (x > y ? x - y : 0)));
        const __m128i riseCell = _mm_set1_epi16(short(1u << (sum > 15 ? sum - 15 : 0)));
        const __m128i rowLane =
            _mm_cmpeq_epi16(_mm_set1_epi16(short(y / 2)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
        Set turned;
        for (unsigned h = 0; h < 2; ++h) {
            const __m128i fallCells = _mm_srl_epi16(_mm_mullo_epi16(fallCell, Rise[h]), fallLeft);
            const __m128i riseCells = _mm_srl_epi16(_mm_mullo_epi16(riseCell, Fall[h]), riseLeft);
            __m128i t = _mm_and_si128(rowsOf(column, h), columnCell);
            t = _mm_or_si128(t, _mm_and_si128(rowsOf(falling, h), fallCells));
            t = _mm_or_si128(t, _mm_and_si128(rowsOf(rising, h), riseCells));
            if (y % 2 == h) t = _mm_or_si128(t, _mm_and_si128(_mm_set1_epi16(short(row)), rowLane));
            lanes::Sse2{t}.store(turned.w_ + 2 * h);
        }
        return turned;
    }

private:
    // 2 to the power r in the lane of row r of each half, and 2 to 15 - r.
    static inline const __m128i Rise[2] = {_mm_setr_epi16(1, 4, 16, 64, 256, 1024, 4096, 16384),
                                           _mm_setr_epi16(2, 8, 32, 128, 512, 2048, 8192, -32768)};
    static inline const __m128i Fall[2] = {_mm_setr_epi16(-32768, 8192, 2048, 512, 128, 32, 8, 2),
                                           _mm_setr_epi16(16384, 4096, 1024, 256, 64, 16, 4, 1)};

    static __m128i count(unsigned n) { return _mm_cvtsi32_si128(int(n)); }
    static __m128i half(const Set& s, unsigned h) { return lanes::Sse2::load(s.w_ + 2 * h).v; }
    // Bit 15 of every lane of both halves, as a bit for each row.
    static unsigned rows(__m128i even, __m128i odd)
    {
        return (unsigned(_mm_movemask_epi8(even)) & 0xAAAAu) >> 1 |
               (unsigned(_mm_movemask_epi8(odd)) & 0xAAAAu);
    }
    static unsigned columnOf(const Set& s, __m128i left)
    {
        return rows(_mm_sll_epi16(half(s, 0), left), _mm_sll_epi16(half(s, 1), left));
    }
    static unsigned lineOf(const Set& s, __m128i left, __m128i right, const __m128i (&by)[2])
    {
        auto moved = [&](unsigned h) {
            return _mm_mullo_epi16(_mm_srl_epi16(_mm_sll_epi16(half(s, h), left), right), by[h]);
        };
        return rows(moved(0), moved(1));
    }
    // All ones in the lanes of half h whose rows are in `line`.
    static __m128i rowsOf(unsigned line, unsigned h)
    {
        return _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(short(line)), Rise[h]), Rise[h]);
    }
    // The runs of `opp` on either side of bit t that end at a bit of `own`.
    static unsigned closed(unsigned t, unsigned own, unsigned opp)
    {
        // Bits 16 and up are nobody's, so the scan upwards always stops.
        // Without branches: which way a run goes is anybody's guess.
        const unsigned bit = 1u << t;
        const unsigned above = ~opp & (0u - (bit << 1));
        const unsigned up = above & (0u - above);
        const unsigned upwards = (up - (bit << 1)) & (0u - unsigned((up & own) != 0));
        // The 1 keeps the scan defined; bit 0 is then the opponent's or t.
        const unsigned below = bit - 1;
        const unsigned down = 1u << bitops::highest((~opp & below) | 1);
        return upwards | ((bit - (down << 1)) & (0u - unsigned((down & own & below) != 0)));
    }
};
#endif
} // namespace detail

// The stones of `opp` that a stone of `own` placed on the empty `cell` turns.
template <unsigned N, class L>
inline CellSet<N, L> flipsOf(unsigned cell, const CellSet<N, L>& own, const CellSet<N, L>& opp)
{
    if constexpr (N == 8) {
        return detail::flipsOf8(cell, own, opp);
#if defined(__SSE2__)
    } else if constexpr (std::is_same_v<L, lanes::Sse2>) {
        return detail::LineFlips<N>::flips(cell, own, opp);
#endif
    } else {
        using S = Steps<N>;
        const CellSet<N, L> placed = CellSet<N, L>::single(cell);
        const CellSet<N, L> inner = opp & InnerColumns<N, L>;
        return flipsAlong<S::East>(placed, own, inner) |
               flipsAlong<S::SouthEast>(placed, own, inner) |
               flipsAlong<S::SouthWest>(placed, own, inner) |
               flipsAlong<S::South>(placed, own, opp);
    }
}

} // namespace rules
