// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/judge.h"
#include "plainsearch.h"

namespace {
using search::Judgement;

struct EndCase {
    unsigned size;
    RuleSet rules;
    unsigned seed;
};

// The positions cover both rule sets and the three board sizes, and the seed makes each case
// repeatable.
class JudgeNearTheEnd : public testing::TestWithParam<EndCase> {};

// Near the end every value is the exact margin of the move, the best move's
// value is the best of them and the position's value is the same.
TEST_P(JudgeNearTheEnd, EveryMoveCarriesItsExactMargin)
{
    const EndCase c = GetParam();
    const Position p = randomPosition(c.size, c.rules, c.seed, 9);
    search::Judge judge;
    SearchControl control;
    const auto moves = judge.moves(p, control);
    ASSERT_TRUE(moves);
    const std::vector<Move> legal = legalMoves(p);
    // Without a legal cell the judge still returns one entry, hence the lower bound of 1; the loop
    // plays it like the others but has no legal move to compare it with.
    ASSERT_EQ(moves->size(), std::max<std::size_t>(legal.size(), 1));
    // Lower than any margin can be, since even the largest board here has just 144 cells.
    int best = -200;
    for (std::size_t i = 0; i < moves->size(); ++i) {
        const search::JudgedMove& m = (*moves)[i];
        if (!legal.empty()) {
            EXPECT_EQ(m.move, legal[i]);
        }
        const Position after = p.play(m.move);
        // plainMargin counts for the side to move in the new position. If the turn went over, its
        // sign is changed to bring it back to the mover: 6 for the opponent is -6 here. If the
        // same side is to move again, it is taken as it is.
        const int margin = after.toMove() == p.toMove() ? plainMargin(after) : -plainMargin(after);
        EXPECT_EQ(m.value, (Judgement{Judgement::Kind::Margin, margin}));
        best = std::max(best, margin);
    }
    const auto chosen = judge.best(p, control);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->value, (Judgement{Judgement::Kind::Margin, best}));
    EXPECT_EQ(judge.position(p, control), chosen->value);
    // The choice may be another move than the best one where several have the same value, so the
    // values are compared and the move is looked up in the list.
    const auto played = judge.choice(p, control);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->value, chosen->value);
    const auto found = std::find_if(moves->begin(), moves->end(), [&](const search::JudgedMove& m) {
        return m.move == played->move;
    });
    // The iterator is read on the next line, so a move that is not in the list must end the test
    // here.
    ASSERT_NE(found, moves->end());
    EXPECT_EQ(found->value, chosen->value) << "the search plays a best move";
}

INSTANTIATE_TEST_SUITE_P(Positions, JudgeNearTheEnd,
                         testing::Values(EndCase{8, RuleSet::Tumbrik, 1},
                                         EndCase{8, RuleSet::Tumbrik, 2},
                                         EndCase{8, RuleSet::Tournament, 3},
                                         EndCase{10, RuleSet::Tumbrik, 4},
                                         EndCase{12, RuleSet::Tournament, 5}));

TEST(Judge, EarlyPositionsAreEstimatedForEveryLegalMove)
{
    const Position start = Position::start(8);
    // One move is played so that the position judged is not the start itself.
    const Position p = start.play(legalMoves(start).front());
    search::Judge judge(20'000);
    SearchControl control;
    const auto moves = judge.moves(p, control);
    ASSERT_TRUE(moves);
    const std::vector<Move> legal = legalMoves(p);
    ASSERT_EQ(moves->size(), legal.size());
    for (std::size_t i = 0; i < legal.size(); ++i) {
        EXPECT_EQ((*moves)[i].move, legal[i]);
        // Only the kind is checked: the estimates themselves may change with the evaluation, while
        // an exact kind this early would be wrong.
        EXPECT_EQ((*moves)[i].value.kind, Judgement::Kind::Estimate);
    }
    const auto chosen = judge.best(p, control);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(p.legalMoves(p.toMove()).contains(chosen->move));
    EXPECT_FALSE(chosen->value.exact());
    const auto played = judge.choice(p, control);
    ASSERT_TRUE(played);
    EXPECT_TRUE(p.legalMoves(p.toMove()).contains(played->move));
    EXPECT_EQ(played->value.kind, Judgement::Kind::Estimate);
}

TEST(Judge, AFinishedGameHasItsMarginAndNoMove)
{
    Position p = Position::start(8);
    // The standard fixes the output of mt19937, so this seed plays the same game on every
    // platform.
    std::mt19937 rng(11);
    while (!p.isOver()) {
        const std::vector<Move> moves = legalMoves(p);
        p = p.play(moves[rng() % moves.size()]);
    }
    search::Judge judge;
    SearchControl control;
    EXPECT_EQ(judge.position(p, control),
              (Judgement{Judgement::Kind::Margin, p.margin(p.toMove())}));
    // A finished game still has a value, but the three questions that would name a move come back
    // empty.
    EXPECT_FALSE(judge.best(p, control));
    EXPECT_FALSE(judge.choice(p, control));
    EXPECT_FALSE(judge.moves(p, control));
}

TEST(Judge, AStoppedJudgeAnswersNothing)
{
    search::Judge judge;
    SearchControl control;
    // The flag is raised before the first question and stays up for both positions, so neither the
    // early one nor the late one may return a partial answer.
    control.stop = true;
    const Position early = Position::start(10);
    const Position late = randomPosition(8, RuleSet::Tumbrik, 7, 12);
    for (const Position& p : {early, late}) {
        EXPECT_FALSE(judge.position(p, control));
        EXPECT_FALSE(judge.best(p, control));
        EXPECT_FALSE(judge.choice(p, control));
        EXPECT_FALSE(judge.moves(p, control));
    }
}

// A win of any margin above every evaluation, a bigger one higher; a known
// win above an evaluation however good; of equals the first.
TEST(Judgement, BestOfOrdersKindsAsTheSearchDoes)
{
    using K = Judgement::Kind;
    // The column serves just to tell the entries apart; no board stands behind these moves.
    auto move = [](unsigned x) { return Move::at(x, 0); };
    const std::vector<search::JudgedMove> moves = {
        {move(0), {K::Estimate, 900}}, {move(1), {K::Margin, 0}},     {move(2), {K::Outcome, 1}},
        {move(3), {K::Margin, 2}},     {move(4), {K::Margin, 2}},     {move(5), {K::Margin, -30}},
        {move(6), {K::Outcome, -1}},   {move(7), {K::Estimate, -900}}};
    // The known win by 2 comes before the win of unknown size and the estimate of 900. Entry 4 has
    // the same value as entry 3 and loses by standing later.
    EXPECT_EQ(search::bestOf(moves)->move, move(3));
    // A margin of 0 is a known draw and ranks with the evaluations, so the estimate of 900 goes
    // before it.
    EXPECT_EQ(search::bestOf({moves[0], moves[1], moves[7]})->move, move(0));
    // Even the estimate of -900 is better than either known loss.
    EXPECT_EQ(search::bestOf({moves[5], moves[6], moves[7]})->move, move(7));
    EXPECT_EQ(search::bestOf({moves[5], moves[6]})->move, move(6)) << "a loss by 30 is worse";
    // An empty list gives no move instead of failing.
    EXPECT_FALSE(search::bestOf({}));
}

TEST(Judgement, FlippedAndInStones)
{
    const Judgement margin{Judgement::Kind::Margin, 4};
    EXPECT_EQ(margin.flipped(), (Judgement{Judgement::Kind::Margin, -4}));
    EXPECT_DOUBLE_EQ(margin.stones(), 4.0);
    // Estimates count in tenths of a stone, so -25 is -2.5 stones, while a margin is in whole
    // stones already.
    EXPECT_DOUBLE_EQ((Judgement{Judgement::Kind::Estimate, -25}).stones(), -2.5);
    EXPECT_TRUE((Judgement{Judgement::Kind::Outcome, 1}).exact());
}

} // namespace
