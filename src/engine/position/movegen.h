// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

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
} // namespace detail

// The stones of `opp` that a stone of `own` placed on the empty `cell` turns.
template <unsigned N, class L>
inline CellSet<N, L> flipsOf(unsigned cell, const CellSet<N, L>& own, const CellSet<N, L>& opp)
{
    if constexpr (N == 8) {
        return detail::flipsOf8(cell, own, opp);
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
