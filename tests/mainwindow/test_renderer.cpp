// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/headlessview.h"
#include "engine/tgame.h"
#include "mainwindow/canvas.h"
#include "mainwindow/renderer.h"

namespace {
constexpr TColor Silver = 0xC0C0C0;
constexpr TColor Gray = 0x808080;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Red = 0x0000FF;
constexpr TColor LightBlue = 0xFFD0D0;
constexpr TColor LightRed = 0xD0D0FF;

MenuItem sizeItem(int size)
{
    return size == 8 ? MenuItem::N8x8 : size == 10 ? MenuItem::N10x10 : MenuItem::N12x12;
}

// A game on a headless view, drawn onto its own 201 x 201 canvas.
class RendererTest : public testing::Test {
protected:
    RendererTest() : image(201, 201, QImage::Format_RGB32), canvas(image) { game.Init(); }

    void newGame(int size)
    {
        view.SetChecked(sizeItem(size), true);
        game.NewGame();
    }
    void render(bool grid, bool cur, bool opp) { renderBoard(canvas, game, {grid, cur, opp}); }
    TColor at(int x, int y) const { return Canvas::fromRgb(image.pixel(x, y)); }

    HeadlessView view;
    TGame game{view};
    QImage image;
    Canvas canvas;
};

struct Case {
    int size;
    bool grid;
    bool cur;
    bool opp;
};

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::to_string(c.size) + (c.grid ? "Grid" : "Checkerboard") + (c.cur ? "Cur" : "") +
           (c.opp ? "Opp" : "");
}

class StartPositionTest : public RendererTest, public testing::WithParamInterface<Case> {};

// Every cell of the start position, checked at the points that the geometry
// of its look fixes: grid lines, the cell's ground, stone and hint edges.
TEST_P(StartPositionTest, EveryCellFollowsTheGeometry)
{
    const Case& p = GetParam();
    newGame(p.size);
    render(p.grid, p.cur, p.opp);

    const int c = 201 / p.size;
    ASSERT_EQ(game.CellSize, c);
    const unsigned mover = game.CurrentPlayer;
    const TColor moverColor = mover == 1 ? Blue : Red;
    const TColor opponentColor = mover == 1 ? Red : Blue;
    int stones = 0;
    int moverHints = 0;
    int opponentHints = 0;
    for (int y = 0; y < p.size; ++y) {
        for (int x = 0; x < p.size; ++x) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const int l = x * c;
            const int t = y * c;
            const int mid = c / 2;
            const Cell cell = game.Board(x, y);
            const TColor ground = p.grid ? White : ((x + y) % 2 ? White : Gray);
            if (p.grid) {
                EXPECT_EQ(at(l, t + mid), Gray);
                EXPECT_EQ(at(l + c, t + mid), Gray);
                EXPECT_EQ(at(l + mid, t), Gray);
                EXPECT_EQ(at(l + mid, t + c), Gray);
            }
            if (ownerOf(cell) != 0) {
                ++stones;
                const int d = c / 10;
                const TColor stone = ownerOf(cell) == 1 ? Blue : Red;
                EXPECT_EQ(at(l + mid, t + mid), stone);
                EXPECT_EQ(at(l + d - 1 + (p.grid ? 1 : 0), t + mid), p.grid ? Gray : ground)
                    << "the stone starts at its inset";
                EXPECT_EQ(at(l + d + 1, t + d + 1), ground) << "the stone is round";
                continue;
            }
            const bool moverMark = (cell & markOf(mover)) != 0;
            const bool opponentMark = (cell & markOf(3 - mover)) != 0;
            const bool showMover = p.cur && moverMark;
            const bool showOpponent = p.opp && opponentMark;
            moverHints += showMover;
            opponentHints += showOpponent;
            if (p.grid) {
                const TColor inside = showOpponent ? (opponentColor == Blue ? LightBlue : LightRed)
                                      : showMover  ? (moverColor == Blue ? LightBlue : LightRed)
                                                   : White;
                EXPECT_EQ(at(l + 1, t + 1), inside);
                EXPECT_EQ(at(l + c - 1, t + c - 1), inside);
                EXPECT_EQ(at(l + mid, t + mid), inside);
            } else {
                const int d5 = c / 5;
                const int f = 5 * c / 14;
                EXPECT_EQ(at(l, t), ground);
                EXPECT_EQ(at(l + d5, t + mid), showMover ? moverColor : ground);
                EXPECT_EQ(at(l + c - d5 - 1, t + mid), showMover ? moverColor : ground);
                EXPECT_EQ(at(l + f, t + mid), showOpponent ? opponentColor : ground);
                EXPECT_EQ(at(l + mid, t + mid), ground) << "outlined hints leave the ground";
            }
        }
    }
    EXPECT_EQ(stones, 4);
    EXPECT_EQ(moverHints, p.cur ? 4 : 0);
    EXPECT_EQ(opponentHints, p.opp ? 4 : 0);

    // What the cells leave uncovered stays silver.
    const int extent = p.size * c + (p.grid ? 1 : 0);
    for (int i = extent; i < 201; ++i) {
        EXPECT_EQ(at(i, 100), Silver) << i;
        EXPECT_EQ(at(100, i), Silver) << i;
        EXPECT_EQ(at(i, 200), Silver) << i;
    }
    EXPECT_NE(at(extent - 1, 100), Silver);
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int size : {8, 10, 12})
        for (bool grid : {true, false})
            for (bool cur : {false, true})
                for (bool opp : {false, true})
                    cases.push_back({size, grid, cur, opp});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLooks, StartPositionTest, testing::ValuesIn(allCases()), caseName);

TEST_F(RendererTest, TwelveByTwelveLeavesASilverBand)
{
    newGame(12);
    render(true, false, false);
    EXPECT_EQ(at(192, 50), Gray) << "the last grid line";
    EXPECT_EQ(at(50, 192), Gray);
    for (int i = 193; i <= 200; ++i) {
        EXPECT_EQ(at(i, 50), Silver);
        EXPECT_EQ(at(50, i), Silver);
        EXPECT_EQ(at(i, i), Silver);
    }
    render(false, false, false);
    EXPECT_EQ(at(191, 0), White) << "cell (11, 0) is odd";
    EXPECT_EQ(at(191, 191), Gray) << "cell (11, 11) is even";
    for (int i = 192; i <= 200; ++i) {
        EXPECT_EQ(at(i, 50), Silver);
        EXPECT_EQ(at(50, i), Silver);
    }
}

TEST_F(RendererTest, EightByEightGridEndsOnTheLastPixel)
{
    newGame(8);
    render(true, false, false);
    EXPECT_EQ(at(200, 13), Gray);
    EXPECT_EQ(at(13, 200), Gray);
    render(false, false, false);
    EXPECT_EQ(at(0, 0), Gray) << "the top-left cell is dark";
    EXPECT_EQ(at(25, 0), White);
    EXPECT_EQ(at(200, 13), Silver);
}

// An empty cell where both players may move, at (0, 0) of an 8 x 8 board
// with player 1 to move.
class BothMarksTest : public RendererTest {
protected:
    void SetUp() override
    {
        newGame(8);
        game.Board(0, 0) = markOf(1) | markOf(2);
    }
};

TEST_F(BothMarksTest, CheckerboardShowsTwoConcentricSquares)
{
    render(false, true, true);
    // The mover's square from 5 to 19, the opponent's from 8 to 16, on gray.
    for (int i = 5; i <= 19; ++i) {
        EXPECT_EQ(at(i, 5), Blue) << i;
        EXPECT_EQ(at(i, 19), Blue) << i;
        EXPECT_EQ(at(5, i), Blue) << i;
        EXPECT_EQ(at(19, i), Blue) << i;
    }
    for (int i = 8; i <= 16; ++i) {
        EXPECT_EQ(at(i, 8), Red) << i;
        EXPECT_EQ(at(16, i), Red) << i;
    }
    EXPECT_EQ(at(4, 12), Gray);
    EXPECT_EQ(at(6, 12), Gray);
    EXPECT_EQ(at(20, 12), Gray);
    EXPECT_EQ(at(12, 12), Gray);
    EXPECT_EQ(at(7, 12), Gray);
    EXPECT_EQ(at(17, 12), Gray);
}

TEST_F(BothMarksTest, GridShowsTheOpponentsTintInsideTheMovers)
{
    render(true, true, true);
    // Mover's tint from 1 to 24, opponent's from 1 + 6 to 25 - 6 - 1.
    EXPECT_EQ(at(1, 1), LightBlue);
    EXPECT_EQ(at(6, 12), LightBlue);
    EXPECT_EQ(at(7, 12), LightRed);
    EXPECT_EQ(at(18, 18), LightRed);
    EXPECT_EQ(at(19, 12), LightBlue);
    EXPECT_EQ(at(24, 24), LightBlue);
    EXPECT_EQ(at(25, 12), Gray);
}

TEST_F(BothMarksTest, GridInsetDependsOnTheMarkNotOnTheSwitch)
{
    render(true, false, true);
    EXPECT_EQ(at(1, 1), White);
    EXPECT_EQ(at(6, 6), White);
    EXPECT_EQ(at(7, 7), LightRed);
    EXPECT_EQ(at(18, 18), LightRed);
    EXPECT_EQ(at(19, 19), White);

    game.Board(0, 0) = markOf(2);
    render(true, false, true);
    EXPECT_EQ(at(1, 1), LightRed) << "only the opponent's mark: the whole inside";
    EXPECT_EQ(at(24, 24), LightRed);
}

TEST_F(BothMarksTest, StonesNeverShowHints)
{
    game.Board(0, 0) = 1 | markOf(1) | markOf(2);
    render(true, true, true);
    EXPECT_EQ(at(12, 12), Blue);
    EXPECT_EQ(at(1, 1), White);
    EXPECT_EQ(at(24, 24), White);
    render(false, true, true);
    EXPECT_EQ(at(8, 12), Blue) << "inside the stone, where the opponent's square would be";
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            EXPECT_NE(at(x, y), Red) << x << "," << y;
}

TEST_F(RendererTest, StoneOutlinesKeepThePenOfTheLastLook)
{
    newGame(8);
    // The stone (3, 3) at pixels 75 ... 99, its outline at the inset 2.
    const int outlineX = 3 * 25 + 2;
    const int y = 3 * 25 + 12;
    render(true, false, false);
    EXPECT_EQ(at(outlineX, y), Gray);

    render(false, false, false);
    EXPECT_EQ(at(outlineX, y), Gray) << "the checkerboard look sets no pen";

    // Player 1's first hint in scan order lies in row 2, before every stone.
    render(false, true, false);
    EXPECT_EQ(at(outlineX, y), Black);
    render(false, false, false);
    EXPECT_EQ(at(outlineX, y), Black) << "the pen outlives the call";

    render(true, false, false);
    EXPECT_EQ(at(outlineX, y), Gray);
}

TEST_F(RendererTest, StonesBeforeTheFirstOutlinedHintStayGray)
{
    newGame(8);
    // Empty the board but for stones in row 0 and a hint in row 1.
    for (unsigned x = 0; x < 8; ++x)
        for (unsigned y = 0; y < 8; ++y)
            game.Board(x, y) = 0;
    game.Board(1, 0) = 2;
    game.Board(1, 1) = markOf(1);
    game.Board(1, 2) = 2;
    render(true, false, false);
    render(false, true, false);
    EXPECT_EQ(at(25 + 2, 12), Gray);
    EXPECT_EQ(at(25 + 2, 50 + 12), Black);
}
struct DotCase {
    int size;
    bool grid;
    unsigned owner;
    // The dot's first column and row within the cell: the stone's middle less 2.
    int inset;
};

std::string dotCaseName(const testing::TestParamInfo<DotCase>& info)
{
    const DotCase& c = info.param;
    return std::to_string(c.size) + (c.grid ? "Grid" : "Checkerboard") + "Player" +
           std::to_string(c.owner);
}

class LastStoneDotTest : public RendererTest, public testing::WithParamInterface<DotCase> {};

// The dot is the only difference from the board without it: 5 x 5 pixels of
// the other player's colour inside the stone, and the canvas leaves the
// drawing in the same state, so that later drawings stay the same too.
TEST_P(LastStoneDotTest, DiffersFromTheUndottedBoardByTheDotAlone)
{
    const DotCase& p = GetParam();
    newGame(p.size);
    // A stone at the far corner, so that both stone colours and every cell size show.
    const unsigned last = static_cast<unsigned>(p.size - 1);
    game.Board(last, last) = static_cast<Cell>(p.owner);
    const TGame::CellPos cell{static_cast<std::uint16_t>(last), static_cast<std::uint16_t>(last)};

    QImage plainImage(201, 201, QImage::Format_RGB32);
    Canvas plain(plainImage);
    for (bool hints : {true, false}) {
        renderBoard(plain, game, {p.grid, hints, hints});
        renderBoard(canvas, game, {p.grid, hints, hints}, cell);
    }
    EXPECT_EQ(canvas.penColor(), plain.penColor());
    EXPECT_EQ(canvas.brushColor(), plain.brushColor());
    EXPECT_EQ(canvas.brushStyle(), plain.brushStyle());

    const int c = 201 / p.size;
    const int left = static_cast<int>(last) * c + p.inset;
    const TColor stone = p.owner == 1 ? Blue : Red;
    const TColor other = p.owner == 1 ? Red : Blue;
    int dotPixels = 0;
    for (int y = 0; y < 201; ++y) {
        for (int x = 0; x < 201; ++x) {
            const bool inDot = x >= left && x < left + 5 && y >= left && y < left + 5;
            const TColor expected = inDot ? other : Canvas::fromRgb(plainImage.pixel(x, y));
            if (at(x, y) != expected) ADD_FAILURE() << "pixel " << x << "," << y;
            dotPixels += inDot;
        }
    }
    EXPECT_EQ(dotPixels, 25);
    // The dot sits inside the stone, with stone all round it.
    for (int i = -1; i <= 5; ++i) {
        EXPECT_EQ(at(left - 1, left + i), stone) << i;
        EXPECT_EQ(at(left + 5, left + i), stone) << i;
        EXPECT_EQ(at(left + i, left - 1), stone) << i;
        EXPECT_EQ(at(left + i, left + 5), stone) << i;
    }
}

std::vector<DotCase> dotCases()
{
    std::vector<DotCase> cases;
    for (auto [size, inset] : {std::pair{8, 10}, {10, 7}, {12, 5}})
        for (bool grid : {true, false})
            for (unsigned owner : {1u, 2u})
                cases.push_back({size, grid, owner, inset});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLooks, LastStoneDotTest, testing::ValuesIn(dotCases()), dotCaseName);

TEST_F(RendererTest, NoDotWithoutAStoneOnTheBoard)
{
    newGame(8);
    QImage plainImage(201, 201, QImage::Format_RGB32);
    Canvas plain(plainImage);
    renderBoard(plain, game, {true, true, true});
    for (TGame::CellPos cell : {TGame::CellPos{0, 0}, TGame::CellPos{2, 4}, TGame::CellPos{8, 3},
                                TGame::CellPos{12, 12}}) {
        renderBoard(canvas, game, {true, true, true}, cell);
        EXPECT_EQ(image, plainImage) << cell.x << "," << cell.y;
    }
}
} // namespace
