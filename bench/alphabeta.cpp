// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alphabeta.h"

#include <stdexcept>
#include <vector>

#include "engine/random.h"

namespace {
// A finished game outranks every evaluation, a bigger margin more so.
constexpr int Won = 1 << 20;
constexpr int Unbounded = 1 << 22;

constexpr int MobilityWeight = 8;
constexpr int CornerWeight = 40;
// A stone diagonal to an empty corner opens the corner to the other side.
constexpr int OpenedCornerWeight = 20;

template <unsigned N> struct Geometry {
    using Set = CellSet<N>;
    unsigned corner[4];
    unsigned diagonal[4];
    Set corners;
    // The order in which a node tries its moves: corners, then the other
    // edge cells, the middle, the edge cells beside a corner, and last the
    // cells diagonal to one.
    int rank[N * N];

    constexpr Geometry() : corner{}, diagonal{}, rank{}
    {
        constexpr unsigned last = N - 1;
        const unsigned cx[4] = {0, last, 0, last}, cy[4] = {0, 0, last, last};
        for (unsigned k = 0; k < 4; ++k) {
            corner[k] = cx[k] + N * cy[k];
            diagonal[k] = (cx[k] ? last - 1 : 1) + N * (cy[k] ? last - 1 : 1);
            corners |= Set::single(corner[k]);
        }
        for (unsigned y = 0; y < N; ++y)
            for (unsigned x = 0; x < N; ++x) {
                const unsigned a = x < last - x ? x : last - x, b = y < last - y ? y : last - y;
                const unsigned edge = a < b ? a : b, other = a < b ? b : a;
                int r = 1;
                if (edge == 0 && other == 0)
                    r = 4;
                else if (edge == 1 && other == 1)
                    r = -1;
                else if (edge == 0 && other == 1)
                    r = 0;
                else if (edge == 0)
                    r = 2;
                rank[x + N * y] = r;
            }
    }
};
template <unsigned N> inline constexpr Geometry<N> Cells{};

template <unsigned N> int finalValue(const SizedPosition<N>& p)
{
    const int diff = static_cast<int>(p.mover().count()) - static_cast<int>(p.other().count());
    return diff > 0 ? Won + diff : diff < 0 ? -Won + diff : 0;
}

template <unsigned N>
int evaluate(const SizedPosition<N>& p, const CellSet<N>& moves, const CellSet<N>& replies)
{
    const Geometry<N>& g = Cells<N>;
    const CellSet<N>& own = p.mover();
    const CellSet<N>& opp = p.other();
    int v = MobilityWeight * (static_cast<int>(moves.count()) - static_cast<int>(replies.count()));
    v += CornerWeight * (static_cast<int>((own & g.corners).count()) -
                         static_cast<int>((opp & g.corners).count()));
    for (unsigned k = 0; k < 4; ++k) {
        if (own.contains(g.corner[k]) || opp.contains(g.corner[k])) continue;
        v -= OpenedCornerWeight *
             (int(own.contains(g.diagonal[k])) - int(opp.contains(g.diagonal[k])));
    }
    return v;
}

// The moves in the order a node tries them; ties keep the scan order.
template <unsigned N> unsigned ordered(const CellSet<N>& moves, unsigned* cells)
{
    const Geometry<N>& g = Cells<N>;
    unsigned n = 0;
    for (const unsigned cell : moves) {
        unsigned i = n++;
        for (; i > 0 && g.rank[cells[i - 1]] < g.rank[cell]; --i)
            cells[i] = cells[i - 1];
        cells[i] = cell;
    }
    return n;
}

// Far enough from the leaves, the moves that leave the other side the
// fewest replies come first: the order costs a generation per move, and saves
// far more below.
constexpr unsigned FewestRepliesDepth = 3;

template <unsigned N>
unsigned byReplies(const SizedPosition<N>& p, const CellSet<N>& moves, unsigned* cells)
{
    const Geometry<N>& g = Cells<N>;
    int key[N * N];
    unsigned n = 0;
    for (const unsigned cell : moves) {
        const int k = 4 * g.rank[cell] - static_cast<int>(p.play(cell).moves().count());
        unsigned i = n++;
        for (; i > 0 && key[i - 1] < k; --i) {
            cells[i] = cells[i - 1];
            key[i] = key[i - 1];
        }
        cells[i] = cell;
        key[i] = k;
    }
    return n;
}

// Negamax with alpha-beta, failing soft.
template <unsigned N>
int value(const SizedPosition<N>& p, unsigned depth, int alpha, int beta, unsigned long long& nodes)
{
    ++nodes;
    const CellSet<N> moves = p.moves();
    const CellSet<N> replies = p.opponentMoves();
    if (!moves.any() || !replies.any()) {
        if (p.isOver()) return finalValue(p);
        // Rules with passes: the side without a move hands the turn over.
        if (!moves.any()) return -value(p.passed(), depth, -beta, -alpha, nodes);
    }
    if (depth == 0) return evaluate(p, moves, replies);
    unsigned cells[N * N];
    const unsigned n =
        depth >= FewestRepliesDepth ? byReplies(p, moves, cells) : ordered(moves, cells);
    int best = -Unbounded;
    for (unsigned i = 0; i < n; ++i) {
        const int v = -value(p.play(cells[i]), depth - 1, -beta, -alpha, nodes);
        if (v > best) {
            best = v;
            if (v > alpha) alpha = v;
            if (alpha >= beta) break;
        }
    }
    return best;
}
} // namespace

AlphaBetaPlayer::AlphaBetaPlayer(unsigned depth) : depth_(depth)
{
    if (depth < 1 || depth > MaxDepth) throw std::invalid_argument("alpha-beta depth out of range");
}

Move AlphaBetaPlayer::choose(const Position& position)
{
    if (position.size() == 8) return chooseOn(position.sized<8>());
    if (position.size() == 10) return chooseOn(position.sized<10>());
    return chooseOn(position.sized<12>());
}

template <unsigned N> Move AlphaBetaPlayer::chooseOn(const SizedPosition<N>& root)
{
    unsigned cells[N * N];
    const unsigned n = ordered(root.moves(), cells);
    if (n == 0) return Move::pass();
    // Every move after the first is searched just wide enough to tell a tie
    // with the best so far from a worse move.
    int best = -Unbounded;
    std::vector<unsigned> ties;
    for (unsigned i = 0; i < n; ++i) {
        const int floor = ties.empty() ? -Unbounded : best - 1;
        const int v = -value(root.play(cells[i]), depth_ - 1, -Unbounded, -floor, nodes_);
        if (v > best) {
            best = v;
            ties.assign(1, cells[i]);
        } else if (v == best) {
            ties.push_back(cells[i]);
        }
    }
    const unsigned pick = ties[Rng::Global().Below(static_cast<std::uint32_t>(ties.size()))];
    return Move::ofCell(pick, N);
}
