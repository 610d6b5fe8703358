// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/position/cellset.h"
#include "engine/position/movegen.h"

// Stones that can never be turned again, whatever is played: a bound on the
// final margin that lets the solver give up a position before searching it.
namespace search::endgame {

namespace detail {
template <unsigned N> struct Borders {
    using Set = CellSet<N>;
    Set firstColumn, lastColumn, topBottom, edge;
    constexpr Borders()
    {
        for (unsigned k = 0; k < N; ++k) {
            firstColumn |= Set::single(0, k);
            lastColumn |= Set::single(N - 1, k);
            topBottom |= Set::single(k, 0) | Set::single(k, N - 1);
        }
        edge = firstColumn | lastColumn | topBottom;
    }
};
template <unsigned N> inline constexpr Borders<N> BordersOf{};

// The neighbours of `cells` one step of D either way along a line.
template <int D, unsigned N> CellSet<N> alongLine(const CellSet<N>& cells)
{
    const Borders<N>& b = BordersOf<N>;
    if constexpr (D == int(N))
        return (cells.template shifted<D>() | cells.template shifted<-D>()) & CellSet<N>::all();
    // Steps that cross columns must not wrap from one row into the next; a
    // step of D = N + 1 goes right, D = N - 1 left, D = 1 right.
    constexpr bool right = D != int(N) - 1;
    const CellSet<N> forward = cells & ~(right ? b.lastColumn : b.firstColumn);
    const CellSet<N> backward = cells & ~(right ? b.firstColumn : b.lastColumn);
    return (forward.template shifted<D>() | backward.template shifted<-D>()) & CellSet<N>::all();
}

// The cells whose whole line along D holds no empty cell.
template <int D, unsigned N> CellSet<N> fullLines(const CellSet<N>& empty)
{
    CellSet<N> reached = empty;
    for (unsigned k = 1; k < N; ++k)
        reached |= alongLine<D>(reached);
    return ~reached;
}
} // namespace detail

// The stones of `stones` that no move can turn: along each of the four lines
// through it, the line is full, or it lies on the board's edge, or a stone
// beside it on the line is one of these.
template <unsigned N> CellSet<N> stableStones(const CellSet<N>& stones, const CellSet<N>& empty)
{
    using namespace detail;
    using S = rules::Steps<N>;
    const Borders<N>& b = BordersOf<N>;
    const CellSet<N> rows = fullLines<S::East>(empty) | b.firstColumn | b.lastColumn;
    const CellSet<N> columns = fullLines<S::South>(empty) | b.topBottom;
    const CellSet<N> falling = fullLines<S::SouthEast>(empty) | b.edge;
    const CellSet<N> rising = fullLines<S::SouthWest>(empty) | b.edge;
    CellSet<N> stable = stones & rows & columns & falling & rising;
    for (;;) {
        const CellSet<N> grown = stable | (stones & (rows | alongLine<S::East>(stable)) &
                                           (columns | alongLine<S::South>(stable)) &
                                           (falling | alongLine<S::SouthEast>(stable)) &
                                           (rising | alongLine<S::SouthWest>(stable)));
        if (grown == stable) return stable;
        stable = grown;
    }
}

} // namespace search::endgame
