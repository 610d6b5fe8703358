// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/position/position.h"
#include "engine/search/evaluation.h"
#include "plainsearch.h"

namespace {

// The board turned or mirrored by one of its eight symmetries.
template <unsigned N> CellSet<N> transformed(const CellSet<N>& s, unsigned symmetry)
{
    CellSet<N> out;
    for (unsigned y = 0; y < N; ++y)
        for (unsigned x = 0; x < N; ++x) {
            if (!s.contains(x + N * y)) continue;
            unsigned u = symmetry & 1 ? N - 1 - x : x;
            unsigned v = symmetry & 2 ? N - 1 - y : y;
            if (symmetry & 4) std::swap(u, v);
            out |= CellSet<N>::single(u, v);
        }
    return out;
}

template <unsigned N> SizedPosition<N> transformed(const SizedPosition<N>& p, unsigned symmetry)
{
    return SizedPosition<N>(transformed(p.stones(Player::First), symmetry),
                            transformed(p.stones(Player::Second), symmetry), p.toMove(), p.rules());
}

template <unsigned N> int evaluationOf(const SizedPosition<N>& p)
{
    return search::evaluate(p, p.moves(), p.opponentMoves());
}

// The edge and corner patterns read the cells by every corner the same way
// round: a wrong step or corner shows as an evaluation that changes when the
// board is turned, and a wrong class as patterns that do not change sign
// with the colours.
template <unsigned N> void checkSymmetries(RuleSet rules)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Position position = randomPosition(N, rules, seed, 4 + seed * 7 % (N * N - 8));
        const SizedPosition<N> p = position.sized<N>();
        SCOPED_TRACE(testing::Message() << "size " << N << " seed " << seed);
        for (unsigned symmetry = 1; symmetry < 8; ++symmetry)
            EXPECT_EQ(evaluationOf(transformed(p, symmetry)), evaluationOf(p)) << symmetry;

        const SizedPosition<N> swapped(p.stones(Player::Second), p.stones(Player::First),
                                       p.toMove(), rules);
        int f[search::FeatureCount], g[search::FeatureCount];
        search::features(p, p.moves(), p.opponentMoves(), f);
        search::features(swapped, swapped.moves(), swapped.opponentMoves(), g);
        int patterns = 0;
        for (unsigned k = search::EdgePatterns; k < search::FeatureCount; ++k) {
            EXPECT_EQ(g[k], -f[k]) << k;
            patterns += std::abs(f[k]);
        }
        EXPECT_LE(patterns, 12);
    }
}

TEST(Evaluation, SameOnEveryTurnOfTheBoardAndPatternsChangeSignWithTheColours)
{
    for (const RuleSet rules : {RuleSet::Tumbrik, RuleSet::Tournament}) {
        checkSymmetries<8>(rules);
        checkSymmetries<10>(rules);
        checkSymmetries<12>(rules);
    }
}

// Each of the twelve patterns (eight rows along the edges, four corners)
// falls in exactly one class or, empty, in none.
TEST(Evaluation, EveryPatternCountsOnce)
{
    const SizedPosition<8> p(CellSet<8>::single(0, 0) | CellSet<8>::single(1, 1), CellSet<8>{},
                             Player::First);
    int f[search::FeatureCount];
    search::features(p, p.moves(), p.opponentMoves(), f);
    int edge = 0, corner = 0;
    for (unsigned k = search::EdgePatterns; k < search::CornerPatterns; ++k)
        edge += std::abs(f[k]);
    for (unsigned k = search::CornerPatterns; k < search::FeatureCount; ++k)
        corner += std::abs(f[k]);
    // The corner's two rows in one class; the X stone stands in no row, and
    // the empty corners count for nothing.
    EXPECT_EQ(edge, 2);
    EXPECT_EQ(corner, 1);
}

} // namespace
