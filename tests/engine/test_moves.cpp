// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "boardfixture.h"
#include "randomrestore.h"

namespace {
// One board size of the start test: the menu item that selects it, the cells per side, and the
// cell size the game must then report. A further size needs its own row in the suite below, with
// all three values.
struct StartCase {
    MenuItem size;
    unsigned boardSize;
    unsigned cellSize;
};

class StartPosition : public testing::TestWithParam<StartCase> {};

TEST_P(StartPosition, FourStonesAndFourMarksEach)
{
    HeadlessView view;
    // The size has to be checked before Init, because Init sets up the first game from the menus
    // as they stand at that moment.
    view.SetChecked(GetParam().size, true);
    TGame game(view);
    game.Init();
    // The four stones lie on h - 1 and h in both axes. On 8 x 8, h is 4 and they take 3 and 4; on
    // 12 x 12, h is 6 and they take 5 and 6.
    const unsigned h = GetParam().boardSize / 2;
    EXPECT_EQ(game.BoardSize, GetParam().boardSize);
    EXPECT_EQ(game.CellSize, GetParam().cellSize);
    EXPECT_EQ(game.Board(h - 1, h - 1), 1);
    EXPECT_EQ(game.Board(h, h), 1);
    EXPECT_EQ(game.Board(h, h - 1), 2);
    EXPECT_EQ(game.Board(h - 1, h), 2);
    // The marks reach one cell beyond the stones on each side, so four coordinates describe them
    // on every size. For h = 4 they are 2, 3, 4 and 5, which turns the first list into (4, 2), (5,
    // 3), (2, 4), (3, 5). Both lists run by rising y.
    const int a = int(h) - 2, b = int(h) - 1, c = int(h), d = int(h) + 1;
    EXPECT_EQ(marked(game, 1), (Cells{{c, a}, {d, b}, {a, c}, {b, d}}));
    EXPECT_EQ(marked(game, 2), (Cells{{b, a}, {a, b}, {d, c}, {c, d}}));
    EXPECT_EQ(game.StoneCount[1], 2);
    EXPECT_EQ(game.StoneCount[2], 2);
    EXPECT_EQ(game.LegalCount[1], 4);
    EXPECT_EQ(game.LegalCount[2], 4);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_EQ(game.Result, 0);
    EXPECT_FALSE(game.Busy);
    EXPECT_TRUE(game.IsConsistent());
}

INSTANTIATE_TEST_SUITE_P(AllSizes, StartPosition,
                         testing::Values(StartCase{MenuItem::N8x8, 8, 25},
                                         StartCase{MenuItem::N10x10, 10, 20},
                                         StartCase{MenuItem::N12x12, 12, 16}));

TEST(StartPosition, EightByEightMarksAsListed)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    EXPECT_EQ(marked(game, 1), (Cells{{4, 2}, {5, 3}, {2, 4}, {3, 5}}));
    EXPECT_EQ(marked(game, 2), (Cells{{3, 2}, {2, 3}, {5, 4}, {4, 5}}));
}

// A whole game on 12 x 12 leaves stones and marks all over the board. Starting a smaller game on
// the same object must wipe them, so each of the 64 cells is compared with a game object that has
// never played anything else.
TEST(StartPosition, SmallBoardAfterLargeGameIsFresh)
{
    HeadlessView view;
    view.SetChecked(MenuItem::N12x12, true);
    view.SetChecked(MenuItem::pcvspc, true);
    TGame game(view);
    game.Init();
    // Result stays 0 while the game runs, and the loop relies on CheckEnd to set it after each
    // move.
    while (game.Result == 0) {
        game.ComputerMove();
        game.CheckEnd();
    }
    view.SetChecked(MenuItem::N8x8, true);
    game.NewGame();
    HeadlessView freshView;
    // The game type matches the one in the first view, so the two objects differ in their history
    // and not in their settings.
    freshView.SetChecked(MenuItem::pcvspc, true);
    TGame fresh(freshView);
    fresh.Init();
    for (unsigned x = 0; x < 8; ++x)
        for (unsigned y = 0; y < 8; ++y)
            EXPECT_EQ(game.Board(x, y), fresh.Board(x, y)) << x << "," << y;
    EXPECT_EQ(game.LegalCount[1], 4);
    EXPECT_EQ(game.LegalCount[2], 4);
    EXPECT_EQ(game.StoneCount[1], 2);
    EXPECT_EQ(game.StoneCount[2], 2);
}

struct StepCase {
    int x, y;
    // Index into Directions. With y growing downwards the numbers run clockwise from 0, right,
    // through 2, down, and 4, left, to 6, up. From the corner (0, 0) just 0, 1 and 2 stay on the
    // board, and from (7, 7) just 4, 5 and 6.
    unsigned d;
    bool ok;
};

class StepAtEdges : public testing::TestWithParam<StepCase> {};

TEST_P(StepAtEdges, StaysOnTheBoard)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    const StepCase c = GetParam();
    // Step moves the coordinates it is given, so it works on copies and c keeps the origin for the
    // comparison. The type is unsigned: a step left from 0 must be refused, since stored in eight
    // bits it would become 255.
    auto x = static_cast<std::uint8_t>(c.x);
    auto y = static_cast<std::uint8_t>(c.y);
    ASSERT_EQ(game.Step(x, y, c.d), c.ok);
    if (c.ok) {
        EXPECT_EQ(x, c.x + Directions[c.d].dx);
        EXPECT_EQ(y, c.y + Directions[c.d].dy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EightByEight, StepAtEdges,
    testing::Values(StepCase{0, 5, 4, false}, StepCase{7, 5, 0, false}, StepCase{0, 0, 3, false},
                    StepCase{0, 0, 4, false}, StepCase{0, 0, 5, false}, StepCase{0, 0, 6, false},
                    StepCase{0, 0, 7, false}, StepCase{7, 7, 0, false}, StepCase{7, 7, 1, false},
                    StepCase{7, 7, 2, false}, StepCase{7, 7, 3, false}, StepCase{7, 7, 7, false},
                    StepCase{3, 3, 0, true}, StepCase{3, 3, 1, true}, StepCase{3, 3, 2, true},
                    StepCase{3, 3, 3, true}, StepCase{3, 3, 4, true}, StepCase{3, 3, 5, true},
                    StepCase{3, 3, 6, true}, StepCase{3, 3, 7, true}));

// Rays to the right from (0, 0) for player 1.
struct RayCase {
    // The top row of an otherwise empty 8 x 8 board. Its first cell stays empty in each case,
    // because that is where player 1 would place the stone.
    const char* row;
    bool captures;
    unsigned flips;
};

class RightwardRay : public testing::TestWithParam<RayCase> {};

TEST_P(RightwardRay, ScanRayAndCountFlipsRayAgree)
{
    HeadlessView view;
    TGame game(view);
    std::vector<std::string> rows(8, "........");
    rows[0] = GetParam().row;
    setPosition(game, rows);
    // The two methods take their last arguments in opposite order: ScanRay wants direction, then
    // player, while CountFlipsRay wants player, then direction. Here both look right, direction 0,
    // for player 1. They must agree that a run counts only when an own stone closes it: ".2222221"
    // gives 6, ".2222222" gives 0.
    EXPECT_EQ(game.ScanRay(0, 0, 0, 1), GetParam().captures);
    EXPECT_EQ(game.CountFlipsRay(0, 0, 1, 0), GetParam().flips);
}

INSTANTIATE_TEST_SUITE_P(Cases, RightwardRay,
                         testing::Values(RayCase{".1......", false, 0},   // own stone next to it
                                         RayCase{".2222222", false, 0},   // to the edge
                                         RayCase{".22.1...", false, 0},   // ends on empty
                                         RayCase{".21.....", true, 1},    // one closed
                                         RayCase{".2222221", true, 6},    // closed at the edge
                                         RayCase{"........", false, 0})); // nothing

TEST(MakeMove, FirstMoveOfTheGame)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    // The stone at (2, 4) encloses (3, 4) against player 1's stone at (4, 4). One stone is placed
    // and one turned, so the counts go from 2 and 2 to 2 + 1 + 1 = 4 and 2 - 1 = 1.
    game.MakeMove(2, 4);
    EXPECT_EQ(game.Board(3, 4), 1);
    EXPECT_EQ(game.StoneCount[1], 4);
    EXPECT_EQ(game.StoneCount[2], 1);
    EXPECT_EQ(game.CurrentPlayer, 2);
    EXPECT_TRUE(game.IsConsistent());
}

// Player 1 plays at (3, 3): captures to the right (2 stones), down (1) and up-left (2).
const std::vector<std::string> ThreeDirections = {
    "1.......", //
    ".2......", //
    "..2.....", //
    "...221..", //
    "...2....", //
    "...1....", //
    "........", //
    "........", //
};

TEST(MakeMove, TurnsDirectionByDirectionNearestFirst)
{
    LoggingView view;
    TGame game(view);
    std::vector<std::string> rows = ThreeDirections;
    // The move needs an empty cell, so the stone in the middle of the pattern is taken out first.
    // That leaves (4, 3) to the right, (3, 4) below, and (2, 2) and (1, 1) up-left, each run
    // closed by a stone of player 1.
    rows[3][3] = '.';
    setPosition(game, rows);
    game.MakeMove(3, 3);

    // Each drawing after the first shows one more turned stone, in the
    // order of Directions (right, down, up-left), nearest first.
    const Cells expected = {{4, 3}, {3, 4}, {2, 2}, {1, 1}};
    // Six drawings: one for the placed stone, one for each of the four turned stones and one at
    // the end. The exact number also requires that setPosition itself draws nothing. Drawing i + 1
    // is the first to show stone i turned, which is why the loop compares neighbouring drawings.
    ASSERT_EQ(view.drawn.size(), 1 + expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [x, y] = expected[i];
        EXPECT_EQ(view.drawn[i][y][x], '2') << "before step " << i;
        EXPECT_EQ(view.drawn[i + 1][y][x], '1') << "at step " << i;
    }
    // Player 1 starts with the three closing stones, gains the four turned ones and adds the one
    // just placed, 8 in all; player 2 loses all four.
    EXPECT_EQ(game.StoneCount[1], 3 + 4 + 1);
    EXPECT_EQ(game.StoneCount[2], 4 - 4);
    EXPECT_TRUE(game.IsConsistent());

    // Set stone: sound, draw, wait; every turned stone: sound, draw, wait; last a draw.
    std::vector<std::string> calls;
    for (int i = 0; i < 5; ++i)
        calls.insert(calls.end(), {"sound", "draw", "wait"});
    calls.push_back("draw");
    EXPECT_EQ(view.log, calls);
}

// The game files each move it makes: who, where, and the stones it turned;
// every drawing of the move already knows it.
TEST(MakeMove, FilesItsMoveBeforeTheFirstDrawing)
{
    struct MoveView : HeadlessView {
        std::vector<std::size_t> movesAtDraw;
        void Draw(const TGame& game) override { movesAtDraw.push_back(game.moves().size()); }
    } view;
    TGame game(view);
    std::vector<std::string> rows = ThreeDirections;
    rows[3][3] = '.';
    setPosition(game, rows);
    ASSERT_TRUE(game.moves().empty());
    ASSERT_EQ(game.lastMove(), nullptr);
    game.MakeMove(3, 3);
    ASSERT_EQ(game.moves().size(), 1u);
    const GameMove& m = *game.lastMove();
    EXPECT_EQ(m.player, Player::First);
    EXPECT_EQ(m.move, Move::at(3, 3));
    EXPECT_EQ(m.turned.count(), 4u);
    for (const auto& [x, y] : Cells{{4, 3}, {3, 4}, {2, 2}, {1, 1}})
        EXPECT_TRUE(m.turned.contains(Move::at(unsigned(x), unsigned(y)))) << x << "," << y;
    // Six drawings, each finding exactly one filed move. A 0 in the first place would mean that
    // the move was filed only after the placed stone had been shown.
    EXPECT_EQ(view.movesAtDraw, std::vector<std::size_t>(6, 1));
}

TEST(MakeMove, PassesAreMovesAndANewGameEmptiesTheList)
{
    HeadlessView view;
    view.SetChecked(MenuItem::clvscl, true);
    TGame game(view);
    game.Init();
    game.MakeMove(4, 2);
    // Player 2 still has legal replies here, yet the pass is accepted and filed: in a game between
    // two persons PassTurn does not depend on the mover being stuck.
    game.PassTurn();
    ASSERT_EQ(game.moves().size(), 2u);
    EXPECT_EQ(game.moves()[0].player, Player::First);
    EXPECT_EQ(game.moves()[1].player, Player::Second);
    EXPECT_TRUE(game.lastMove()->move.isPass());
    EXPECT_FALSE(game.lastMove()->turned.any());
    EXPECT_EQ(game.CurrentPlayer, 1);
    // The computer's pass, when it has no legal cell, is filed too.
    setPosition(game, {"111.", "111.", "....", "...."});
    // Player 1 is the side to move in this position, so its level is set by hand before the
    // computer plays for it.
    game.Skill[1] = 2;
    game.ComputerMove();
    ASSERT_EQ(game.moves().size(), 1u);
    EXPECT_EQ(game.lastMove()->player, Player::First);
    EXPECT_TRUE(game.lastMove()->move.isPass());
    // A pass that a person may not make is none.
    game.GameType = raw(GameKind::ComputerVsComputer);
    game.PassTurn();
    EXPECT_EQ(game.moves().size(), 1u);
    game.NewGame();
    EXPECT_TRUE(game.moves().empty());
}

TEST(MakeMove, TurnedStoneIsDrawnBeforeItsCountersChange)
{
    // The drawing of a turned stone comes before the counters move: a view
    // that reads them at that moment sees the state before the stone.
    struct CountingView : HeadlessView {
        std::vector<int> countsAtDraw;
        void Draw(const TGame& g) override { countsAtDraw.push_back(g.StoneCount[1]); }
    } view;
    TGame game(view);
    setPosition(game,
                {"12.....", ".......", ".......", ".......", ".......", ".......", "......."});
    game.MakeMove(2, 0);
    // Player 1 begins with one stone. The placed stone is already counted at its own drawing,
    // hence 2; the turned stone is on the board but not yet counted at the second, hence 2 again;
    // the last drawing sees 3.
    EXPECT_EQ(view.countsAtDraw, (std::vector<int>{2, 2, 3}));
}

TEST(MakeMove, LongLineChangesTheCellBeyondItsFarEnd)
{
    HeadlessView view;
    TGame game(view);
    setPosition(game, {
                          "........", //
                          "........", //
                          "........", //
                          ".11112..", //
                          "........", //
                          "........", //
                          "........", //
                          "........", //
                      });
    // From (0, 3) player 2 would enclose the four stones at x = 1 to 4 against its own stone at x
    // = 5. The mark therefore hangs on a stone five cells away, and refreshing just the neighbours
    // of a changed cell would leave it stale.
    ASSERT_TRUE(game.Board(0, 3) & markOf(2)) << "player 2 closes the line from the left";
    // Player 1 turns the stone at the line's far end; player 2 can no longer close it.
    game.MakeMove(6, 3);
    EXPECT_FALSE(game.Board(0, 3) & markOf(2));
    EXPECT_TRUE(game.IsConsistent());
}

class RandomGames : public testing::TestWithParam<MenuItem> {};

TEST_P(RandomGames, MarksAndCountersStayExactAfterEveryStone)
{
    struct CheckingView : HeadlessView {
        int failures = 0;
        // The check sits in the wait and not in Draw, because a turned stone is drawn before its
        // counters change. By the time of the wait, board, marks and counters must agree again,
        // even halfway through a move.
        void WaitStoneSound(const TGame& g) override { failures += !g.IsConsistent(); }
    } view;
    view.SetChecked(GetParam(), true);
    view.SetChecked(MenuItem::pcvspc, true);
    RandomRestore restore;
    // A fixed seed makes the random choices repeat, so a failure comes back on the next run.
    Rng::Global().Seed(20261218);
    TGame game(view);
    game.Init();
    for (int g = 0; g < 30; ++g) {
        game.NewGame();
        // NewGame sets the levels from the menus, so they are overridden after it. Player 1 goes
        // through 1, 2, 3, 4 and back to 1: g = 3 gives 4 and g = 4 gives 1.
        game.Skill[1] = static_cast<std::uint8_t>(1 + g % 4);
        game.Skill[2] = 1;
        while (game.Result == 0) {
            game.ComputerMove();
            ASSERT_TRUE(game.IsConsistent());
            game.CheckEnd();
        }
    }
    EXPECT_EQ(view.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, RandomGames,
                         testing::Values(MenuItem::N8x8, MenuItem::N10x10, MenuItem::N12x12));

TEST(ImpossibleCells, RaiseInternalError)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    // No stone has owner 3. The scan starts at (1, 3) and looks right, so this is the first cell
    // it meets. The error is caught by hand because its text is checked as well as its type.
    game.Board(2, 3) = 3;
    try {
        game.ScanRay(1, 3, 0, 1);
        FAIL() << "no error";
    } catch (const ETumbrikBar& e) {
        EXPECT_STREQ(e.what(), "Internal error");
    }
    game.Board(0, 0) = 16; // mark number 4
    EXPECT_THROW(game.ClearCell(0, 0), ETumbrikBar);
    EXPECT_EQ(game.Board(0, 0), 16) << "the cell stays as it was";
}

TEST(ImpossibleCells, FlipRayWithoutAClosingStoneRaises)
{
    // Turning a run that no stone of the mover closes is not a capture, whether
    // the run ends at the edge or on an empty cell.
    for (const char* row : {"12222222", "1222...."}) {
        HeadlessView view;
        TGame game(view);
        std::vector<std::string> rows(8, "........");
        rows[0] = row;
        setPosition(game, rows);
        // ScanRay and CountFlipsRay answer such a run with false and 0, but FlipRay raises. A
        // caller must know that the ray captures before turning it.
        EXPECT_THROW(game.FlipRay(0, 0, 0), ETumbrikBar) << row;
    }
}

TEST(ImpossibleCells, EmptyingAStonesCellRaises)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    // All four calls aim at occupied cells and must fail before they write anything; the owners,
    // counts and consistency are checked afterwards.
    EXPECT_THROW(game.PutStone(3, 3, 2), ETumbrikBar);
    EXPECT_THROW(game.MakeMove(4, 3), ETumbrikBar);
    EXPECT_THROW(game.ClearCell(3, 3), ETumbrikBar);
    EXPECT_THROW(game.RefreshCell(4, 3), ETumbrikBar);
    EXPECT_EQ(game.Board(3, 3), 1);
    EXPECT_EQ(game.Board(4, 3), 2);
    EXPECT_EQ(game.StoneCount[1], 2);
    EXPECT_EQ(game.StoneCount[2], 2);
    EXPECT_TRUE(game.IsConsistent());
}

TEST(ImpossibleCells, MoveIntoCorruptedCellRaisesAndNewGameRecovers)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    // An impossible owner right below the cell where the stone goes: the marks
    // around the new stone cannot be recomputed.
    game.Board(5, 3) = 3;
    // The overwritten cell (5, 3) was one of player 1's four marked cells, so the board and
    // LegalCount no longer match either. NewGame has to rebuild both rather than adjust what it
    // finds, which the count of 4 confirms.
    EXPECT_THROW(game.MakeMove(5, 2), ETumbrikBar);
    game.NewGame();
    EXPECT_TRUE(game.IsConsistent());
    EXPECT_EQ(game.LegalCount[1], 4);
}

TEST(CheckedValues, CellsLeftOverFromALargerBoardAreRefused)
{
    HeadlessView view;
    view.SetChecked(MenuItem::N12x12, true);
    TGame game(view);
    game.Init();
    view.SetChecked(MenuItem::N8x8, true);
    game.NewGame();
    // Board accepts coordinates beyond the current 8 x 8 board, as the storage also serves the
    // larger sizes. The methods that change cells must therefore compare with BoardSize
    // themselves, or they would work on these leftovers.
    game.Board(10, 3) = markOf(1) | markOf(2);
    game.Board(3, 10) = 2;
    EXPECT_THROW(game.ClearCell(10, 3), std::out_of_range);
    EXPECT_THROW(game.RefreshCell(10, 3), std::out_of_range);
    EXPECT_THROW(game.PutStone(3, 10, 1), std::out_of_range);
    EXPECT_THROW(game.MakeMove(10, 3), std::out_of_range);
    EXPECT_EQ(game.Board(10, 3), markOf(1) | markOf(2));
    EXPECT_EQ(game.Board(3, 10), 2);
    EXPECT_EQ(game.StoneCount[1], 2);
    EXPECT_EQ(game.LegalCount[1], 4);
    EXPECT_EQ(game.LegalCount[2], 4);
    // The stray values are still in place, so the consistency check must look no further than the
    // current board.
    EXPECT_TRUE(game.IsConsistent());
}

TEST(CheckedValues, CountersAndIndexesNeverWrap)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    EXPECT_THROW((void)game.Board(13, 0), std::out_of_range);
    EXPECT_THROW((void)game.StoneCount[0], std::out_of_range);
    EXPECT_THROW((void)game.StoneCount[3], std::out_of_range);
    // The counter says that player 1 has no legal cell while the board shows one. Removing the
    // mark would take the counter below 0, and it must raise instead of wrapping to 65535.
    game.LegalCount[1] = 0;
    game.Board(0, 0) = markOf(1);
    EXPECT_THROW(game.ClearCell(0, 0), std::range_error);
    Counter16 c(65535);
    EXPECT_THROW(++c, std::range_error);
    EXPECT_THROW((void)game.ScanRay(3, 3, 8, 1), std::out_of_range);
    EXPECT_THROW((void)game.CountFlipsRay(3, 3, 1, 8), std::out_of_range);
    EXPECT_THROW(game.RefreshRay(3, 3, 8), std::out_of_range);
}
} // namespace
