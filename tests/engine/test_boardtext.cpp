// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/boardtext.h"
#include "engine/position/position.h"

namespace {
// Checks the text form of boards in both directions: a Position or a TGame written as rows of '.',
// '1' and '2', and such text read back into either. Good text is tested by round trips, from the
// start positions and from each position reached in random games; bad text by the exact message of
// the BoardTextError it raises. A cell value of 3 is still written, but the reader refuses it.
// Start8 is the board spelled out by hand, nine characters a row: eight cells and a line end.
const std::string Start8 = "........\n"
                           "........\n"
                           "........\n"
                           "...12...\n"
                           "...21...\n"
                           "........\n"
                           "........\n"
                           "........\n";

TEST(BoardText, StartOfEverySizeReadsAndWritesBack)
{
    // Only size 8 is held against a literal; sizes 10 and 12 below are checked by writing and
    // reading back alone.
    EXPECT_EQ(notation::writeBoard(Position::start(8)), Start8);
    EXPECT_EQ(notation::readPosition(Start8, 8, Player::First), Position::start(8));
    for (const unsigned size : {10u, 12u}) {
        const std::string text = notation::writeBoard(Position::start(size));
        EXPECT_EQ(notation::readPosition(text, size, Player::First), Position::start(size));
    }
}

// Positions of random games, both ways through the text and both forms of it.
TEST(BoardText, RandomPositionsComeBackAsTheyWere)
{
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing game comes
    // up again in the next run.
    std::mt19937 pick(4);
    for (const unsigned size : {8u, 10u, 12u}) {
        Position p = Position::start(size);
        while (!p.isOver()) {
            const BoardCells legal = p.legalMoves(p.toMove());
            // The remainder needs a count above zero, so this relies on isOver() being true
            // whenever the player to move has no legal cell.
            unsigned k = pick() % legal.count();
            // Counts k down to the chosen move: with k = 2 two moves are skipped and the third is
            // played.
            for (const Move m : legal)
                if (k-- == 0) {
                    p = p.play(m);
                    break;
                }
            const std::string lines = notation::writeBoard(p);
            // The second form of the text: the same rows run together without line ends.
            std::string word;
            for (const std::string& row : notation::rows(p))
                word += row;
            ASSERT_EQ(notation::readPosition(lines, size, p.toMove()), p) << lines;
            ASSERT_EQ(notation::readPosition(word, size, p.toMove()), p) << word;
            HeadlessView view;
            TGame game(view);
            notation::readGame(game, word, size, p.toMove());
            ASSERT_TRUE(p.matches(game)) << lines;
            ASSERT_EQ(notation::writeBoard(game), lines);
        }
    }
}

TEST(BoardText, ReadIntoAGameGivesItsMarksCountersAndPlayerToMove)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    // Leaves a move in the history, and the next two lines a busy flag and a result, so that the
    // checks below show readGame() clearing all three.
    game.MakeMove(4, 2);
    game.Busy = true;
    game.Result = raw(GameResult::Draw);
    notation::readGame(game, {"1.2.", "....", "..21", "...."}, Player::Second);
    EXPECT_EQ(game.BoardSize, 4);
    // Integer division: 201 / 4 is 50.
    EXPECT_EQ(game.CellSize, 201 / 4);
    EXPECT_EQ(game.CurrentPlayer, 2);
    EXPECT_EQ(game.StoneCount[1], 2);
    EXPECT_EQ(game.StoneCount[2], 2);
    EXPECT_TRUE(game.IsConsistent());
    EXPECT_TRUE(game.moves().empty()) << "the game starts from the text";
    EXPECT_EQ(game.Result, raw(GameResult::Open));
    EXPECT_FALSE(game.Busy);
    EXPECT_EQ(notation::rows(game), (std::vector<std::string>{"1.2.", "....", "..21", "...."}));
}

// One refused input: the text and size handed to readPosition(), and the whole message expected
// back. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct BadText {
    const char* name;
    std::string text;
    unsigned size;
    const char* message;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadText.
// Failures then show the case's name instead of the bytes of the struct.
void PrintTo(const BadText& c, std::ostream* os)
{
    *os << c.name;
}

class BadBoardText : public testing::TestWithParam<BadText> {};

TEST_P(BadBoardText, IsRefusedWithItsReason)
{
    const BadText& c = GetParam();
    try {
        // Reaching the next line means that nothing was thrown, which is recorded as a failure. An
        // exception of another type is not caught here and fails the test as well.
        notation::readPosition(c.text, c.size, Player::First);
        ADD_FAILURE() << "accepted";
    } catch (const notation::BoardTextError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Messages name a cell by column, then row, both from 0: the blank at index 32 is 4 * 8 + 0, hence
// "cell 0 4". ShortRow and CarriageReturns also have too few rows, yet the width of the row is
// what gets reported. SizeNine has the 81 cells that fit its size, so the size alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBoardText,
    testing::Values(BadText{"OneCellShort", std::string(63, '.'), 8,
                            "board of 8 x 8 needs 64 cells, not 63"},
                    BadText{"Empty", "", 8, "board of 8 x 8 needs 64 cells, not 0"},
                    BadText{"BoardOfAnotherSize", std::string(100, '.'), 8,
                            "board of 8 x 8 needs 64 cells, not 100"},
                    BadText{"Letter", std::string(9, '.') + "x" + std::string(54, '.'), 8,
                            "cell 1 1 is 'x', not '.', '1' or '2'"},
                    BadText{"OwnerThree", "3" + std::string(63, '.'), 8,
                            "cell 0 0 is '3', not '.', '1' or '2'"},
                    BadText{"Blank", std::string(32, '.') + " " + std::string(31, '.'), 8,
                            "cell 0 4 is ' ', not '.', '1' or '2'"},
                    BadText{"ControlByte", std::string(63, '.') + "\x01", 8,
                            "cell 7 7 is byte 1, not '.', '1' or '2'"},
                    BadText{"ShortRow", "........\n.......\n", 8, "row 1 has 7 cells, not 8"},
                    BadText{"SevenRows", Start8.substr(9), 8, "board has 7 rows, not 8"},
                    BadText{"CarriageReturns", "........\r\n", 8, "row 0 has 9 cells, not 8"},
                    BadText{"SizeNine", std::string(81, '.'), 9, "board size must be 8, 10 or 12"}),
    [](const testing::TestParamInfo<BadText>& row) { return std::string(row.param.name); });

TEST(BoardText, ALineEndAfterTheLastRowIsOptional)
{
    const std::string withoutLast = Start8.substr(0, Start8.size() - 1);
    EXPECT_EQ(notation::readPosition(withoutLast, 8, Player::First), Position::start(8));
    // The second line end closes a ninth, empty row.
    EXPECT_THROW(notation::readPosition(Start8 + "\n", 8, Player::First), notation::BoardTextError)
        << "an empty line is a row too";
}

TEST(BoardText, ADamagedBoardIsWrittenButNotRead)
{
    HeadlessView view;
    TGame game(view);
    setPosition(game, {"12..", "....", "....", "...."});
    // Written straight into the board, since 3 is an owner that the text reader would not let in.
    game.Board(3, 3) = 3;
    EXPECT_EQ(notation::rows(game).back(), "...3");
    EXPECT_THROW(notation::readGame(game, notation::rows(game), Player::First),
                 notation::BoardTextError);
}
} // namespace
