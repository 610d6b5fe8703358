// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/enums.h"
#include "engine/position/cellset.h"
#include "engine/position/movegen.h"

// The last few empty cells of an exact solve: so many positions, so cheap each,
// that move generation, tables and sorting cost more than they save. Each
// empty cell is tried in turn, those in a quarter of the board with an odd
// number of empty cells first (the side that plays into it last often gets
// the last word there).
namespace search::endgame {

template <unsigned N> struct Regions {
    using Set = CellSet<N>;
    // The quarters of the board whose bit is set in the index.
    Set quarters[16];
    // Each cell's quarter, as one bit of a parity mask.
    std::uint8_t bit[N * N];
    // The cells beside a corner: tried last among cells of equal parity.
    Set late;
    Set corners;

    constexpr Regions() : bit{}
    {
        constexpr unsigned h = N / 2;
        for (unsigned y = 0; y < N; ++y) {
            for (unsigned x = 0; x < N; ++x) {
                const unsigned q = (x >= h ? 1u : 0u) + (y >= h ? 2u : 0u);
                bit[x + N * y] = static_cast<std::uint8_t>(1u << q);
                for (unsigned mask = 0; mask < 16; ++mask)
                    if (mask & (1u << q)) quarters[mask] |= Set::single(x, y);
                const unsigned a = x < N - 1 - x ? x : N - 1 - x;
                const unsigned b = y < N - 1 - y ? y : N - 1 - y;
                if (a + b == 1 || (a == 1 && b == 1)) late |= Set::single(x, y);
                if (a == 0 && b == 0) corners |= Set::single(x, y);
            }
        }
    }
};
template <unsigned N> inline constexpr Regions<N> RegionsOf{};

// The parity mask of a set of empty cells: bit q set when quarter q holds an
// odd number of them.
template <unsigned N> unsigned parityOf(const CellSet<N>& empty)
{
    unsigned parity = 0;
    for (const unsigned cell : empty)
        parity ^= RegionsOf<N>.bit[cell];
    return parity;
}

// The side to move's stones less the other side's, with `empties` cells empty.
template <unsigned N> int stoneDiff(const CellSet<N>& own, unsigned empties)
{
    return 2 * static_cast<int>(own.count()) - static_cast<int>(N * N - empties);
}

// The final margin of a game that has ended, for the side to move.
template <unsigned N, RuleSet R> int finalMargin(const CellSet<N>& own, unsigned empties)
{
    const int diff = stoneDiff<N>(own, empties);
    if (R == RuleSet::Tumbrik || diff == 0) return diff;
    return diff > 0 ? diff + static_cast<int>(empties) : diff - static_cast<int>(empties);
}

template <unsigned N, RuleSet R> class LastCells {
public:
    using Set = CellSet<N>;
    // Positions of more empty cells go to the deeper search.
    static constexpr unsigned MaxEmpties = 7;

    explicit LastCells(std::uint64_t& nodes) : nodes_(nodes) {}

    // The exact margin for the side to move within alpha ... beta (fail-soft)
    // of a position with 2 ... MaxEmpties empty cells.
    int solve(const Set& own, const Set& opp, int alpha, int beta, unsigned empties,
              unsigned parity)
    {
        ++nodes_;
        if (R == RuleSet::Tumbrik && !rules::hasMoves(opp, own)) return stoneDiff<N>(own, empties);
        const Set empty = ~(own | opp);
        unsigned cells[MaxEmpties];
        const unsigned count = ordered(empty, parity, cells);
        int best = -Unbounded;
        for (unsigned i = 0; i < count; ++i) {
            const unsigned cell = cells[i];
            const Set turned = rules::flipsOf(cell, own, opp);
            if (!turned.any()) continue;
            const Set nextOwn = opp ^ turned;
            const Set nextOpp = own | turned | Set::single(cell);
            const int score =
                empties == 2 ? -lastOne(nextOwn, nextOpp, cells[1 - i])
                             : -solve(nextOwn, nextOpp, -beta, -alpha, empties - 1,
                                      parity ^ RegionsOf<N>.bit[cell]);
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    if (alpha >= beta) return best;
                }
            }
        }
        if (best != -Unbounded) return best;
        if (R == RuleSet::Tournament) {
            for (unsigned i = 0; i < count; ++i)
                if (rules::flipsOf(cells[i], opp, own).any())
                    return -solve(opp, own, -beta, -alpha, empties, parity);
        }
        return finalMargin<N, R>(own, empties);
    }

    // The margin of a position whose one empty cell is `cell`.
    int lastOne(const Set& own, const Set& opp, unsigned cell)
    {
        ++nodes_;
        const int diff = stoneDiff<N>(own, 1);
        const Set turned = rules::flipsOf(cell, own, opp);
        if (R == RuleSet::Tumbrik) {
            // The game has ended already unless both sides could fill it.
            if (!turned.any() || !rules::flipsOf(cell, opp, own).any()) return diff;
            return diff + 2 * static_cast<int>(turned.count()) + 1;
        }
        if (turned.any()) return diff + 2 * static_cast<int>(turned.count()) + 1;
        const Set theirs = rules::flipsOf(cell, opp, own);
        if (theirs.any()) return diff - 2 * static_cast<int>(theirs.count()) - 1;
        return diff > 0 ? diff + 1 : diff - 1;
    }

    static constexpr int Unbounded = 1 << 12;

private:
    // The empty cells in the order they are tried: odd quarters first, the
    // cells beside a corner last within each.
    static unsigned ordered(const Set& empty, unsigned parity, unsigned* cells)
    {
        const Regions<N>& r = RegionsOf<N>;
        const Set odd = empty & r.quarters[parity];
        const Set even = empty ^ odd;
        unsigned n = 0;
        for (const Set& part : {odd & ~r.late, odd & r.late, even & ~r.late, even & r.late})
            for (const unsigned cell : part)
                cells[n++] = cell;
        return n;
    }

    std::uint64_t& nodes_;
};

} // namespace search::endgame
