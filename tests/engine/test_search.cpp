// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/etumbrikbar.h"
#include "engine/levels.h"
#include "engine/position/position.h"
#include "engine/search/search.h"
#include "plainsearch.h"
#include "randomrestore.h"

namespace {

// The full game tree without pruning or tables: 1, 0 or -1 for the side to
// move winning, drawing or losing with best play on both sides.
int outcome(const Position& p)
{
    if (p.isOver()) {
        const GameResult r = p.result();
        if (r == GameResult::Draw) return 0;
        return (r == GameResult::FirstWins) == (p.toMove() == Player::First) ? 1 : -1;
    }
    int best = -1;
    for (const Move m : legalMoves(p)) {
        best = std::max(best, -outcome(p.play(m)));
        if (best == 1) break;
    }
    return best;
}

Position drawn(const std::vector<std::string>& rows, unsigned toMove)
{
    HeadlessView view;
    TGame game(view);
    setPosition(game, rows, toMove);
    return Position::from(game);
}

struct Endgame {
    unsigned size, seed, empties;
};

class Endgames : public testing::TestWithParam<Endgame> {};

// The search's result against the plain tree, its final margin against the
// plain search of margins, and among the moves of that margin the first of
// rootOrder, both ways round.
TEST_P(Endgames, SolvedExactlyAndTiesGoToTheFirstInRootOrder)
{
    const Endgame e = GetParam();
    const Position root = randomPosition(e.size, RuleSet::Tumbrik, e.seed, e.empties);
    const int expected = outcome(root);
    const int expectedMargin = plainMargin(root);
    std::vector<Move> order = legalMoves(root);
    search::Searcher searcher;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(order.begin(), order.end());
        SearchControl control;
        const Move best = searcher.bestMove(root, order, 100'000'000, control);
        EXPECT_TRUE(searcher.lastSearch().exact);
        EXPECT_EQ(searcher.lastSearch().score, expected);
        EXPECT_EQ(-outcome(root.play(best)), expected);
        EXPECT_TRUE(searcher.lastSearch().solved);
        EXPECT_EQ(searcher.lastSearch().margin, expectedMargin);
        const auto first = std::find_if(order.begin(), order.end(), [&](Move m) {
            return -plainMargin(root.play(m)) == expectedMargin;
        });
        EXPECT_EQ(best, *first) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(RandomGames, Endgames,
                         testing::Values(Endgame{8, 1, 6}, Endgame{8, 2, 8}, Endgame{8, 3, 9},
                                         Endgame{8, 4, 10}, Endgame{8, 5, 10}, Endgame{8, 6, 7},
                                         Endgame{8, 7, 9}, Endgame{8, 8, 10}, Endgame{10, 1, 8},
                                         Endgame{10, 2, 9}, Endgame{10, 3, 10}, Endgame{12, 1, 8},
                                         Endgame{12, 2, 9}, Endgame{12, 3, 10}),
                         [](const testing::TestParamInfo<Endgame>& row) {
                             return std::to_string(row.param.size) + "x" +
                                    std::to_string(row.param.size) + "_seed" +
                                    std::to_string(row.param.seed) + "_empty" +
                                    std::to_string(row.param.empties);
                         });

struct GameEnder {
    const char* name;
    std::vector<std::string> rows;
    unsigned toMove;
    Move ender;
    bool taken;
};

class GameEnders : public testing::TestWithParam<GameEnder> {};

// Far from the end, where the search stops on its budget: a move after which
// the opponent has none ends the game there, by the stones on the board.
TEST_P(GameEnders, WonAtOnceIsTakenLostAtOnceIsNot)
{
    const GameEnder& g = GetParam();
    const Position root = drawn(g.rows, g.toMove);
    ASSERT_TRUE(root.play(g.ender).isOver());
    std::vector<Move> order = legalMoves(root);
    search::Searcher searcher;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(order.begin(), order.end());
        SearchControl control;
        const Move best = searcher.bestMove(root, order, 20'000, control);
        EXPECT_EQ(best == g.ender, g.taken) << best.x() << "," << best.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, GameEnders,
                         testing::Values(GameEnder{"WonBesideAFreeCorner",
                                                   {"......1.", "12.11111", "122211..", "121211..",
                                                    "122111..", "11221...", "11211...", "111111.."},
                                                   1,
                                                   Move::at(2, 1),
                                                   true},
                                         GameEnder{"LostInACorner",
                                                   {"........", ".2222...", "..222...", ".222222.",
                                                    "121122..", "1211222.", "12111...", ".21111.."},
                                                   1,
                                                   Move::at(0, 7),
                                                   false}),
                         [](const testing::TestParamInfo<GameEnder>& row) {
                             return row.param.name;
                         });

// A searcher keeps its table from move to move of a game; what it found in
// one game must not steer the search of the next.
TEST(Searcher, EachGameDependsOnlyOnItsPositions)
{
    const Position a = randomPosition(8, RuleSet::Tumbrik, 11, 40);
    const Position b = randomPosition(8, RuleSet::Tumbrik, 12, 36);
    search::Searcher searcher;
    SearchControl control;
    const Move first = searcher.bestMove(a, legalMoves(a), 50'000, control);
    const std::uint64_t nodes = searcher.lastSearch().nodes;
    searcher.bestMove(b, legalMoves(b), 50'000, control);
    searcher.newGame();
    EXPECT_EQ(searcher.bestMove(a, legalMoves(a), 50'000, control), first);
    EXPECT_EQ(searcher.lastSearch().nodes, nodes);
}

// Within a game the table is kept: the same position searched again starts
// from what the last search found.
TEST(Searcher, TheTableIsKeptBetweenMovesOfAGame)
{
    const Position a = randomPosition(10, RuleSet::Tumbrik, 11, 60);
    search::Searcher searcher;
    // Without prob-cut: at so small a depth its probes cut nearly all of the
    // first search, and what the table then changes is left to chance.
    search::TreeOptions options = search::TreeOptions::forSize(10);
    options.probCut = 0;
    searcher.setOptions(options);
    searcher.setMaxDepth(6);
    SearchControl control;
    searcher.bestMove(a, legalMoves(a), 10'000'000, control);
    const std::uint64_t nodes = searcher.lastSearch().nodes;
    searcher.bestMove(a, legalMoves(a), 10'000'000, control);
    EXPECT_LT(searcher.lastSearch().nodes * 2, nodes);
    searcher.newGame();
    searcher.bestMove(a, legalMoves(a), 10'000'000, control);
    EXPECT_EQ(searcher.lastSearch().nodes, nodes) << "a new game starts from a clean table";
}

// On several threads the move is still one the single thread could call
// best: a win at once is taken, and a stop ends every thread.
TEST(Searcher, SeveralThreadsFindTheWinAndStop)
{
    if (search::Searcher::maxThreads() < 2) GTEST_SKIP() << "one core";
    const Position root = drawn({"......1.", "12.11111", "122211..", "121211..", "122111..",
                                 "11221...", "11211...", "111111.."},
                                1);
    search::Searcher searcher;
    searcher.setThreads(std::min(4u, search::Searcher::maxThreads()));
    SearchControl control;
    EXPECT_EQ(searcher.bestMove(root, legalMoves(root), 200'000, control), Move::at(2, 1));
    SearchControl stopped;
    stopped.stop = true;
    const Position far = randomPosition(12, RuleSet::Tumbrik, 3, 100);
    const std::vector<Move> order = legalMoves(far);
    const Move m = searcher.bestMove(far, order, 1'000'000'000, stopped);
    EXPECT_NE(std::find(order.begin(), order.end(), m), order.end());
}

// None, more than the machine has, or a count that would overflow: refused,
// and the searcher stays on the threads it had.
TEST(Searcher, ThreadCountsOutsideTheMachinesAreRefused)
{
    search::Searcher searcher;
    for (const unsigned threads : {0u, search::Searcher::maxThreads() + 1, 1u << 30}) {
        EXPECT_THROW(searcher.setThreads(threads), std::invalid_argument) << threads;
        EXPECT_EQ(searcher.threads(), 1u);
    }
}

struct Halt {
    const char* name;
    bool stopFirst;
    std::uint64_t budget;
};

class Halts : public testing::TestWithParam<Halt> {};

// Told to stop, or out of nodes, the search still answers with a legal move
// at once.
TEST_P(Halts, ALegalMoveSoonAfter)
{
    const Halt& h = GetParam();
    for (const unsigned size : {8u, 10u, 12u}) {
        const Position root = randomPosition(size, RuleSet::Tumbrik, 3, size * size / 2);
        const std::vector<Move> order = legalMoves(root);
        search::Searcher searcher;
        SearchControl control;
        control.stop = h.stopFirst;
        const Move best = searcher.bestMove(root, order, h.budget, control);
        EXPECT_NE(std::find(order.begin(), order.end(), best), order.end());
        EXPECT_LE(searcher.lastSearch().nodes, 256u) << size;
        EXPECT_EQ(control.permille, 1000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Halts,
                         testing::Values(Halt{"StopBeforeTheSearch", true, 1'000'000},
                                         Halt{"BudgetOfOneNode", false, 1}),
                         [](const testing::TestParamInfo<Halt>& row) { return row.param.name; });

class LevelFive : public testing::TestWithParam<unsigned> {};

// Through the game as the program plays it, from random positions of every
// stage: the move made is one of the position's legal moves.
TEST_P(LevelFive, NeverPlaysAnIllegalMove)
{
    RandomRestore restore;
    Rng::Global().Seed(5);
    const unsigned size = GetParam();
    std::mt19937 rng(size);
    HeadlessView view;
    view.quiet = true;
    TGame game(view);
    game.Init();
    game.setSearchNodes(3000);
    for (int i = 0; i < 60; ++i) {
        const unsigned empties = 1 + rng() % (size * size - 5);
        const Position before = randomPosition(size, RuleSet::Tumbrik, rng(), empties);
        before.writeTo(game);
        game.Result = raw(GameResult::Open);
        game.Skill[raw(before.toMove())] = SearchLevel;
        game.ComputerMove();
        const Position after = Position::from(game);
        const std::vector<Move> moves = legalMoves(before);
        EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                                [&](Move m) { return before.play(m) == after; }))
            << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelFive, testing::Values(8u, 10u, 12u));

// A position of a random game under tournament rules, passes and all, with at
// most `empties` empty cells (3 or more) and a choice of moves.
Position tournamentPosition(unsigned size, std::mt19937& rng, unsigned empties)
{
    for (;;) {
        Position p = Position::start(size, RuleSet::Tournament);
        while (!p.isOver()) {
            if (size * size - p.stoneCount(Player::First) - p.stoneCount(Player::Second) <=
                    empties &&
                legalMoves(p).size() > 1)
                return p;
            const std::vector<Move> moves = legalMoves(p);
            p = p.play(moves.empty() ? Move::pass() : moves[rng() % moves.size()]);
        }
    }
}

class TournamentLevelFive : public testing::TestWithParam<unsigned> {};

// Under tournament rules the search plays one of the legal moves at every
// stage, and near the end the move of the best final margin, empty cells to
// the winner.
TEST_P(TournamentLevelFive, LegalEverywhereAndTheBestMarginNearTheEnd)
{
    const unsigned size = GetParam();
    std::mt19937 rng(size + 100);
    search::Searcher searcher;
    for (int i = 0; i < 30; ++i) {
        const unsigned empties = 4 + rng() % (size * size - 8);
        const Position p = tournamentPosition(size, rng, empties);
        const std::vector<Move> order = legalMoves(p);
        SearchControl control;
        const Move best = searcher.bestMove(p, order, 3000, control);
        EXPECT_NE(std::find(order.begin(), order.end(), best), order.end()) << "position " << i;
    }
    for (int i = 0; i < 6; ++i) {
        const Position p = tournamentPosition(size, rng, 7);
        const std::vector<Move> order = legalMoves(p);
        SearchControl control;
        const Move best = searcher.bestMove(p, order, 100'000'000, control);
        EXPECT_TRUE(searcher.lastSearch().solved);
        EXPECT_EQ(searcher.lastSearch().margin, plainMargin(p)) << "position " << i;
        EXPECT_EQ(-plainMargin(p.play(best)), plainMargin(p)) << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TournamentLevelFive, testing::Values(8u, 10u, 12u));

class SmallBudget : public testing::TestWithParam<unsigned> {};

// A move of a small budget starts no solve it cannot finish, which would
// spend many times its budget and then play the first move it had solved;
// near the end it still solves.
TEST_P(SmallBudget, SolvesOnlyWhatItCanFinish)
{
    const unsigned size = GetParam();
    constexpr std::uint64_t Budget = 2000;
    std::mt19937 rng(size + 200);
    search::Searcher searcher;
    for (int i = 0; i < 6; ++i) {
        const Position far = tournamentPosition(size, rng, search::solveEmpties(size));
        SearchControl control;
        searcher.bestMove(far, legalMoves(far), Budget, control);
        EXPECT_FALSE(searcher.lastSearch().solved) << "position " << i;
        EXPECT_LE(searcher.lastSearch().nodes, 2 * Budget) << "position " << i;
    }
    for (int i = 0; i < 6; ++i) {
        const Position near = tournamentPosition(size, rng, 7);
        SearchControl control;
        const Move best = searcher.bestMove(near, legalMoves(near), Budget, control);
        EXPECT_TRUE(searcher.lastSearch().solved) << "position " << i;
        EXPECT_EQ(-plainMargin(near.play(best)), plainMargin(near)) << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBudget, testing::Values(8u, 10u, 12u));

struct Fault {
    const char* name;
    std::function<void(TGame&)> spoil;
};

class Faults : public testing::TestWithParam<Fault> {};

TEST_P(Faults, RaiseInternalErrorAndLeaveTheBoard)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    game.Skill[1] = SearchLevel;
    GetParam().spoil(game);
    const std::vector<std::string> board = owners(game);
    try {
        game.ComputerMove();
        FAIL() << "no error";
    } catch (const ETumbrikBar& e) {
        EXPECT_STREQ(e.what(), "Internal error");
    }
    EXPECT_EQ(owners(game), board);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Faults,
    testing::Values(Fault{"SkillZero", [](TGame& g) { g.Skill[1] = 0; }},
                    Fault{"SkillSix", [](TGame& g) { g.Skill[1] = LevelCount + 1; }},
                    Fault{"FinishedGame", [](TGame& g) { g.Result = raw(GameResult::Draw); }},
                    Fault{"OwnerThree", [](TGame& g) { g.Board(0, 0) = 3; }},
                    Fault{"StoneCountOutOfStep", [](TGame& g) { ++g.StoneCount[2]; }},
                    Fault{"BoardWhoseGameIsOver",
                          [](TGame& g) {
                              setPosition(g, {"11111111", "11111111", "11111111", "11111111",
                                              "11111111", "11111122", "1111112.", "1111112."});
                          }}),
    [](const testing::TestParamInfo<Fault>& row) { return row.param.name; });

} // namespace
