// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/protocol.h"
#include "engine/etumbrikbar.h"
#include "engine/levels.h"
#include "engine/position/position.h"
#include "randomrestore.h"

namespace {
// The answer of a command that has nothing to tell: the sign of success, a space and the blank
// line that ends every answer.
const std::string Ok = "= \n\n";

// A refusal differs from a success in its first character and ends with the same blank line.
std::string refused(const std::string& message)
{
    return "? " + message + "\n\n";
}

std::string board(const std::vector<std::string>& rows)
{
    // The rows start on a line of their own, so the first line of the answer is only the sign and
    // a space.
    std::string answer = "= ";
    for (const std::string& row : rows)
        answer += "\n" + row;
    return answer + "\n\n";
}

// The game's rows as showboard gives them.
std::string board(const Position& p)
{
    // Rows come first and columns second, so the cell (x, y) is rows[y][x].
    std::vector<std::string> rows(p.size(), std::string(p.size(), '.'));
    for (unsigned y = 0; y < p.size(); ++y)
        for (unsigned x = 0; x < p.size(); ++x)
            rows[y][x] = ".12"[raw(p.owner(x, y))];
    return board(rows);
}

// The shortest game on 8 x 8: after these eight moves player 2 has none.
const char* const ShortestGame = "play 1 4 2\nplay 2 5 2\nplay 1 6 2\nplay 2 6 1\n"
                                 "play 1 2 4\nplay 2 7 2\nplay 1 7 0\nplay 2 5 0\n";

// Runs each line of `script`, failing on any refused one.
void setUp(EngineProtocol& engine, const std::string& script)
{
    // An empty script runs no line, so cases without a setup can pass "".
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string a = engine.answer(line);
        // rfind from position 0 can match only at the very start, so this asks whether the answer
        // begins with the sign of success. A failure here leaves only this helper: the calling
        // test is marked as failed but goes on.
        ASSERT_EQ(a.rfind("= ", 0), 0u) << line << " -> " << a;
    }
}

struct AnswerCase {
    const char* name;
    std::string setup; // lines run first, each of them accepted
    // The only line whose answer is compared.
    std::string line;
    // The exact bytes expected. A blank line gets no answer at all, not even the empty success.
    std::string answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, OneLineGetsItsAnswer)
{
    // A new engine for each case, so no case sees the board, level or budget of another.
    EngineProtocol engine;
    setUp(engine, GetParam().setup);
    EXPECT_EQ(engine.answer(GetParam().line), GetParam().answer);
    // Holds for a refused quit too: with an extra word it must not end the program.
    EXPECT_FALSE(engine.quitRequested());
}

// Player 1 holds (3, 3) and (4, 4), player 2 holds (4, 3) and (3, 4), and player 1 moves first.
// The top row is y = 0.
const std::string Start8 = board({"........", "........", "........", "...12...", "...21...",
                                  "........", "........", "........"});
// The same four stones around the middle of the larger board, now on the cells 4 and 5 of each
// axis.
const std::string Start10 =
    board({"..........", "..........", "..........", "..........", "....12....", "....21....",
           "..........", "..........", "..........", ".........."});
// The start with the colours swapped: both sides can move, player 2 at (5, 3).
const std::string Cells8Open = "........"
                               "........"
                               "........"
                               "...21..."
                               "...12..."
                               "........"
                               "........"
                               "........";
// Player 1 has played (5, 3), which turned the stone of player 2 at (4, 3) between it and (3, 3).
const std::string AfterFirstMove = board({"........", "........", "........", "...111..",
                                          "...21...", "........", "........", "........"});
// Also the answer to negative numbers and to ones past 64 bits, such as 18446744073709551616. They
// are whole numbers out of range, unlike 'eight', which gets the other message.
const std::string BadSize = refused("board size must be 8, 10 or 12");
const std::string BadPlayer = refused("player must be 1 or 2");
const std::string BadLevel = refused("level must be 1 to 5");
// Both ends are allowed: 1000000000000 is accepted, while 0 and 1000000000001 are refused.
const std::string BadBudget = refused("node budget must be 1 to 1000000000000");

// A finished game is refused before the turn is looked at, so genmove 2 gets "game over" although
// player 1 would be next. Setboard reads the cells row by row: ten dots and then X put the bad
// cell at index 10, which on a width of 8 is x = 2, y = 1. Refusals quote input in printable form:
// a control byte becomes a question mark, a byte above 127 its hexadecimal escape, and of 300
// letters the first 24 are kept, then three dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    testing::Values(
        AnswerCase{"ShowboardAtStart", "", "showboard", Start8},
        AnswerCase{"ShowboardWithCrLf", "", "showboard\r", Start8},
        AnswerCase{"BlanksAroundCommand", "", " \t showboard  ", Start8},
        AnswerCase{"Boardsize10", "boardsize 10", "showboard", Start10},
        AnswerCase{"Boardsize12", "", "boardsize 12", Ok},
        AnswerCase{"Boardsize9", "", "boardsize 9", BadSize},
        AnswerCase{"Boardsize0", "", "boardsize 0", BadSize},
        AnswerCase{"BoardsizeNegative", "", "boardsize -8", BadSize},
        AnswerCase{"BoardsizePastUint64", "", "boardsize 18446744073709551616", BadSize},
        AnswerCase{"BoardsizeHuge", "", "boardsize 99999999999999999999999999999999", BadSize},
        AnswerCase{"BoardsizeWord", "", "boardsize eight", refused("not a whole number: 'eight'")},
        AnswerCase{"BoardsizeMissing", "", "boardsize", refused("usage: boardsize N")},
        AnswerCase{"BoardsizeExtra", "", "boardsize 8 8", refused("usage: boardsize N")},
        AnswerCase{"ClearBoardExtra", "", "clear_board 8", refused("usage: clear_board")},
        AnswerCase{"PlayLegal", "", "play 1 5 3", Ok},
        AnswerCase{"PlayOpponentsCellWhenNotTurn", "", "play 2 5 3", refused("illegal move")},
        AnswerCase{"PlayLegalForPButNotPsTurn", "play 1 5 3", "play 1 3 5",
                   refused("illegal move")},
        AnswerCase{"PlayNotLegal", "", "play 1 0 0", refused("illegal move")},
        AnswerCase{"PlayOnOwnStone", "", "play 1 3 3", refused("illegal move")},
        AnswerCase{"PlayOnOpponentsStone", "", "play 1 4 3", refused("illegal move")},
        AnswerCase{"PlayPlayer0", "", "play 0 5 3", BadPlayer},
        AnswerCase{"PlayPlayer3", "", "play 3 5 3", BadPlayer},
        AnswerCase{"PlayXOffBoard", "", "play 1 8 3", refused("cell outside the board: 0 to 7")},
        AnswerCase{"PlayYNegative", "", "play 1 5 -1", refused("cell outside the board: 0 to 7")},
        AnswerCase{"PlayMinusZero", "", "play 1 -0 3", refused("cell outside the board: 0 to 7")},
        AnswerCase{"PlayOffBoard12", "boardsize 12", "play 1 12 0",
                   refused("cell outside the board: 0 to 11")},
        AnswerCase{"PlayCornerOf12", "boardsize 12", "play 1 11 11", refused("illegal move")},
        AnswerCase{"PlayDecimal", "", "play 1 5.0 3", refused("not a whole number: '5.0'")},
        AnswerCase{"PlayPlusSign", "", "play 1 +5 3", refused("not a whole number: '+5'")},
        AnswerCase{"PlayLoneMinus", "", "play 1 - 3", refused("not a whole number: '-'")},
        AnswerCase{"PlayMissing", "", "play 1 5", refused("usage: play P X Y")},
        AnswerCase{"PlayExtra", "", "play 1 5 3 3", refused("usage: play P X Y")},
        AnswerCase{"PlayAfterEnd", ShortestGame, "play 2 0 0", refused("game over")},
        AnswerCase{"GenmoveAfterEnd", ShortestGame, "genmove 2", refused("game over")},
        AnswerCase{"GenmoveOfWinnerAfterEnd", ShortestGame, "genmove 1 1", refused("game over")},
        AnswerCase{"ClearBoardAfterEnd", ShortestGame, "clear_board", Ok},
        AnswerCase{"GenmoveNotPsTurn", "", "genmove 2",
                   refused("not the turn of player 2, player 1 is to move")},
        AnswerCase{"GenmoveLevel0", "", "genmove 1 0", BadLevel},
        AnswerCase{"GenmoveLevel6", "", "genmove 1 6", BadLevel},
        AnswerCase{"GenmoveLevelWord", "", "genmove 1 mistr",
                   refused("not a whole number: 'mistr'")},
        AnswerCase{"GenmovePlayer3", "", "genmove 3", BadPlayer},
        AnswerCase{"GenmoveMissing", "", "genmove", refused("usage: genmove P [LEVEL]")},
        AnswerCase{"GenmoveExtra", "", "genmove 1 5 5", refused("usage: genmove P [LEVEL]")},
        AnswerCase{"ShowboardExtra", "", "showboard 1", refused("usage: showboard")},
        AnswerCase{"UndoAtTheStart", "", "undo", refused("nothing to undo")},
        AnswerCase{"UndoAfterANewGame", "play 1 5 3\nclear_board", "undo",
                   refused("nothing to undo")},
        AnswerCase{"UndoPastTheFirstMove", "play 1 5 3\nundo", "undo", refused("nothing to undo")},
        AnswerCase{"UndoExtra", "", "undo 1", refused("usage: undo")},
        AnswerCase{"UndoOfPlay", "play 1 5 3\nundo", "showboard", Start8},
        AnswerCase{"UndoOfGenmove", "genmove 1 1\nundo", "showboard", Start8},
        AnswerCase{"PlayAgainAfterUndo", "play 1 5 3\nundo", "play 1 2 4", Ok},
        AnswerCase{"UndoReopensAFinishedGame", std::string(ShortestGame) + "undo", "play 2 5 0",
                   Ok},
        AnswerCase{"Setboard", "setboard 2 " + std::string(64, '.').replace(0, 3, "121"),
                   "showboard",
                   board({"121.....", "........", "........", "........", "........", "........",
                          "........", "........"})},
        AnswerCase{"SetboardGivesTheTurn", "setboard 2 " + Cells8Open, "genmove 1 1",
                   refused("not the turn of player 1, player 2 is to move")},
        AnswerCase{"SetboardThenPlay", "setboard 2 " + Cells8Open, "play 2 5 3", Ok},
        AnswerCase{"SetboardOfAFinishedGame", "setboard 1 " + std::string(63, '1') + "2",
                   "genmove 1", refused("game over")},
        AnswerCase{"SetboardHasNoUndo", "play 1 5 3\nsetboard 2 " + Cells8Open, "undo",
                   refused("nothing to undo")},
        AnswerCase{"SetboardOn10", "boardsize 10", "setboard 1 " + std::string(100, '.'), Ok},
        AnswerCase{"SetboardTooShort", "", "setboard 1 " + std::string(63, '.'),
                   refused("board of 8 x 8 needs 64 cells, not 63")},
        AnswerCase{"SetboardTooLong", "", "setboard 1 " + std::string(65, '.'),
                   refused("board of 8 x 8 needs 64 cells, not 65")},
        AnswerCase{"SetboardSizeOfAnotherBoard", "boardsize 12",
                   "setboard 1 " + std::string(64, '.'),
                   refused("board of 12 x 12 needs 144 cells, not 64")},
        AnswerCase{"SetboardWrongCharacter", "",
                   "setboard 1 " + std::string(10, '.') + "X" + std::string(53, '.'),
                   refused("cell 2 1 is 'X', not '.', '1' or '2'")},
        AnswerCase{"SetboardOwnerThree", "", "setboard 1 3" + std::string(63, '.'),
                   refused("cell 0 0 is '3', not '.', '1' or '2'")},
        AnswerCase{"SetboardPlayer0", "", "setboard 0 " + std::string(64, '.'), BadPlayer},
        AnswerCase{"SetboardPlayer3", "", "setboard 3 " + std::string(64, '.'), BadPlayer},
        AnswerCase{"SetboardPlayerWord", "", "setboard one " + std::string(64, '.'),
                   refused("not a whole number: 'one'")},
        AnswerCase{"SetboardMissing", "", "setboard 1", refused("usage: setboard P CELLS")},
        AnswerCase{"SetboardRowsAsWords", "",
                   "setboard 1 " + std::string(8, '.') + " " + std::string(56, '.'),
                   refused("usage: setboard P CELLS")},

        AnswerCase{"Nodes", "", "nodes 5000", Ok},
        AnswerCase{"NodesLargest", "", "nodes 1000000000000", Ok},
        AnswerCase{"NodesZero", "", "nodes 0", BadBudget},
        AnswerCase{"NodesPastLargest", "", "nodes 1000000000001", BadBudget},
        AnswerCase{"NodesNegative", "", "nodes -5", BadBudget},
        AnswerCase{"NodesMissing", "", "nodes", refused("usage: nodes K")},
        AnswerCase{"SeedZero", "", "seed 0", Ok},
        AnswerCase{"SeedLargest", "", "seed 18446744073709551615", Ok},
        AnswerCase{"SeedPastLargest", "", "seed 18446744073709551616",
                   refused("seed must be 0 to 18446744073709551615")},
        AnswerCase{"SeedWord", "", "seed one", refused("not a whole number: 'one'")},
        AnswerCase{"SeedMissing", "", "seed", refused("usage: seed S")},
        AnswerCase{"Time", "", "time 5", Ok}, AnswerCase{"TimeNone", "", "time 0", Ok},
        AnswerCase{"TimeLargest", "", "time 86400", Ok},
        AnswerCase{"TimePastLargest", "", "time 86401", refused("time must be 0 to 86400")},
        AnswerCase{"TimeNegative", "", "time -1", refused("time must be 0 to 86400")},
        AnswerCase{"TimeDecimal", "", "time 0.5", refused("not a whole number: '0.5'")},
        AnswerCase{"TimeMissing", "", "time", refused("usage: time S")},
        AnswerCase{"QuitExtra", "", "quit now", refused("usage: quit")},
        AnswerCase{"EmptyLine", "", "", ""}, AnswerCase{"BlankLine", "", " \t\r", ""},
        AnswerCase{"Unknown", "", "redo", refused("unknown command: 'redo'")},
        AnswerCase{"CommandsAreLowerCase", "", "SHOWBOARD",
                   refused("unknown command: 'SHOWBOARD'")},
        AnswerCase{"UnknownLongShortened", "", std::string(300, 'z'),
                   refused("unknown command: '" + std::string(24, 'z') + "...'")},
        AnswerCase{"ControlBytesNotEchoed", "", std::string("a\x01\x1b[2J", 6),
                   refused("unknown command: 'a??[2J'")},
        AnswerCase{"BytesAbove127Escaped", "", "z\xff\x80\xe8",
                   refused("unknown command: 'z\\xff\\x80\\xe8'")},
        AnswerCase{"Utf8Escaped", "", "tah\xc5\xaf", refused("unknown command: 'tah\\xc5\\xaf'")},
        AnswerCase{"EscapedArgument", "", "boardsize \xbd",
                   refused("not a whole number: '\\xbd'")}),
    [](const testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

// Checks that the cells are examined before the game is touched: the board, the turn and the moves
// to undo all survive a refusal.
TEST(Protocol, RefusedSetboardKeepsTheGame)
{
    EngineProtocol engine;
    setUp(engine, "play 1 5 3");
    // Only the three dots count as cells, not the player's number.
    EXPECT_EQ(engine.answer("setboard 1 ..."), refused("board of 8 x 8 needs 64 cells, not 3"));
    EXPECT_EQ(engine.answer("showboard"), AfterFirstMove);
    EXPECT_EQ(engine.answer("undo"), Ok) << "the move before it can still be taken back";
    EXPECT_EQ(engine.answer("showboard"), Start8);
}

// A game of the engine against itself taken back move by move: each undo
// shows the board before that move, the side to move of then included.
TEST(Protocol, UndoWalksBackThroughAWholeGame)
{
    RandomRestore restore;
    EngineProtocol engine;
    setUp(engine, "seed 5\nnodes 500\nboardsize 10");
    // Both lists begin with the state before the first move, so index k holds the state after k
    // moves.
    std::vector<std::string> boards{engine.answer("showboard")};
    // The position is kept beside the drawn board because the rows do not show whose turn it is.
    std::vector<Position> positions{engine.position()};
    while (!engine.position().isOver()) {
        const unsigned side = raw(engine.position().toMove());
        // The list has one entry before the first move, so the odd moves are played at level 2 and
        // the even ones at level 5. Undo is thus tried on moves of two different levels.
        const std::string a = engine.answer("genmove " + std::to_string(side) + " " +
                                            std::to_string(boards.size() % 2 ? 2 : 5));
        ASSERT_EQ(a.rfind("= ", 0), 0u) << a;
        boards.push_back(engine.answer("showboard"));
        positions.push_back(engine.position());
    }
    // More than 30 boards mean at least 30 moves. Without this check a game that broke off early
    // would leave the walk back with little to test.
    ASSERT_GT(boards.size(), 30u);
    // The index starts at the final board and is lowered before the body runs: with 31 boards the
    // first undo is compared with index 29 and the last with index 0. Testing before lowering
    // keeps the unsigned index from wrapping inside the body.
    for (std::size_t k = boards.size() - 1; k-- > 0;) {
        ASSERT_EQ(engine.answer("undo"), Ok) << k;
        EXPECT_EQ(engine.answer("showboard"), boards[k]) << k;
        EXPECT_EQ(engine.position(), positions[k]) << k;
    }
    // As many undos as moves have been made, so the history must now be empty.
    EXPECT_EQ(engine.answer("undo"), refused("nothing to undo"));
}

TEST(Protocol, QuitAnswersAndAsksToStop)
{
    EngineProtocol engine;
    // Quit is answered like any command and only sets a flag. Whoever feeds the engine its lines
    // has to look at it and stop.
    EXPECT_EQ(engine.answer("quit"), Ok);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Protocol, ClearBoardStartsAgainOnTheSameSize)
{
    EngineProtocol engine;
    // One move through play and one through genmove, so that both kinds have to be cleared away.
    setUp(engine, "boardsize 10\nplay 1 6 4\ngenmove 2 1");
    EXPECT_EQ(engine.answer("clear_board"), Ok);
    // Comparing with the start on 10 x 10 shows that the size was not reset to the 8 of a new
    // engine.
    EXPECT_EQ(engine.answer("showboard"), Start10);
    EXPECT_EQ(engine.answer("genmove 2"), refused("not the turn of player 2, player 1 is to move"));
}

TEST(Protocol, NodesSetsTheBudgetOfLaterMovesAcrossGames)
{
    EngineProtocol engine;
    EXPECT_EQ(engine.answer("nodes 1234"), Ok);
    // Changing the size and clearing the board both begin a new game, and neither may reset the
    // budget.
    setUp(engine, "boardsize 12\nclear_board");
    EXPECT_EQ(engine.searchNodes(), 1234u);
    EXPECT_EQ(engine.answer("nodes 0"), BadBudget);
    // A refused value leaves the last accepted one in force.
    EXPECT_EQ(engine.searchNodes(), 1234u);
}

// The same seed gives the same match, level 1's chance and level 5's tie
// breaks included; another seed another one.
TEST(Protocol, SeedMakesAMatchRepeatable)
{
    RandomRestore restore;
    // Builds a new engine for each match, so two matches share nothing but what the seed command
    // sets.
    const auto match = [](const std::string& seed) {
        EngineProtocol engine;
        // The budget is counted in nodes, which unlike seconds do not depend on how fast the
        // machine is.
        setUp(engine, "seed " + seed + "\nnodes 2000\nboardsize 10");
        std::string moves;
        // Stops at 30 moves or after the first refusal, which stays in the text. A question mark
        // can come only from a refusal, since a move's answer has just the sign and numbers.
        for (int i = 0; i < 30 && moves.find('?') == std::string::npos; ++i)
            moves += engine.answer(i % 2 ? "genmove 2 5" : "genmove 1 1");
        // The moves with an even index are player 1's at level 1, the others player 2's at level
        // 5. The answers joined together are the record that is compared.
        return moves;
    };
    EXPECT_EQ(match("7"), match("7"));
    EXPECT_NE(match("7"), match("8"));
}

// Plays the script in the engine and in a separate Position side by side, and compares the boards
// after each move.
TEST(Protocol, ShortestGameEndsWhenTheSideToMoveHasNoMove)
{
    EngineProtocol engine;
    // Follows the engine by the rules alone and takes nothing from it.
    Position p = Position::start(8);
    std::istringstream lines(ShortestGame);
    std::string line;
    while (std::getline(lines, line)) {
        // Checked before each line, so the game may not end before the eighth move.
        ASSERT_FALSE(p.isOver());
        ASSERT_EQ(engine.answer(line), Ok) << line;
        // Reads the digits at fixed places: in "play 1 4 2" index 7 is the 4 and index 9 the 2.
        // This works only while both coordinates have one digit, as on 8 x 8.
        p = p.play(Move::at(unsigned(line[7] - '0'), unsigned(line[9] - '0')));
        EXPECT_EQ(engine.answer("showboard"), board(p));
    }
    EXPECT_TRUE(p.isOver());
    // The players alternate, so after eight moves it is player 1's turn. It has no move, yet it
    // wins, holding eight stones against four.
    EXPECT_EQ(engine.position().result(), GameResult::FirstWins);
    // Asks for the side whose turn it is, so the refusal can come only from the end of the game
    // and not from the turn.
    EXPECT_EQ(engine.answer("genmove 1"), refused("game over"));
}

// An error inside the engine is an answer like any other, and the protocol
// goes on afterwards.
class EngineErrors : public testing::TestWithParam<unsigned> {};

// A view that fails as the engine does on a damaged board, once armed: every
// level sets the gauge's maximum before it chooses its move.
class FailingView : public ProtocolView {
public:
    // Called by the engine in the middle of genmove, so the exception passes through the engine's
    // own code before the protocol turns it into an answer.
    void SetGaugeMax(int max) override
    {
        // Thrown before the base class is called, so the gauge is left as it was.
        if (armed) throw ETumbrikBar("Internal error");
        ProtocolView::SetGaugeMax(max);
    }
    // Off at first, so nothing that happens while the engine is built can throw.
    bool armed = false;
};

TEST_P(EngineErrors, BecomeAnswers)
{
    auto view = std::make_unique<FailingView>();
    // Taken before the pointer is moved away. The view itself stays where it is in memory, so the
    // reference remains valid as long as the engine that now owns it.
    FailingView& failing = *view;
    EngineProtocol engine(std::move(view));
    failing.armed = true;
    // The exception's text follows a fixed prefix, and the call returns instead of throwing.
    EXPECT_EQ(engine.answer("genmove 1 " + std::to_string(GetParam())),
              refused("engine error: Internal error"));
    // A move recorded before the failure would make this undo succeed.
    EXPECT_EQ(engine.answer("undo"), refused("nothing to undo")) << "no move was filed";
    failing.armed = false;
    // Gives the engine a new game, from which the same level has to work again below.
    EXPECT_EQ(engine.answer("clear_board"), Ok);
    EXPECT_EQ(engine.answer("showboard"), Start8);
    // Only the start of the answer is checked, because any legal move will do.
    EXPECT_EQ(engine.answer("genmove 1 " + std::to_string(GetParam())).rfind("= ", 0), 0u);
}

// All five levels, since each chooses its move in its own way and has to pass the error on. The
// suffix makes the values unsigned, the parameter's type.
INSTANTIATE_TEST_SUITE_P(Levels, EngineErrors, testing::Values(1u, 2u, 3u, 4u, 5u));

// One game of the engine against itself, with its own level for each player.
struct GameCase {
    unsigned size;
    // The level of player 1, who begins; the next field is that of player 2.
    unsigned level1;
    unsigned level2;
};

// Makes a failure name the game, for example "8x8 levels 5-1".
void PrintTo(const GameCase& c, std::ostream* os)
{
    *os << c.size << "x" << c.size << " levels " << c.level1 << "-" << c.level2;
}

class WholeGame : public testing::TestWithParam<GameCase> {};

// Each genmove answer names a legal move of the game as the rules core plays
// it, the board then shows that position, and the game ends where the rules
// say it does.
TEST_P(WholeGame, MovesMatchTheRulesCore)
{
    RandomRestore restore;
    // Gives each case its own fixed seed, so a failing game can be played again: size 8 with
    // levels 5 and 1 gives 851, size 12 with levels 5 and 4 gives 1254.
    Rng::Global().Seed(GetParam().size * 100 + GetParam().level1 * 10 + GetParam().level2);
    EngineProtocol engine;
    // The small node budget keeps a whole game short, as every move is searched.
    setUp(engine, "nodes 2000\nboardsize " + std::to_string(GetParam().size));
    // The second record of the game, moved on only by the answers parsed below.
    Position p = Position::start(GetParam().size);
    while (!p.isOver()) {
        // Taken from the separate record and not from the engine. If the two disagreed about the
        // turn, genmove would be refused and the parsing below would fail.
        const unsigned side = raw(p.toMove());
        const unsigned level = side == 1 ? GetParam().level1 : GetParam().level2;
        const std::string a =
            engine.answer("genmove " + std::to_string(side) + " " + std::to_string(level));
        std::istringstream fields(a);
        std::string equals;
        unsigned x = 99, y = 99;
        // Reading by blanks splits "= 5 3" into the sign and two numbers. A refusal has words
        // where the numbers should be and stops the test here, with its text in the message.
        ASSERT_TRUE(fields >> equals >> x >> y) << a;
        ASSERT_EQ(equals, "=");
        // Has to come before play, which is given the move as legal.
        ASSERT_TRUE(p.legalMoves(p.toMove()).contains(Move::at(x, y))) << x << " " << y;
        p = p.play(Move::at(x, y));
        // Catches a wrong turning of stones at the move that caused it, not only at the end of the
        // game.
        ASSERT_EQ(engine.answer("showboard"), board(p));
    }
    // Compares the full positions, the turn included, which the boards above leave out.
    EXPECT_EQ(engine.position(), p);
    // Asked for the side to move, so a wrong turn cannot be the reason for the refusal.
    EXPECT_EQ(engine.answer("genmove " + std::to_string(raw(p.toMove()))), refused("game over"));
}

// The four games cover each board size and each level at least once, with different levels facing
// each other.
INSTANTIATE_TEST_SUITE_P(Games, WholeGame,
                         testing::Values(GameCase{8, 5, 1}, GameCase{8, 4, 5}, GameCase{10, 2, 3},
                                         GameCase{12, 5, 4}));

// A person's moves through play, the engine's through genmove, on one board.
TEST(Protocol, PlayAndGenmoveTakeTurns)
{
    EngineProtocol engine;
    // No seed is set, so the checks below name no particular move and have to hold for any course
    // of the game.
    setUp(engine, "nodes 2000");
    Position p = Position::start(8);
    while (!p.isOver()) {
        if (p.toMove() == Player::First) {
            // The first legal move is enough. There is one, because a game that is not over has a
            // move for the side to move.
            const Move m = *p.legalMoves(Player::First).begin();
            ASSERT_EQ(
                engine.answer("play 1 " + std::to_string(m.x()) + " " + std::to_string(m.y())), Ok);
            p = p.play(m);
        } else {
            // Without a level in the command, so this also plays a whole game at the level the
            // engine uses when none is named.
            std::istringstream fields(engine.answer("genmove 2"));
            std::string equals;
            unsigned x = 99, y = 99;
            ASSERT_TRUE(fields >> equals >> x >> y);
            p = p.play(Move::at(x, y));
        }
        // Compared after the moves of both kinds, so play and genmove are shown to change one and
        // the same game.
        ASSERT_EQ(engine.answer("showboard"), board(p));
    }
}
} // namespace
