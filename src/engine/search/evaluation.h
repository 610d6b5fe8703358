// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "engine/position/sizedposition.h"
#include "engine/search/stability.h"
#include "engine/search/weights.h"

// How good a position that goes on is for the side to move, as a plain int
// well inside +-WinScore. Under the program's rule the game ends as soon as
// either side has no move, by the stones on the board, so mobility and the
// stone count weigh more there than in the game with passes.
namespace search {

// A finished game: any win outranks every evaluation, a bigger one more so.
constexpr int WinScore = 1'000'000;
constexpr int Infinity = 2 * WinScore;

// For the side to move, by its final margin under the position's rules.
template <unsigned N> int finalScore(const SizedPosition<N>& p)
{
    const int margin = p.margin();
    return margin > 0 ? WinScore + margin : margin < 0 ? -WinScore + margin : 0;
}

namespace detail {
// The cells that matter around the four corners of an N x N board.
template <unsigned N> struct CornerCells {
    using Set = CellSet<N>;
    unsigned corner[4];
    Set diagonal[4]; // the X cell, which hands the corner to the opponent
    Set edge[4];     // the two C cells beside it on the edges
    Set corners;
    // From each corner along each of its two edges: the first cell and the
    // step to the next.
    int walkStart[8];
    int walkStep[8];

    constexpr CornerCells() : corner{}, walkStart{}, walkStep{}
    {
        constexpr int n = N;
        const int cx[4] = {0, n - 1, 0, n - 1};
        const int cy[4] = {0, 0, n - 1, n - 1};
        for (int k = 0; k < 4; ++k) {
            const int dx = cx[k] == 0 ? 1 : -1;
            const int dy = cy[k] == 0 ? 1 : -1;
            corner[k] = static_cast<unsigned>(cx[k] + n * cy[k]);
            corners |= Set::single(corner[k]);
            diagonal[k] = Set::single(cx[k] + dx, cy[k] + dy);
            edge[k] = Set::single(cx[k] + dx, cy[k]) | Set::single(cx[k], cy[k] + dy);
            walkStart[2 * k] = static_cast<int>(corner[k]);
            walkStep[2 * k] = dx;
            walkStart[2 * k + 1] = static_cast<int>(corner[k]);
            walkStep[2 * k + 1] = dy * n;
        }
    }
};
template <unsigned N> inline constexpr CornerCells<N> Corners{};

// A static weight per cell for move ordering: corners first, the cells that
// give a corner away last.
template <unsigned N> struct CellWeights {
    std::array<int, N * N> weight{};
    constexpr CellWeights()
    {
        constexpr int n = N;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int a = x < n - 1 - x ? x : n - 1 - x;
                const int b = y < n - 1 - y ? y : n - 1 - y;
                int w = 0;
                if (a == 0 && b == 0)
                    w = 40;
                else if (a == 1 && b == 1)
                    w = -20;
                else if ((a == 0 && b == 1) || (a == 1 && b == 0))
                    w = -10;
                else if (a == 0 || b == 0)
                    w = 6;
                else if (a == 1 || b == 1)
                    w = -4;
                weight[static_cast<unsigned>(x + n * y)] = w;
            }
        }
    }
};
template <unsigned N> inline constexpr CellWeights<N> Weights{};

// Stones in a run along an edge from a corner of their owner's cannot be
// turned again.
template <unsigned N> int stableEdgeStones(const CellSet<N>& own)
{
    const CornerCells<N>& c = Corners<N>;
    int stable = 0;
    for (unsigned w = 0; w < 8; ++w) {
        int cell = c.walkStart[w];
        if (!own.contains(static_cast<unsigned>(cell))) {
            ++w; // the corner's other walk starts on the same empty cell
            continue;
        }
        for (unsigned k = 1; k < N && own.contains(static_cast<unsigned>(cell + c.walkStep[w]));
             ++k) {
            cell += c.walkStep[w];
            ++stable;
        }
    }
    return stable;
}
} // namespace detail

// The hand-weighted evaluation of the first version, which the fit's games
// are played with, so that they never depend on the fit's own result.
template <unsigned N>
int handEvaluate(const SizedPosition<N>& p, const CellSet<N>& moves, const CellSet<N>& replies)
{
    using Set = CellSet<N>;
    const detail::CornerCells<N>& c = detail::Corners<N>;
    const Set& own = p.mover();
    const Set& opp = p.other();
    const Set empty = p.emptyCells();
    Set risky;
    Set edgeRisky;
    for (unsigned k = 0; k < 4; ++k) {
        if (empty.contains(c.corner[k])) {
            risky |= c.diagonal[k];
            edgeRisky |= c.edge[k];
        }
    }
    auto diff = [](const Set& a, const Set& b) {
        return static_cast<int>(a.count()) - static_cast<int>(b.count());
    };
    const int empties = static_cast<int>(empty.count());
    constexpr int cells = N * N;
    // Under the program's rule stones decide the game however early it ends;
    // they count the more, the nearer a full board is. Under tournament rules
    // a game ends only when neither side can move, and before the solve takes
    // over fewer stones of one's own leave the opponent fewer moves: against
    // gtp-rhino at level 3 a weight of -3 won 57 of 60 games, +2 to +12 won 9 of 20.
    const int stoneWeight =
        p.rules() == RuleSet::Tournament ? -3 : 2 + 10 * (cells - empties) / cells;
    int score = 12 * diff(moves, replies);
    score += 80 * diff(own & c.corners, opp & c.corners);
    score -= 30 * diff(own & risky, opp & risky);
    score -= 10 * diff(own & edgeRisky, opp & edgeRisky);
    score += 16 * (detail::stableEdgeStones(own) - detail::stableEdgeStones(opp));
    score += stoneWeight * diff(own, opp);
    return score;
}

// Edge and corner patterns: the states of four cells by a corner as a
// base-3 number, a digit a cell (0 empty, 1 the side to move's, 2 the
// other's). A pattern and its colours swapped make one class, which counts +1
// for the side to move when its stones stand as in the class's first pattern
// and -1 when the other side's do; a pattern the swap leaves as it is counts
// for neither.
namespace detail {
constexpr unsigned PatternConfigs = 81;

struct PatternClass {
    std::uint8_t index;
    std::int8_t sign;
};

constexpr unsigned swapColours(unsigned config)
{
    unsigned swapped = 0;
    for (unsigned k = 0, digit = 1; k < 4; ++k, digit *= 3) {
        const unsigned state = config / digit % 3;
        swapped += (state == 0 ? 0 : 3 - state) * digit;
    }
    return swapped;
}

// The classes of the four cells in a row from a corner along an edge, or,
// with `mirrored`, of the corner, its X cell and its two C cells, where the C
// cells (the last two digits) may stand either way round.
struct PatternClasses {
    PatternClass of[PatternConfigs]{};
    unsigned count = 0;

    static constexpr unsigned shape(unsigned config, bool mirrored)
    {
        if (!mirrored) return config;
        const unsigned c1 = config / 9 % 3, c2 = config / 27;
        const unsigned other = config % 9 + c2 * 9 + c1 * 27;
        return other < config ? other : config;
    }
    explicit constexpr PatternClasses(bool mirrored)
    {
        unsigned index[PatternConfigs]{};
        bool seen[PatternConfigs]{};
        for (unsigned c = 0; c < PatternConfigs; ++c) {
            const unsigned a = shape(c, mirrored), b = shape(swapColours(c), mirrored);
            if (a == b) continue;
            const unsigned first = a < b ? a : b;
            if (!seen[first]) {
                seen[first] = true;
                index[first] = count++;
            }
            of[c] = {static_cast<std::uint8_t>(index[first]),
                     static_cast<std::int8_t>(a == first ? 1 : -1)};
        }
    }
};
inline constexpr PatternClasses EdgeClasses{false};
inline constexpr PatternClasses CornerClasses{true};
} // namespace detail

// The features of the fitted evaluation, each for the side to move less the
// other side's.
enum Feature : unsigned {
    Mobility,  // legal moves
    Potential, // empty cells beside the other side's stones
    Corners,
    XCells, // diagonal to an empty corner
    CCells, // beside an empty corner on the edge
    Edges,  // the other edge cells
    Stable, // runs along an edge from an own corner
    Parity, // 1 when the side to move would fill the last cell, else -1
    Stones,
    Bias,         // 1: the side to move's own share
    EdgePatterns, // the classes of each corner's two rows of four along the edges
    CornerPatterns = EdgePatterns + 40, // and of each corner with its X and C cells
    FeatureCount = CornerPatterns + 26
};
static_assert(detail::EdgeClasses.count == CornerPatterns - EdgePatterns);
static_assert(detail::CornerClasses.count == FeatureCount - CornerPatterns);

namespace detail {
template <unsigned N> struct EdgeCells {
    CellSet<N> middle;
    constexpr EdgeCells()
    {
        const CornerCells<N>& c = Corners<N>;
        CellSet<N> edge;
        for (unsigned k = 0; k < N; ++k)
            edge |= CellSet<N>::single(0, k) | CellSet<N>::single(N - 1, k) |
                    CellSet<N>::single(k, 0) | CellSet<N>::single(k, N - 1);
        middle = edge & ~c.corners;
        for (unsigned k = 0; k < 4; ++k)
            middle = middle & ~c.edge[k];
    }
};
template <unsigned N> inline constexpr EdgeCells<N> Edge{};

// The cells of the patterns: from each corner along each edge, and each
// corner with its X cell and its two C cells, in the order of their digits.
template <unsigned N> struct PatternCells {
    unsigned edge[8][4]{};
    unsigned corner[4][4]{};
    constexpr PatternCells()
    {
        const CornerCells<N>& c = Corners<N>;
        for (unsigned w = 0; w < 8; ++w)
            for (unsigned k = 0; k < 4; ++k)
                edge[w][k] =
                    static_cast<unsigned>(c.walkStart[w] + static_cast<int>(k) * c.walkStep[w]);
        for (unsigned k = 0; k < 4; ++k) {
            const int at = static_cast<int>(c.corner[k]);
            const int along = c.walkStep[2 * k], down = c.walkStep[2 * k + 1];
            corner[k][0] = c.corner[k];
            corner[k][1] = static_cast<unsigned>(at + along + down);
            corner[k][2] = static_cast<unsigned>(at + along);
            corner[k][3] = static_cast<unsigned>(at + down);
        }
    }
};
template <unsigned N> inline constexpr PatternCells<N> Patterns{};

template <unsigned N>
unsigned patternConfig(const CellSet<N>& own, const CellSet<N>& opp, const unsigned (&cells)[4])
{
    unsigned config = 0;
    for (unsigned k = 4; k-- > 0;)
        config = config * 3 + (own.contains(cells[k]) ? 1 : opp.contains(cells[k]) ? 2 : 0);
    return config;
}

// Calls add(feature, sign) for every edge and corner pattern of the position.
template <unsigned N, typename Add>
void forEachPattern(const CellSet<N>& own, const CellSet<N>& opp, const Add& add)
{
    const PatternCells<N>& cells = Patterns<N>;
    for (const auto& row : cells.edge) {
        const PatternClass c = EdgeClasses.of[patternConfig(own, opp, row)];
        add(EdgePatterns + c.index, c.sign);
    }
    for (const auto& block : cells.corner) {
        const PatternClass c = CornerClasses.of[patternConfig(own, opp, block)];
        add(CornerPatterns + c.index, c.sign);
    }
}
} // namespace detail

// The features before the patterns, f[0] ... f[EdgePatterns - 1].
template <unsigned N>
void countFeatures(const SizedPosition<N>& p, const CellSet<N>& moves, const CellSet<N>& replies,
                   int (&f)[FeatureCount])
{
    using Set = CellSet<N>;
    using S = rules::Steps<N>;
    namespace e = endgame::detail;
    const detail::CornerCells<N>& c = detail::Corners<N>;
    const Set& own = p.mover();
    const Set& opp = p.other();
    const Set empty = p.emptyCells();
    auto diff = [](const Set& a, const Set& b) {
        return static_cast<int>(a.count()) - static_cast<int>(b.count());
    };
    auto around = [](const Set& s) {
        return e::alongLine<S::East>(s) | e::alongLine<S::South>(s) |
               e::alongLine<S::SouthEast>(s) | e::alongLine<S::SouthWest>(s);
    };
    Set risky, edgeRisky;
    for (unsigned k = 0; k < 4; ++k) {
        if (empty.contains(c.corner[k])) {
            risky |= c.diagonal[k];
            edgeRisky |= c.edge[k];
        }
    }
    f[Mobility] = diff(moves, replies);
    f[Potential] = diff(empty & around(opp), empty & around(own));
    f[Corners] = diff(own & c.corners, opp & c.corners);
    f[XCells] = diff(own & risky, opp & risky);
    f[CCells] = diff(own & edgeRisky, opp & edgeRisky);
    f[Edges] = diff(own & detail::Edge<N>.middle, opp & detail::Edge<N>.middle);
    f[Stable] = detail::stableEdgeStones(own) - detail::stableEdgeStones(opp);
    f[Parity] = empty.count() % 2 == 1 ? 1 : -1;
    f[Stones] = diff(own, opp);
    f[Bias] = 1;
}

template <unsigned N>
void features(const SizedPosition<N>& p, const CellSet<N>& moves, const CellSet<N>& replies,
              int (&f)[FeatureCount])
{
    countFeatures(p, moves, replies, f);
    for (unsigned k = EdgePatterns; k < FeatureCount; ++k)
        f[k] = 0;
    detail::forEachPattern<N>(p.mover(), p.other(),
                              [&f](unsigned feature, int sign) { f[feature] += sign; });
}

// The stage of a position by its stones: 0 at the start, Stages - 1 near a
// full board.
template <unsigned N> constexpr unsigned stageOf(unsigned stones)
{
    const unsigned stage = (stones - 4) * fitted::Stages / (N * N - 3);
    return stage < fitted::Stages ? stage : fitted::Stages - 1;
}

// A board size's index in the fitted tables: 8, 10, 12.
template <unsigned N> constexpr unsigned boardIndex()
{
    return N == 8 ? 0 : N == 10 ? 1 : 2;
}

// Weights of the layout of the generated ones.
struct WeightTable {
    int weights[2][3][fitted::Stages][FeatureCount];
};

// The evaluation fitted to the final margins of solved games and to deeper
// searches, per rule set, board size and stage: in sixteenths of a stone.
// Without `table`, with the generated weights.

template <unsigned N>
int evaluate(const SizedPosition<N>& p, const CellSet<N>& moves, const CellSet<N>& replies,
             const WeightTable* table = nullptr)
{
    int f[FeatureCount];
    countFeatures(p, moves, replies, f);
    const unsigned rules = p.rules() == RuleSet::Tumbrik ? 0 : 1;
    const auto& all = table ? table->weights : fitted::Weights;
    const auto& w = all[rules][boardIndex<N>()][stageOf<N>(N * N - p.emptyCells().count())];
    int sum = 0;
    for (unsigned k = 0; k < EdgePatterns; ++k)
        sum += w[k] * f[k];
    // Each pattern falls in one class: its weight, not a sum over all of them.
    detail::forEachPattern<N>(p.mover(), p.other(),
                              [&](unsigned feature, int sign) { sum += sign * w[feature]; });
    return sum / (fitted::Scale / 16);
}

} // namespace search
