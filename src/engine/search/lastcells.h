// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/enums.h"
#include "engine/position/cellset.h"
#include "engine/position/movegen.h"
#include "engine/search/popcount.h"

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
    // The eight cells around each cell: a move there must turn one of them.
    Set around[N * N];
    Set firstColumn, lastColumn;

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
                if (x == 0) firstColumn |= Set::single(x, y);
                if (x == N - 1) lastColumn |= Set::single(x, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = int(x) + dx, ny = int(y) + dy;
                        if ((dx || dy) && nx >= 0 && ny >= 0 && nx < int(N) && ny < int(N))
                            around[x + N * y] |= Set::single(unsigned(nx), unsigned(ny));
                    }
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
    return 2 * static_cast<int>(countOf(own)) - static_cast<int>(N * N - empties);
}

// The final margin of a game that has ended, for the side to move.
template <unsigned N, RuleSet R> int finalMargin(const CellSet<N>& own, unsigned empties)
{
    const int diff = stoneDiff<N>(own, empties);
    if (R == RuleSet::Tumbrik || diff == 0) return diff;
    return diff > 0 ? diff + static_cast<int>(empties) : diff - static_cast<int>(empties);
}

// The stones that own's stone on the empty `cell` turns: none when it is no move.
template <unsigned N>
inline CellSet<N> turnedBy(unsigned cell, const CellSet<N>& own, const CellSet<N>& opp)
{
    // Most empty cells near the end touch none of the opponent's stones.
    if (!(RegionsOf<N>.around[cell] & opp).any()) return CellSet<N>();
    return rules::flipsOf(cell, own, opp);
}

// The cells next to any of `stones`: a move must be one of them.
template <unsigned N> CellSet<N> besides(const CellSet<N>& stones)
{
    using S = rules::Steps<N>;
    const CellSet<N> notLast = stones & ~RegionsOf<N>.lastColumn;
    const CellSet<N> notFirst = stones & ~RegionsOf<N>.firstColumn;
    return (stones.template shifted<S::South>() | stones.template shifted<-S::South>() |
            notLast.template shifted<S::East>() | notFirst.template shifted<-S::East>() |
            notLast.template shifted<S::SouthEast>() | notFirst.template shifted<-S::SouthEast>() |
            notFirst.template shifted<S::SouthWest>() | notLast.template shifted<-S::SouthWest>()) &
           CellSet<N>::all();
}

// Whether own may place a stone on the empty `cell`.
template <unsigned N>
inline bool canTurn(unsigned cell, const CellSet<N>& own, const CellSet<N>& opp)
{
    return turnedBy(cell, own, opp).any();
}

// How many stones own's stone on `cell` turns when it is the one empty cell
// of the board.
template <unsigned N>
inline unsigned lastFlipCount(unsigned cell, const CellSet<N>& own, const CellSet<N>& opp)
{
    return countOf(turnedBy(cell, own, opp));
}

namespace detail {
// For a line of 8 cells whose bit k is set where own has a stone, and every
// other cell but the one at `place` is the opponent's: the opponent's stones
// that own's stone at `place` turns, both ways along the line. Cells past
// the end of a shorter line read as the opponent's and so turn nothing.
struct LineFlips {
    std::uint8_t count[8][256];
    constexpr LineFlips() : count{}
    {
        for (int place = 0; place < 8; ++place)
            for (int line = 0; line < 256; ++line) {
                int turned = 0;
                for (const int step : {-1, 1}) {
                    int run = 0;
                    for (int k = place + step; k >= 0 && k < 8; k += step) {
                        if (line & (1 << k)) {
                            turned += run;
                            break;
                        }
                        ++run;
                    }
                }
                count[place][line] = static_cast<std::uint8_t>(turned);
            }
    }
};
inline constexpr LineFlips LineFlipsTable{};

// The diagonals through each cell of the 8 x 8 board.
struct Diagonals8 {
    std::uint64_t falling[64];
    std::uint64_t rising[64];
    constexpr Diagonals8() : falling{}, rising{}
    {
        for (int cell = 0; cell < 64; ++cell)
            for (int other = 0; other < 64; ++other) {
                const int dx = other % 8 - cell % 8, dy = other / 8 - cell / 8;
                if (dx == dy) falling[cell] |= std::uint64_t{1} << other;
                if (dx == -dy) rising[cell] |= std::uint64_t{1} << other;
            }
    }
};
inline constexpr Diagonals8 Diagonals8Table{};

// The four lines through a cell of the 8 x 8 board, each gathered into a
// byte, and what a stone at `place` on such a line does: the cells where an
// own stone would close a run of the opponent's next to it (`outflank`, from
// the opponent's stones alone), and the cells such closing stones turn
// (`turned`, from the closing stones).
struct Lines8 {
    std::uint8_t outflank[8][256];
    std::uint8_t turned[8][256];
    // A byte's bit k as row k of column 0.
    std::uint64_t column[256];

    constexpr Lines8() : outflank{}, turned{}, column{}
    {
        for (int place = 0; place < 8; ++place)
            for (int line = 0; line < 256; ++line) {
                for (const int step : {-1, 1}) {
                    int k = place + step;
                    int between = 0;
                    while (k >= 0 && k < 8 && (line & (1 << k))) {
                        between |= 1 << k;
                        k += step;
                    }
                    if (between && k >= 0 && k < 8) outflank[place][line] |= 1 << k;
                    // Read as closing stones: the cells up to the nearest one.
                    between = 0;
                    for (k = place + step; k >= 0 && k < 8; k += step) {
                        if (line & (1 << k)) {
                            turned[place][line] |= between;
                            break;
                        }
                        between |= 1 << k;
                    }
                }
            }
        for (int line = 0; line < 256; ++line)
            for (int k = 0; k < 8; ++k)
                if (line & (1 << k)) column[line] |= std::uint64_t{1} << (8 * k);
    }
};
inline constexpr Lines8 Lines8Table{};
} // namespace detail

// On 8 x 8 by the lines through the cell, a lookup or two each: no branch and
// no bit scan, which made it four times faster than the rays of
// rules::flipsOf in the leaves of a solve.
template <>
[[gnu::always_inline]] inline CellSet<8> turnedBy<8>(unsigned cell, const CellSet<8>& own,
                                                     const CellSet<8>& opp)
{
    constexpr std::uint64_t Column = 0x0101010101010101ULL;
    constexpr std::uint64_t Gather = 0x0102040810204080ULL;
    const std::uint64_t p = own.word(0), o = opp.word(0);
    if (!(RegionsOf<8>.around[cell].word(0) & o)) return CellSet<8>();
    const unsigned x = cell % 8, y = cell / 8;
    const detail::Lines8& t = detail::Lines8Table;
    const std::uint64_t falling = detail::Diagonals8Table.falling[cell];
    const std::uint64_t rising = detail::Diagonals8Table.rising[cell];
    auto along = [&t](unsigned place, unsigned ownLine, unsigned oppLine) {
        return t.turned[place][t.outflank[place][oppLine] & ownLine];
    };
    std::uint64_t turned = std::uint64_t{along(x, (p >> (8 * y)) & 0xFF, (o >> (8 * y)) & 0xFF)}
                           << (8 * y);
    turned |= t.column[along(y, unsigned((((p >> x) & Column) * Gather) >> 56),
                             unsigned((((o >> x) & Column) * Gather) >> 56))]
              << x;
    turned |= (std::uint64_t{along(x, unsigned(((p & falling) * Column) >> 56),
                                   unsigned(((o & falling) * Column) >> 56))} *
               Column) &
              falling;
    turned |= (std::uint64_t{along(x, unsigned(((p & rising) * Column) >> 56),
                                   unsigned(((o & rising) * Column) >> 56))} *
               Column) &
              rising;
    return CellSet<8>::fromWords(&turned);
}

// The same lines, asking only whether a closing stone is there.
template <>
[[gnu::always_inline]] inline bool canTurn<8>(unsigned cell, const CellSet<8>& own,
                                              const CellSet<8>& opp)
{
    constexpr std::uint64_t Column = 0x0101010101010101ULL;
    constexpr std::uint64_t Gather = 0x0102040810204080ULL;
    const std::uint64_t p = own.word(0), o = opp.word(0);
    if (!(RegionsOf<8>.around[cell].word(0) & o)) return false;
    const unsigned x = cell % 8, y = cell / 8;
    const auto& out = detail::Lines8Table.outflank;
    const std::uint64_t falling = detail::Diagonals8Table.falling[cell];
    const std::uint64_t rising = detail::Diagonals8Table.rising[cell];
    return (out[x][(o >> (8 * y)) & 0xFF] & (p >> (8 * y)) & 0xFF) |
           (out[y][(((o >> x) & Column) * Gather) >> 56] & (((p >> x) & Column) * Gather) >> 56) |
           (out[x][((o & falling) * Column) >> 56] & ((p & falling) * Column) >> 56) |
           (out[x][((o & rising) * Column) >> 56] & ((p & rising) * Column) >> 56);
}

// On 8 x 8 the four lines through the cell are each gathered into one byte,
// row and diagonals by column, the column by row, and looked up.
template <>
inline unsigned lastFlipCount<8>(unsigned cell, const CellSet<8>& own, const CellSet<8>&)
{
    const std::uint64_t p = own.word(0);
    const unsigned x = cell % 8, y = cell / 8;
    constexpr std::uint64_t Column = 0x0101010101010101ULL;
    const auto& t = detail::LineFlipsTable.count;
    const auto& d = detail::Diagonals8Table;
    const unsigned row = (p >> (8 * y)) & 0xFF;
    const unsigned column = (((p >> x) & Column) * 0x0102040810204080ULL) >> 56;
    const unsigned falling = ((p & d.falling[cell]) * Column) >> 56;
    const unsigned rising = ((p & d.rising[cell]) * Column) >> 56;
    return t[x][row] + t[y][column] + t[x][falling] + t[x][rising];
}

template <unsigned N, RuleSet R> class LastCells {
public:
    using Set = CellSet<N>;
    // Positions of more empty cells go to the deeper search.
    static constexpr unsigned MaxEmpties = 7;
    static constexpr int Unbounded = 1 << 12;

    explicit LastCells(std::uint64_t& nodes) : nodes_(nodes) {}

    // The exact margin for the side to move within alpha ... beta (fail-soft)
    // of a position with 2 ... MaxEmpties empty cells.
    int solve(Set own, Set opp, int alpha, int beta, unsigned empties, unsigned parity)
    {
        const Set empty = ~(own | opp);
        if (empties == 2) {
            const unsigned a = empty.first();
            return solveTwo(own, opp, alpha, beta, a, (empty ^ Set::single(a)).first());
        }
        if (empties == 3) return solveThree(own, opp, alpha, beta, empty, parity);
        ++nodes_;
        if (R == RuleSet::Tumbrik && !canPlay(opp, own, empty)) return stoneDiff<N>(own, empties);
        // Odd quarters first, the cells beside a corner last within each.
        const Regions<N>& r = RegionsOf<N>;
        const Set near = empty & besides(opp);
        const Set odd = near & r.quarters[parity];
        const Set even = near ^ odd;
        const Set parts[4] = {odd & ~r.late, odd & r.late, even & ~r.late, even & r.late};
        int best = -Unbounded;
        for (const Set& part : parts) {
            for (const unsigned cell : part) {
                const Set turned = turnedBy(cell, own, opp);
                if (!turned.any()) continue;
                const int score = -solve(opp ^ turned, own | turned | Set::single(cell), -beta,
                                         -alpha, empties - 1, parity ^ r.bit[cell]);
                if (score > best) {
                    best = score;
                    if (score > alpha) {
                        alpha = score;
                        if (alpha >= beta) return best;
                    }
                }
            }
        }
        if (best != -Unbounded) return best;
        if (R == RuleSet::Tournament && canPlay(opp, own, empty))
            return -solve(opp, own, -beta, -alpha, empties, parity);
        return finalMargin<N, R>(own, empties);
    }

    // Three empty cells: each move leaves the other two, in the same order.
    int solveThree(Set own, Set opp, int alpha, int beta, Set empty, unsigned parity)
    {
        ++nodes_;
        if (R == RuleSet::Tumbrik && !canPlay(opp, own, empty)) return stoneDiff<N>(own, 3);
        const Regions<N>& r = RegionsOf<N>;
        // Odd quarters first; the order among the rest matters little here.
        unsigned cells[3];
        unsigned odd = 0, even = 3;
        for (const unsigned cell : empty) {
            if (parity & r.bit[cell])
                cells[odd++] = cell;
            else
                cells[--even] = cell;
        }
        int best = -Unbounded;
        const unsigned rest[3][2] = {
            {cells[1], cells[2]}, {cells[0], cells[2]}, {cells[0], cells[1]}};
        for (unsigned i = 0; i < 3; ++i) {
            const Set turned = turnedBy(cells[i], own, opp);
            if (!turned.any()) continue;
            const int score = -solveTwo(opp ^ turned, own | turned | Set::single(cells[i]), -beta,
                                        -alpha, rest[i][0], rest[i][1]);
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    if (alpha >= beta) return best;
                }
            }
        }
        if (best != -Unbounded) return best;
        if (R == RuleSet::Tournament && canPlay(opp, own, empty))
            return -solveThree(opp, own, -beta, -alpha, empty, parity);
        return finalMargin<N, R>(own, 3);
    }

    // Two empty cells, a and b.
    int solveTwo(Set own, Set opp, int alpha, int beta, unsigned a, unsigned b)
    {
        ++nodes_;
        if (R == RuleSet::Tumbrik && !canTurn(a, opp, own) && !canTurn(b, opp, own))
            return stoneDiff<N>(own, 2);
        int best = -Unbounded;
        const Set first = turnedBy(a, own, opp);
        if (first.any()) {
            best = -lastOne(opp ^ first, own | first | Set::single(a), b);
            if (best >= beta) return best;
        }
        const Set second = turnedBy(b, own, opp);
        if (second.any()) {
            const int score = -lastOne(opp ^ second, own | second | Set::single(b), a);
            if (score > best) best = score;
        }
        if (best != -Unbounded) return best;
        if (R == RuleSet::Tournament && (canTurn(a, opp, own) || canTurn(b, opp, own)))
            return -solveTwo(opp, own, -beta, -alpha, a, b);
        return finalMargin<N, R>(own, 2);
    }

    // The margin of a position whose one empty cell is `cell`.
    [[gnu::always_inline]] int lastOne(Set own, Set opp, unsigned cell)
    {
        ++nodes_;
        const int diff = stoneDiff<N>(own, 1);
        const int turned = static_cast<int>(lastFlipCount(cell, own, opp));
        if (R == RuleSet::Tumbrik) {
            // The game has ended already unless both sides could fill it.
            if (turned == 0 || lastFlipCount(cell, opp, own) == 0) return diff;
            return diff + 2 * turned + 1;
        }
        if (turned > 0) return diff + 2 * turned + 1;
        const int theirs = static_cast<int>(lastFlipCount(cell, opp, own));
        if (theirs > 0) return diff - 2 * theirs - 1;
        return diff > 0 ? diff + 1 : diff - 1;
    }

private:
    // Whether own has a move on one of the `empty` cells.
    static bool canPlay(const Set& own, const Set& opp, const Set& empty)
    {
        for (const unsigned cell : empty)
            if (canTurn(cell, own, opp)) return true;
        return false;
    }

    std::uint64_t& nodes_;
};

} // namespace search::endgame
