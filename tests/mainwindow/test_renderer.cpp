// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "boardfixture.h"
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

// The relative luminance and contrast ratio of the web's accessibility
// guidelines (WCAG 2).
double luminance(TColor color)
{
    const auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF) +
           0.0722 * channel((color >> 16) & 0xFF);
}

double contrast(TColor a, TColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, MatchesTheGuidelinesExtremes)
{
    EXPECT_NEAR(contrast(Black, White), 21.0, 1e-9);
    EXPECT_NEAR(contrast(Gray, Gray), 1.0, 1e-9);
    EXPECT_NEAR(contrast(Black, Gray), 5.32, 0.01) << "the checkerboard's gray";
}

// The high-contrast look, on a position where player 1 (black) is to move:
// stones of both players, a cell only player 1 may play, one only player 2
// may play, and one where both may.
class HighContrastTest : public RendererTest {
protected:
    void SetUp() override
    {
        newGame(8);
        setPosition(game, {"........", "........", "...21...", "...12...", "........", "........",
                           "........", "........"});
    }
    void render(bool cur, bool opp)
    {
        BoardLook look{true, cur, opp};
        look.highContrast = true;
        renderBoard(canvas, game, look);
    }
    // A cell's pixel, from its left and top.
    TColor cellAt(int x, int y, int dx, int dy) const { return at(x * 25 + dx, y * 25 + dy); }
    // A cell that carries exactly these marks.
    std::pair<int, int> cellWith(Cell marks) const
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (game.Board(x, y) == marks) return {x, y};
        ADD_FAILURE() << "no cell with marks " << int(marks);
        return {0, 0};
    }
};

TEST_F(HighContrastTest, BothStonesStandOutFromTheBoardByAtLeastFourAndAHalf)
{
    render(false, false);
    const TColor board = cellAt(0, 0, 12, 12);
    const TColor first = cellAt(4, 2, 12, 12);
    const TColor second = cellAt(3, 2, 12, 12);
    EXPECT_EQ(board, HighContrast::Board);
    EXPECT_EQ(first, Black) << "player 1 is black";
    EXPECT_EQ(second, White) << "player 2 is white";
    EXPECT_GE(contrast(board, first), 4.5) << contrast(board, first);
    EXPECT_GE(contrast(board, second), 4.5) << contrast(board, second);
    EXPECT_GE(contrast(board, Black), 4.5) << "the grid lines";
    // Each stone is outlined in the other colour: its edge on its middle row.
    EXPECT_EQ(cellAt(4, 2, 2, 12), White);
    EXPECT_EQ(cellAt(3, 2, 2, 12), Black);
    EXPECT_EQ(cellAt(0, 0, 0, 12), Black) << "the grid";
}

TEST_F(HighContrastTest, HintsDifferByShapeAndStandOut)
{
    render(true, true);
    const TColor board = HighContrast::Board;
    // Player 1 to move: a black disc where it may play, a white frame where
    // player 2 may.
    const auto [mx, my] = cellWith(markOf(1));
    EXPECT_EQ(cellAt(mx, my, 12, 12), Black) << "a disc in the middle";
    EXPECT_EQ(cellAt(mx, my, 4, 12), board) << "the disc is small";
    EXPECT_EQ(cellAt(mx, my, 12, 4), board);
    const auto [ox, oy] = cellWith(markOf(2));
    EXPECT_EQ(cellAt(ox, oy, 12, 12), board) << "a frame leaves its middle";
    EXPECT_EQ(cellAt(ox, oy, 4, 12), White);
    EXPECT_EQ(cellAt(ox, oy, 5, 12), White) << "two pixels wide";
    EXPECT_EQ(cellAt(ox, oy, 20, 12), White);
    EXPECT_EQ(cellAt(ox, oy, 12, 4), White);
    EXPECT_GE(contrast(board, White), 4.5);
    EXPECT_GE(contrast(board, Black), 4.5);
    // Where both may play, both shapes.
    game.Board(0, 0) = markOf(1) | markOf(2);
    render(true, true);
    EXPECT_EQ(cellAt(0, 0, 12, 12), Black);
    EXPECT_EQ(cellAt(0, 0, 4, 12), White);

    // With player 2 to move the colours change places, the shapes stay.
    game.CurrentPlayer = 2;
    render(true, true);
    EXPECT_EQ(cellAt(0, 0, 12, 12), White) << "player 2's disc";
    EXPECT_EQ(cellAt(0, 0, 4, 12), Black) << "player 1's frame";
}

TEST_F(HighContrastTest, HintsFollowTheirSwitches)
{
    const auto [mx, my] = cellWith(markOf(1));
    const auto [ox, oy] = cellWith(markOf(2));
    render(false, true);
    EXPECT_EQ(cellAt(mx, my, 12, 12), HighContrast::Board);
    EXPECT_EQ(cellAt(ox, oy, 4, 12), White);
    render(true, false);
    EXPECT_EQ(cellAt(mx, my, 12, 12), Black);
    EXPECT_EQ(cellAt(ox, oy, 4, 12), HighContrast::Board);
}

TEST_F(HighContrastTest, TheBandBesideTwelveByTwelveIsBlack)
{
    newGame(12);
    render(false, false);
    EXPECT_EQ(at(192, 50), Black) << "the last grid line";
    EXPECT_EQ(at(196, 50), Black);
    EXPECT_EQ(at(50, 200), Black);
    EXPECT_EQ(at(8, 8), HighContrast::Board);
}

// The look takes no part in the pen that the stones of the checkerboard
// look inherit: the other looks draw as if it had never been chosen.
TEST_F(HighContrastTest, LeavesTheOtherLooksAsIfItWereNeverDrawn)
{
    QImage plainImage(201, 201, QImage::Format_RGB32);
    Canvas plain(plainImage);
    for (const bool hints : {false, true}) {
        renderBoard(plain, game, {true, hints, hints});
        renderBoard(plain, game, {false, hints, hints});
        renderBoard(canvas, game, {true, hints, hints});
        BoardLook look{true, hints, hints};
        look.highContrast = true;
        renderBoard(canvas, game, look);
        renderBoard(canvas, game, {false, hints, hints});
        EXPECT_EQ(image, plainImage) << hints;
    }
}

TEST_F(HighContrastTest, LastStoneDotIsTheOutlineColour)
{
    BoardLook look{true, false, false};
    look.highContrast = true;
    renderBoard(canvas, game, look, TGame::CellPos{4, 2});
    EXPECT_EQ(cellAt(4, 2, 12, 12), White) << "a white dot on the black stone";
    EXPECT_EQ(cellAt(4, 2, 10, 10), White);
    EXPECT_EQ(cellAt(4, 2, 9, 12), Black);
    renderBoard(canvas, game, look, TGame::CellPos{3, 2});
    EXPECT_EQ(cellAt(3, 2, 12, 12), Black);
}

// The board drawn at a device pixel ratio above 1, and at 1 for comparison.
struct ScaledCase {
    double ratio;
    int size;
    int look; // 0 grid, 1 checkerboard, 2 high contrast
};

std::string scaledCaseName(const testing::TestParamInfo<ScaledCase>& info)
{
    const ScaledCase& c = info.param;
    static const char* const looks[] = {"Grid", "Checkerboard", "HighContrast"};
    return "Ratio" + std::to_string(static_cast<int>(c.ratio * 100)) + "Size" +
           std::to_string(c.size) + looks[c.look];
}

class ScaledBoardTest : public RendererTest, public testing::WithParamInterface<ScaledCase> {
protected:
    ScaledBoardTest()
        : scaledImage(static_cast<int>(std::ceil(201 * GetParam().ratio)),
                      static_cast<int>(std::ceil(201 * GetParam().ratio)), QImage::Format_RGB32),
          scaled((scaledImage.setDevicePixelRatio(GetParam().ratio), scaledImage))
    {
    }
    void SetUp() override
    {
        newGame(GetParam().size);
        game.Board(0, 0) = markOf(1) | markOf(2);
        look = {GetParam().look == 0, true, true};
        look.highContrast = GetParam().look == 2;
        // Two passes, so that the stones take the pen their look leaves.
        for (int pass = 0; pass < 2; ++pass) {
            renderBoard(canvas, game, look, TGame::CellPos{3, 3});
            renderBoard(scaled, game, look, TGame::CellPos{3, 3});
        }
    }
    TColor scaledAt(int x, int y) const { return Canvas::fromRgb(scaledImage.pixel(x, y)); }
    // The device pixel in the middle of logical pixel (x, y).
    TColor middleOf(int x, int y) const
    {
        const double r = GetParam().ratio;
        return scaledAt(static_cast<int>((x + 0.5) * r), static_cast<int>((y + 0.5) * r));
    }

    QImage scaledImage;
    Canvas scaled;
    BoardLook look;
};

TEST_P(ScaledBoardTest, HasTheScreensPixelsAndTheSamePicture)
{
    const double r = GetParam().ratio;
    EXPECT_EQ(scaledImage.width(), static_cast<int>(std::ceil(201 * r)));
    EXPECT_EQ(scaledImage.devicePixelRatio(), r);
    // Wherever the picture at ratio 1 is one colour around a pixel, the sharp
    // one has that colour in the middle of it: the same board, not shifted.
    int compared = 0;
    for (int y = 1; y < 200; ++y) {
        for (int x = 1; x < 200; ++x) {
            const TColor c = at(x, y);
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = at(x + dx, y + dy) == c;
            if (!uniform) continue;
            ++compared;
            if (middleOf(x, y) != c) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
        }
    }
    EXPECT_GT(compared, 201 * 201 / 2);
}

class ScaledLinesTest : public ScaledBoardTest {};

TEST_P(ScaledLinesTest, GridLinesAreAllOneWidth)
{
    const double r = GetParam().ratio;
    const int c = 201 / GetParam().size;
    const TColor line = GetParam().look == 0 ? Gray : Black;
    const int width = std::max(1, static_cast<int>(std::floor(r)));
    // Along a row and a column through the middle of the last cells, past
    // every stone and hint.
    const int across = static_cast<int>(((GetParam().size - 1) * c + c / 2) * r);
    for (const bool rows : {true, false}) {
        std::vector<int> runs;
        int n = 0;
        // Up to the last line, short of the band that 12 x 12 leaves.
        const int end = static_cast<int>(std::floor(GetParam().size * c * r + 0.5)) + width;
        for (int i = 0; i <= end; ++i) {
            const bool on = i < end && (rows ? scaledAt(i, across) : scaledAt(across, i)) == line;
            if (on) {
                ++n;
            } else if (n) {
                runs.push_back(n);
                n = 0;
            }
        }
        ASSERT_EQ(runs.size(), static_cast<std::size_t>(GetParam().size + 1)) << rows;
        for (int w : runs)
            EXPECT_EQ(w, width) << rows;
    }
}

TEST_P(ScaledBoardTest, StonesHaveSmoothEdges)
{
    const double r = GetParam().ratio;
    const int c = 201 / GetParam().size;
    // A stone of player 1 in the start position, away from the last-move dot.
    const int cell = GetParam().size / 2;
    std::set<TColor> colours;
    const int from = static_cast<int>(cell * c * r) + 1;
    const int to = static_cast<int>((cell + 1) * c * r) - 1;
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            colours.insert(scaledAt(x, y));
    EXPECT_GT(colours.size(), 6u) << "blends between the stone, its outline and the ground";
    const TColor fill = GetParam().look == 2 ? HighContrast::Player1 : Blue;
    EXPECT_EQ(middleOf(cell * c + c / 2, cell * c + c / 2), fill);

    // Round at the screen's resolution, not a circle of logical pixels blown
    // up: every device pixel well inside the circle of the stone's box is the
    // stone's, every one just outside it the ground's.
    const auto edge = [r](int v) { return std::floor(v * r + 0.5); };
    const int d = c / 10;
    const double left = edge(cell * c + d);
    const double radius = (edge(cell * c + c - d) - left) / 2;
    const double centre = left + radius;
    const TColor ground = scaledAt(static_cast<int>(edge(cell * c) + 2 * r),
                                   static_cast<int>(edge(cell * c) + 2 * r));
    // The ground within the cell's lines.
    const int inner = static_cast<int>(edge(cell * c) + std::floor(r));
    const int outer = static_cast<int>(edge(cell * c + c));
    int inside = 0;
    int outside = 0;
    for (int y = from - 2; y < to + 2; ++y) {
        for (int x = from - 2; x < to + 2; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (distance < radius - std::floor(r) - 1) {
                ++inside;
                EXPECT_EQ(scaledAt(x, y), fill) << x << "," << y;
            } else if (distance > radius + 0.75 && distance < radius + 2 && x >= inner &&
                       y >= inner && x < outer && y < outer) {
                ++outside;
                EXPECT_EQ(scaledAt(x, y), ground) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 40);
}

std::vector<ScaledCase> scaledCases()
{
    std::vector<ScaledCase> cases;
    for (double ratio : {1.5, 2.0})
        for (int size : {8, 12})
            for (int look : {0, 1, 2})
                cases.push_back({ratio, size, look});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledBoardTest, testing::ValuesIn(scaledCases()), scaledCaseName);

// The looks with grid lines.
std::vector<ScaledCase> linedCases()
{
    std::vector<ScaledCase> cases = scaledCases();
    cases.erase(
        std::remove_if(cases.begin(), cases.end(), [](const ScaledCase& c) { return c.look == 1; }),
        cases.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledLinesTest, testing::ValuesIn(linedCases()), scaledCaseName);
} // namespace
