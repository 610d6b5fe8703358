// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/protocol.h"
#include "engine/position/position.h"
#include "randomrestore.h"

namespace {
const std::string Ok = "= \n\n";

// Frames the expected answer to a command that is turned down.
std::string refused(const std::string& message)
{
    return "? " + message + "\n\n";
}

// Sends the script one line at a time, each of which must succeed; an empty script sends nothing.
// A failed ASSERT leaves only this helper, so the calling test is marked as failed but still runs
// on.
void setUp(EngineProtocol& engine, const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string a = engine.answer(line);
        ASSERT_EQ(a.rfind("= ", 0), 0u) << line << " -> " << a;
    }
}

// The exact margin for the side to move by plain negamax over every move,
// without the solver's table or ordering: the truth the answers are held to.
int negamax(const Position& p)
{
    // The margin is always seen from the side to move in p; the sign handling below depends on
    // that.
    if (p.isOver()) return p.margin(p.toMove());
    const BoardCells moves = p.legalMoves(p.toMove());
    // The game is not over, so a side without a move passes, and the opponent's result is negated.
    if (!moves.any()) return -negamax(p.play(Move::pass()));
    // Lower than any real margin, which on 8 x 8 cannot go below -64, so the first move always
    // replaces it.
    int best = -1000;
    for (const Move m : moves) {
        const Position next = p.play(m);
        // The sign flips only if the turn has changed. When next still has the same side to move,
        // its value is already in the right view and negating it would be wrong.
        best = std::max(best, next.toMove() == p.toMove() ? negamax(next) : -negamax(next));
    }
    return best;
}

// Skips the two characters of the "= " prefix and reads integers up to the first thing that is not
// one. "= 2 0 64" gives 2, 0 and 64; a refusal such as "? game over" gives none, so the size
// checks in the tests catch it. The answer must have at least two characters, or substr throws.
std::vector<int> numbers(const std::string& answer)
{
    std::istringstream fields(answer.substr(2));
    std::vector<int> values;
    int v = 0;
    while (fields >> v)
        values.push_back(v);
    return values;
}

struct RulesCase {
    const char* rules;
    unsigned seed;
};

void PrintTo(const RulesCase& c, std::ostream* os)
{
    *os << c.rules << " seed " << c.seed;
}

class SolveAnswers : public testing::TestWithParam<RulesCase> {};

// Games of level 1 played to 9 empty cells: solve gives a best move and its
// exact margin, analyse every legal move's, as plain negamax finds them.
TEST_P(SolveAnswers, AgreeWithAPlainSearchToTheEnd)
{
    RandomRestore restore;
    EngineProtocol engine;
    const std::string rules = GetParam().rules;
    // rules comes before boardsize because a change of rules waits for the next game, which
    // boardsize begins.
    setUp(engine, "rules " + rules + "\nboardsize 8\nseed " + std::to_string(GetParam().seed));
    // Empty cells are the 64 of the board less both players' stones. Play stops at 9 of them,
    // which keeps the plain search to the end affordable.
    while (!engine.position().isOver() && 64 - engine.position().stoneCount(Player::First) -
                                                  engine.position().stoneCount(Player::Second) >
                                              9)
        setUp(engine, "genmove " + std::to_string(raw(engine.position().toMove())) + " 1");
    // A copy, so it can also show at the end that neither command changed the engine's position.
    const Position p = engine.position();
    ASSERT_FALSE(p.isOver()) << "seed " << GetParam().seed << " ended the game early";
    EXPECT_EQ(p.rules(), rules == "tournament" ? RuleSet::Tournament : RuleSet::Tumbrik);
    const std::string side = std::to_string(raw(p.toMove()));

    const std::string solved = engine.answer("solve " + side);
    const std::vector<int> best = numbers(solved);
    ASSERT_EQ(best.size(), 3u) << solved;
    const int exact = negamax(p);
    EXPECT_EQ(best[2], exact);
    // Several moves may be equally good, so the move is not compared with a fixed one: it is
    // played, and must lead to the exact margin.
    const Position after = p.play(Move::at(unsigned(best[0]), unsigned(best[1])));
    EXPECT_EQ(after.toMove() == p.toMove() ? negamax(after) : -negamax(after), exact);

    const std::string analysed = engine.answer("analyse " + side);
    const std::vector<int> values = numbers(analysed);
    // Three numbers per legal move: x, y and margin. A "?" for an unsolved move would stop the
    // parsing and show up here as a wrong count.
    ASSERT_EQ(values.size(), 3 * p.legalMoves(p.toMove()).count()) << analysed;
    std::size_t i = 0;
    // The answer must list the moves in the order in which the rules core iterates over them, as
    // values are matched by position.
    for (const Move m : p.legalMoves(p.toMove())) {
        EXPECT_EQ(values[i], int(m.x()));
        EXPECT_EQ(values[i + 1], int(m.y()));
        const Position next = p.play(m);
        EXPECT_EQ(values[i + 2], next.toMove() == p.toMove() ? negamax(next) : -negamax(next));
        i += 3;
    }
    EXPECT_EQ(engine.position(), p) << "neither command moves";
}

INSTANTIATE_TEST_SUITE_P(Positions, SolveAnswers,
                         testing::Values(RulesCase{"tumbrik", 3}, RulesCase{"tumbrik", 8},
                                         RulesCase{"tournament", 3}, RulesCase{"tournament", 8},
                                         RulesCase{"tournament", 21}));

std::string filled(char c, std::size_t n)
{
    return std::string(n, c);
}

// Every row a run of one player's stones: no move for either side.
const std::string FullBoard = filled('1', 40) + filled('2', 24);
// Player 1 has no move; player 2 has one, (2, 0), which ends the game.
const std::string FirstStuck = "21" + filled('.', 62);
// Stones no game can make: none in the middle, one pair on an edge.
const std::string Unreachable = "12" + filled('.', 62);
// The four stones of the start away from the middle of 12 x 12, on (2, 2) to
// (3, 3): 140 empty cells, far beyond any solve.
std::string vastBoard()
{
    std::string cells = filled('.', 144);
    // Cells are stored row by row, so (x, y) is at x + 12 * y: (2, 2) is index 26 and (3, 3) is
    // 39.
    cells[2 + 12 * 2] = cells[3 + 12 * 3] = '1';
    cells[3 + 12 * 2] = cells[2 + 12 * 3] = '2';
    return cells;
}
const std::string VastBoard = vastBoard();

// setup is a script of commands separated by line ends, and may be empty; line is the one command
// whose answer is compared in full.
struct BadInputCase {
    const char* name;
    std::string setup;
    std::string line;
    std::string answer;
};

void PrintTo(const BadInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadInput : public testing::TestWithParam<BadInputCase> {};

// Positions that no game reaches, or where nothing is left to solve: each gets
// its answer, never a hang or a crash, and the engine goes on.
TEST_P(BadInput, IsAnswered)
{
    EngineProtocol engine;
    setUp(engine, GetParam().setup);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.answer(GetParam().line), GetParam().answer);
    // Bounds the whole answer, also for the rows that set "time 1", so a search that ignores its
    // limit fails even if its text is right.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(engine.answer("clear_board"), Ok);
    // After clear_board player 1 is to move, so this refusal shows that the engine really began a
    // new game and still answers.
    EXPECT_EQ(engine.answer("solve 2"), refused("not the turn of player 2, player 1 is to move"));
}

// FirstStuck shows how the rules differ. With the default rules the game is over once player 1 is
// stuck; under tournament rules the turn passes to player 2, whose move to (2, 0) turns the stone
// on (1, 0). That leaves 3 stones to 0, and the expected 64 shows that the 61 empty cells go to
// the winner. On the vast board solve is refused when time runs out, while analyse still lists the
// moves, with "?" in place of each margin it lacks.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    testing::Values(
        BadInputCase{"FullBoard", "setboard 1 " + FullBoard, "solve 1", refused("game over")},
        BadInputCase{"FullBoardAnalyse", "setboard 2 " + FullBoard, "analyse 2",
                     refused("game over")},
        BadInputCase{"FullBoardTournament", "rules tournament\nsetboard 1 " + FullBoard, "solve 1",
                     refused("game over")},
        BadInputCase{"EmptyBoard", "setboard 1 " + filled('.', 64), "solve 1",
                     refused("game over")},
        BadInputCase{"OneColourOnly",
                     "rules tournament\nsetboard 2 " + filled('1', 10) + filled('.', 54), "solve 2",
                     refused("game over")},
        BadInputCase{"SideCannotMoveProgramsRule", "setboard 1 " + FirstStuck, "solve 1",
                     refused("game over")},
        BadInputCase{"SideCannotMoveTournament", "rules tournament\nsetboard 1 " + FirstStuck,
                     "solve 1", refused("not the turn of player 1, player 2 is to move")},
        BadInputCase{"OtherSideSolvesAfterThePass", "rules tournament\nsetboard 1 " + FirstStuck,
                     "solve 2", "= 2 0 64\n\n"},
        BadInputCase{"UnreachableBoard", "setboard 1 " + Unreachable, "analyse 1",
                     refused("game over")},
        BadInputCase{"UnreachableBoardTournament", "rules tournament\nsetboard 2 " + Unreachable,
                     "solve 1", "= 2 0 64\n\n"},
        BadInputCase{"VastBoardStopsAtTheTimeLimit",
                     "time 1\nrules tournament\nboardsize 12\nsetboard 1 " + VastBoard, "solve 1",
                     refused("not solved within the time limit")},
        BadInputCase{"VastBoardAnalyseSaysWhatItSolved",
                     "time 1\nrules tournament\nboardsize 12\nsetboard 1 " + VastBoard, "analyse 1",
                     "= 3 1 ? 4 2 ? 1 3 ? 2 4 ?\n\n"},
        BadInputCase{"NotToMove", "", "solve 2",
                     refused("not the turn of player 2, player 1 is to move")},
        BadInputCase{"BadPlayer", "", "analyse 3", refused("player must be 1 or 2")},
        BadInputCase{"SolveMissing", "", "solve", refused("usage: solve P")},
        BadInputCase{"RulesUnknown", "", "rules go",
                     refused("rules must be tumbrik or tournament")},
        BadInputCase{"RulesMissing", "", "rules", refused("usage: rules tumbrik|tournament")}),
    [](const testing::TestParamInfo<BadInputCase>& row) { return std::string(row.param.name); });

TEST(Rules, TakeEffectAtTheNextGameAndStay)
{
    EngineProtocol engine;
    setUp(engine, "rules tournament");
    // The game in progress keeps the rules it was begun with.
    EXPECT_EQ(engine.position().rules(), RuleSet::Tumbrik);
    setUp(engine, "clear_board");
    EXPECT_EQ(engine.position().rules(), RuleSet::Tournament);
    setUp(engine, "boardsize 10\nplay 1 6 4\nundo");
    // Taking back the only move must restore a position equal to a fresh start, with the rules
    // still in force after the change of board size.
    EXPECT_EQ(engine.position(), Position::start(10, RuleSet::Tournament));
    // setboard counts as a new game, so the rules named just before it apply at once. The string
    // has 44 + 2 + 8 + 2 + 44 = 100 cells for the 10 x 10 board, with the stones in its middle.
    setUp(engine, "rules tumbrik\nsetboard 1 " + filled('.', 44) + "12" + filled('.', 8) + "21" +
                      filled('.', 44));
    EXPECT_EQ(engine.position().rules(), RuleSet::Tumbrik);
}

// Whole games under tournament rules: the engine passes for a side without a
// move, as the rules core does, and plays on to where neither can move.
TEST(Rules, TournamentGamesPassAndEndWhereTheRulesCoreDoes)
{
    RandomRestore restore;
    unsigned passes = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        EngineProtocol engine;
        // clear_board has to follow rules, or the first game would still be played by the default
        // ones.
        setUp(engine, "rules tournament\nnodes 3000\nclear_board\nseed " + std::to_string(seed));
        Position p = Position::start(8, RuleSet::Tournament);
        while (!p.isOver()) {
            const unsigned side = raw(p.toMove());
            const std::string a =
                engine.answer("genmove " + std::to_string(side) + (side == 1 ? " 1" : " 5"));
            const std::vector<int> xy = numbers(a);
            // genmove must answer with a cell each time: the engine has already passed for a stuck
            // side, so a pass never shows up as an answer of its own.
            ASSERT_EQ(xy.size(), 2u) << a;
            p = p.play(Move::at(unsigned(xy[0]), unsigned(xy[1])));
            // The rules core passes only when told to, so the pass is made here before the
            // positions are compared. A finished game has no moves either and must not get a pass.
            if (!p.isOver() && !p.legalMoves(p.toMove()).any()) {
                p = p.play(Move::pass());
                ++passes;
            }
            ASSERT_EQ(engine.position(), p);
        }
        EXPECT_EQ(engine.answer("solve 1"), refused("game over"));
    }
    // At least one game must contain a pass, or the comparison above would prove nothing about
    // passing.
    EXPECT_GT(passes, 0u);
}

} // namespace
