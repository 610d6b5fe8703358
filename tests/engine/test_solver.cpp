// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/cellname.h"
#include "engine/notation/obf.h"
#include "engine/position/position.h"
#include "engine/search/solver.h"
#include "plainsearch.h"

namespace {

Position drawn(const std::vector<std::string>& rows, unsigned toMove, RuleSet rules)
{
    HeadlessView view;
    TGame game(view);
    setPosition(game, rows, toMove);
    return Position::from(game, rules);
}

const char* ruleName(RuleSet rules)
{
    return rules == RuleSet::Tumbrik ? "Tumbrik" : "Tournament";
}

struct Endgame {
    unsigned size;
    RuleSet rules;
    unsigned seed;
    unsigned empties;
};

class Endgames : public testing::TestWithParam<Endgame> {};

// Every move's margin against the plain search; the best of them, played by
// the first move of rootOrder that reaches it, both ways round.
TEST_P(Endgames, MarginsOfEveryMoveAndTheFirstBestInRootOrder)
{
    const Endgame e = GetParam();
    const Position root = randomPosition(e.size, e.rules, e.seed, e.empties);
    std::vector<Move> order = legalMoves(root);
    ASSERT_FALSE(order.empty());
    std::vector<int> expected;
    for (const Move m : order)
        expected.push_back(-plainMargin(root.play(m)));
    const int best = *std::max_element(expected.begin(), expected.end());

    search::Solver solver;
    SearchControl control;
    const std::vector<search::MoveMargin> margins = solver.analyse(root, control);
    ASSERT_EQ(margins.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(margins[i].move, order[i]);
        EXPECT_EQ(margins[i].margin, expected[i]) << "move " << i;
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            std::reverse(order.begin(), order.end());
            std::reverse(expected.begin(), expected.end());
        }
        const search::Solution s = solver.solve(root, control, search::Solver::Unlimited, order);
        ASSERT_TRUE(s.complete);
        EXPECT_EQ(s.margin, best);
        const std::size_t first =
            std::find(expected.begin(), expected.end(), best) - expected.begin();
        EXPECT_EQ(s.move, order[first]) << "pass " << pass;
        EXPECT_GT(s.nodes, 0u);
    }
}

std::vector<Endgame> endgames()
{
    std::vector<Endgame> cases;
    for (const RuleSet rules : {RuleSet::Tumbrik, RuleSet::Tournament}) {
        // The last cells alone, then the table and the deeper order above them.
        for (unsigned seed = 1; seed <= 6; ++seed)
            for (const unsigned empties : {3u, 6u, 9u, 11u})
                cases.push_back(Endgame{8, rules, seed, empties});
        for (const unsigned size : {10u, 12u})
            for (unsigned seed = 1; seed <= 2; ++seed)
                for (const unsigned empties : {5u, 8u, 10u})
                    cases.push_back(Endgame{size, rules, seed, empties});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomGames, Endgames, testing::ValuesIn(endgames()),
                         [](const testing::TestParamInfo<Endgame>& row) {
                             const Endgame& e = row.param;
                             return std::string(ruleName(e.rules)) + "_" + std::to_string(e.size) +
                                    "x" + std::to_string(e.size) + "_seed" +
                                    std::to_string(e.seed) + "_empty" + std::to_string(e.empties);
                         });

std::vector<notation::ObfPosition> ffoFile(const std::string& name)
{
    std::ifstream in(std::string(TUMBRIK_FFO_DIR) + "/" + name);
    std::vector<notation::ObfPosition> positions;
    std::string line;
    while (std::getline(in, line))
        positions.push_back(notation::readObf(line));
    return positions;
}

class Ffo : public testing::TestWithParam<unsigned> {};

// The published endgame suite under tournament rules: the exact score, and
// one of the published best moves, on one thread and on several.
TEST_P(Ffo, PublishedScoresAndBestMoves)
{
    std::vector<notation::ObfPosition> positions = ffoFile("fforum-1-19.obf");
    ASSERT_EQ(positions.size(), 19u);
    // #20 and #21 of the next file have 6 and 15 empty cells.
    const std::vector<notation::ObfPosition> next = ffoFile("fforum-20-39.obf");
    ASSERT_EQ(next.size(), 20u);
    positions.insert(positions.end(), next.begin(), next.begin() + 2);
    search::Solver solver(GetParam());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const notation::ObfPosition& p = positions[i];
        SearchControl control;
        const search::Solution s = solver.solve(p.position, control);
        ASSERT_TRUE(s.complete);
        EXPECT_EQ(s.margin, p.moves.front().margin) << "#" << i + 1;
        const std::vector<Move> best = p.bestMoves();
        EXPECT_NE(std::find(best.begin(), best.end(), s.move), best.end())
            << "#" << i + 1 << " " << notation::cellName(s.move, 8);
    }
}

// The file scores every move of a position, not only the best: the margin
// of each move against them.
TEST_P(Ffo, PublishedScoresOfEveryMove)
{
    const std::vector<notation::ObfPosition> positions = ffoFile("fforum-1-19.obf");
    search::Solver solver(GetParam());
    for (std::size_t i = 0; i < 4; ++i) {
        const notation::ObfPosition& p = positions.at(i);
        SearchControl control;
        const std::vector<search::MoveMargin> margins = solver.analyse(p.position, control);
        for (const notation::ScoredMove& scored : p.moves) {
            const auto found = std::find_if(margins.begin(), margins.end(),
                                            [&](const auto& m) { return m.move == scored.move; });
            ASSERT_NE(found, margins.end()) << "#" << i + 1;
            EXPECT_EQ(found->margin, scored.margin)
                << "#" << i + 1 << " " << notation::cellName(scored.move, 8);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, Ffo, testing::Values(1u, 4u));

// The file's own drawing of the start position is the game's start.
TEST(Ffo, TheDrawingOfTheStartIsTheStart)
{
    const notation::ObfPosition p =
        notation::readObf("---------------------------OX------XO--------------------------- X");
    EXPECT_EQ(p.position, Position::start(8, RuleSet::Tournament));
}

// A side without a move under tournament rules passes, and the solve says so;
// under the program's rule that game has ended.
TEST(Solver, ASideThatMustPassAnswersPass)
{
    const std::vector<std::string> rows = {"22222222", "22222222", "22222222", "22222222",
                                           "22222222", "22222211", "2222221.", "222222.."};
    const Position tournament = drawn(rows, 1, RuleSet::Tournament);
    ASSERT_TRUE(legalMoves(tournament).empty());
    ASSERT_FALSE(tournament.isOver());
    search::Solver solver;
    SearchControl control;
    const search::Solution s = solver.solve(tournament, control);
    ASSERT_TRUE(s.complete);
    EXPECT_TRUE(s.move.isPass());
    EXPECT_EQ(s.margin, plainMargin(tournament));
    const std::vector<search::MoveMargin> margins = solver.analyse(tournament, control);
    ASSERT_EQ(margins.size(), 1u);
    EXPECT_TRUE(margins.front().move.isPass());
    EXPECT_EQ(margins.front().margin, s.margin);
    EXPECT_THROW(solver.solve(drawn(rows, 1, RuleSet::Tumbrik), control), std::invalid_argument);
}

// O takes X's last stone with its only move: under tournament rules the
// two empty cells left go to the winner, a margin of the whole board.
TEST(Solver, TheEmptyCellsGoToTheWinnerUnderTournamentRules)
{
    const std::vector<std::string> wipe = {"..222222", "22222222", "22222222", "22222222",
                                           "22222222", "22222222", "22222222", "2222221."};
    const Position p = drawn(wipe, 2, RuleSet::Tournament);
    search::Solver solver;
    SearchControl control;
    const search::Solution s = solver.solve(p, control);
    ASSERT_TRUE(s.complete);
    EXPECT_EQ(s.move, Move::at(7, 7));
    EXPECT_EQ(s.margin, 64);
    // Under the program's rule white, with no move, has ended that game.
    EXPECT_THROW(solver.solve(drawn(wipe, 2, RuleSet::Tumbrik), control), std::invalid_argument);
}

TEST(Solver, RefusesAFinishedGameAndAForeignRootOrder)
{
    search::Solver solver;
    SearchControl control;
    const std::vector<std::string> full(8, "11111111");
    for (const RuleSet rules : {RuleSet::Tumbrik, RuleSet::Tournament}) {
        EXPECT_THROW(solver.solve(drawn(full, 1, rules), control), std::invalid_argument);
        EXPECT_THROW(solver.analyse(drawn(full, 2, rules), control), std::invalid_argument);
    }
    const Position p = randomPosition(8, RuleSet::Tournament, 3, 10);
    std::vector<Move> order = legalMoves(p);
    ASSERT_GE(order.size(), 2u);
    std::vector<Move> missing(order.begin() + 1, order.end());
    std::vector<Move> twice = order;
    twice.back() = twice.front();
    std::vector<Move> foreign = order;
    for (unsigned cell = 0; cell < 64; ++cell)
        if (!p.legalMoves(p.toMove()).contains(Move::ofCell(cell, 8)))
            foreign.back() = Move::ofCell(cell, 8);
    for (const auto& bad : {missing, twice, foreign, std::vector<Move>{Move::pass()}})
        EXPECT_THROW(solver.solve(p, control, search::Solver::Unlimited, bad),
                     std::invalid_argument);
}

TEST(Solver, RefusesNoThreadAndTooMany)
{
    EXPECT_THROW(search::Solver(0), std::invalid_argument);
    EXPECT_THROW(search::Solver(search::Solver::MaxThreads + 1), std::invalid_argument);
    EXPECT_NO_THROW(search::Solver(search::Solver::MaxThreads, 8));
}

class Halts : public testing::TestWithParam<unsigned> {};

// Stopped before it starts, out of nodes, or stopped from another thread
// while it runs: no answer, on one thread or several.
TEST_P(Halts, StoppedOrOutOfNodesIsNotComplete)
{
    const unsigned threads = GetParam();
    search::Solver solver(threads);
    const Position p = randomPosition(8, RuleSet::Tournament, 7, 30);
    {
        SearchControl control;
        control.stop = true;
        const search::Solution s = solver.solve(p, control);
        EXPECT_FALSE(s.complete);
        EXPECT_LE(s.nodes, threads * 64u);
        EXPECT_TRUE(solver.analyse(p, control).empty());
    }
    {
        SearchControl control;
        const search::Solution s = solver.solve(p, control, 1000);
        EXPECT_FALSE(s.complete);
        EXPECT_EQ(control.permille, 1000u);
    }
    {
        SearchControl control;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            control.stop = true;
        });
        const search::Solution s = solver.solve(p, control);
        stopper.join();
        EXPECT_FALSE(s.complete);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, Halts, testing::Values(1u, 3u));

class OutOfNodes : public testing::TestWithParam<unsigned> {};

// Out of nodes half way, the solve still names the best move it has solved,
// with that move's exact margin, also when a helper thread ran out first.
TEST_P(OutOfNodes, GivesTheBestMoveSolvedSoFar)
{
    const notation::ObfPosition p = ffoFile("fforum-20-39.obf").at(2);
    search::Solver solver(GetParam());
    SearchControl control;
    const search::Solution whole = solver.solve(p.position, control);
    ASSERT_TRUE(whole.complete);
    const search::Solution part = solver.solve(p.position, control, whole.nodes / 2);
    ASSERT_FALSE(part.complete);
    ASSERT_TRUE(part.found);
    EXPECT_LE(part.margin, whole.margin);
    const search::Solution reply = solver.solve(p.position.play(part.move), control);
    ASSERT_TRUE(reply.complete);
    EXPECT_EQ(part.margin, -reply.margin);
}

INSTANTIATE_TEST_SUITE_P(Threads, OutOfNodes, testing::Values(1u, 4u));

} // namespace
