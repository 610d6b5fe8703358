// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "boardfixture.h"

namespace {
// Checks how mouse clicks, passes and key turns hand the game from one player to the other,
// without a real window. Each test gets a fresh HeadlessView and a TGame built on it, so view has
// to be declared before game. The tests call start() first, then feed input and read the stone
// counts, CurrentPlayer, Busy and Result. Busy is the lock they watch: it is false between turns
// and stays true after a finished game or an error, until NewGame.
struct TurnsTest : testing::Test {
    HeadlessView view;
    TGame game{view};

    // The choices are ticked before Init, so that it finds them already in the view.
    void start(MenuItem type, MenuItem first = MenuItem::ClStart)
    {
        view.SetChecked(type, true);
        view.SetChecked(first, true);
        game.Init();
    }
    // Press and release at the centre of cell (x, y).
    void click(int x, int y)
    {
        // With cells of 25 pixels, cell (2, 4) is hit at x = 2 * 25 + 12 = 62 and y = 4 * 25 + 12
        // = 112.
        const int c = game.CellSize;
        game.MouseDownAt(x * c + c / 2, y * c + c / 2);
        game.MouseUpAt(x * c + c / 2, y * c + c / 2);
    }
    unsigned stones() const { return game.StoneCount[1] + game.StoneCount[2]; }
};

TEST_F(TurnsTest, PersonClickOnUnmarkedCellChangesNothing)
{
    start(MenuItem::clvspc);
    click(0, 0);
    EXPECT_EQ(stones(), 4u);
    EXPECT_FALSE(game.Busy);
    EXPECT_EQ(game.CurrentPlayer, 1);
}

TEST_F(TurnsTest, PersonMovesThenAnyClickMovesTheComputer)
{
    start(MenuItem::clvspc);
    click(2, 4);
    EXPECT_EQ(stones(), 5u);
    EXPECT_EQ(game.CurrentPlayer, 2);
    // Cell (0, 0) is no legal move here; the click only sets the computer going.
    click(0, 0);
    EXPECT_EQ(stones(), 6u);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_FALSE(game.Busy);
}

TEST_F(TurnsTest, ComputerStartsOnTheFirstClick)
{
    start(MenuItem::clvspc, MenuItem::PcStart);
    ASSERT_EQ(game.HumanPlayer, 2);
    click(7, 7);
    // Two stones at the start, one placed and one turned make four.
    EXPECT_EQ(game.StoneCount[1], 4);
    EXPECT_EQ(game.CurrentPlayer, 2);
}

TEST_F(TurnsTest, PressAndReleaseInDifferentCellsDoNothing)
{
    start(MenuItem::clvscl);
    // Player 1 may play at (2, 4), so only the release in column 3 keeps the move from being made.
    game.MouseDownAt(2 * 25 + 12, 4 * 25 + 12);
    game.MouseUpAt(3 * 25 + 12, 4 * 25 + 12);
    EXPECT_EQ(stones(), 4u);
}

TEST_F(TurnsTest, ReleaseJustLeftOfTheImageCountsForColumnZero)
{
    start(MenuItem::clvscl);
    setPosition(game, {"........", "2.......", "1.......", "........", "........", "........",
                       "........", "........"});
    game.GameType = 0;
    game.MouseDownAt(3, 12);
    // Integer division truncates towards zero: -20 / 25 is 0, the same column as 3 / 25.
    game.MouseUpAt(-20, 12);
    EXPECT_EQ(ownerOf(game.Board(0, 0)), 1);
}

TEST_F(TurnsTest, StripBeyondTheLastCellNeverPlays)
{
    start(MenuItem::clvscl);
    setPosition(game, {"........", "........", "........", "...12...", "...21...", "........",
                       "........", "........"});
    game.Board(8, 3) = markOf(1); // a leftover of a larger board
    // 200 / 25 is 8, one past the last column, and 80 / 25 is 3: the point lies on the cell marked
    // above.
    game.MouseDownAt(200, 3 * 25 + 5);
    game.MouseUpAt(200, 3 * 25 + 5);
    EXPECT_EQ(stones(), 4u);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_FALSE(game.Busy);
}

TEST_F(TurnsTest, StripBeyondTheLastCellStillStartsTheComputer)
{
    start(MenuItem::pcvspc);
    game.MouseDownAt(200, 200);
    game.MouseUpAt(200, 200);
    EXPECT_EQ(stones(), 5u);
}

TEST_F(TurnsTest, RightClickPassesOnlyAPerson)
{
    start(MenuItem::clvscl);
    const long long draws = view.draws;
    game.PassTurn();
    EXPECT_EQ(game.CurrentPlayer, 2);
    EXPECT_EQ(view.draws, draws + 1);

    view.SetChecked(MenuItem::pcvspc, true);
    game.NewGame();
    game.PassTurn();
    EXPECT_EQ(game.CurrentPlayer, 1) << "the computer is never passed";
    // One draw for the first pass, four for setting up the new game and one for the refused pass.
    EXPECT_EQ(view.draws, draws + 1 + 4 + 1) << "but the board is redrawn";
}

TEST_F(TurnsTest, PassDuringTheComputersTurnDoesNothing)
{
    start(MenuItem::clvspc, MenuItem::PcStart);
    game.PassTurn();
    EXPECT_EQ(game.CurrentPlayer, 1);
}

TEST_F(TurnsTest, KeyTurnMakesOneComputerMoveEach)
{
    start(MenuItem::pcvspc);
    game.PlayTurn(0, 0);
    game.PlayTurn(0, 0);
    EXPECT_EQ(stones(), 6u);
}

TEST_F(TurnsTest, GameOverLocksInputUntilNewGame)
{
    start(MenuItem::clvscl);
    // Player 1 at (2,0) leaves player 2 without a move: the game ends at once.
    setPosition(game, {"12......", "........", "........", "........", "........", "........",
                       "........", "........"});
    game.GameType = 0;
    // The move turns the stone at (1, 0), which leaves three stones, all of player 1.
    click(2, 0);
    EXPECT_EQ(game.Result, 1);
    EXPECT_TRUE(game.Busy);
    game.PlayTurn(3, 3);
    click(3, 3);
    EXPECT_EQ(stones(), 3u);

    // Set to 2 so that the return to player 1 is seen to come from NewGame.
    game.CurrentPlayer = 2;
    game.NewGame();
    EXPECT_FALSE(game.Busy);
    EXPECT_EQ(game.Result, 0);
    EXPECT_EQ(game.CurrentPlayer, 1);
    click(2, 4);
    EXPECT_EQ(stones(), 5u);
}

TEST_F(TurnsTest, ErrorDuringATurnKeepsTheLock)
{
    start(MenuItem::clvscl);
    game.Board(5, 2) = 3; // seen from the cell beyond it once player 1 plays at (4, 2)
    EXPECT_THROW(click(4, 2), ETumbrikBar);
    EXPECT_TRUE(game.Busy);
    game.NewGame();
    EXPECT_FALSE(game.Busy);
}
} // namespace
