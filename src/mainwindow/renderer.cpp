// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/renderer.h"

#include "engine/tgame.h"

namespace {
constexpr TColor Silver = 0xC0C0C0;
constexpr TColor Gray = 0x808080;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr int DotSize = 5;

TColor lightTint(TColor color)
{
    return color | 0xD0D0D0;
}

struct CellBox {
    int l;
    int t;
    int c;
};

void drawBackground(Canvas& canvas, const CellBox& box, unsigned x, unsigned y, bool grid)
{
    if (grid) {
        canvas.setBrushColor(White);
        canvas.setPenColor(Gray);
        canvas.rectangle(box.l, box.t, box.l + box.c + 1, box.t + box.c + 1);
    } else {
        canvas.setBrushColor(Gray + ((x + y) % 2) * 0x7F7F7F);
        canvas.fillRect(box.l, box.t, box.l + box.c, box.t + box.c);
    }
}

void drawStone(Canvas& canvas, const CellBox& box, TColor color)
{
    const int d = box.c / 10;
    canvas.setBrushColor(color);
    canvas.ellipse(box.l + d, box.t + d, box.l + box.c - d, box.t + box.c - d);
}

// The tint of the grid look, inset by e; the outlined square of the
// checkerboard look, inset by its own margin.
void drawHint(Canvas& canvas, const CellBox& box, TColor color, bool grid, int tintInset,
              int squareInset)
{
    if (grid) {
        canvas.setBrushColor(lightTint(color));
        canvas.fillRect(box.l + 1 + tintInset, box.t + 1 + tintInset, box.l + box.c - tintInset,
                        box.t + box.c - tintInset);
    } else {
        canvas.setPenColor(color);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.rectangle(box.l + squareInset, box.t + squareInset, box.l + box.c - squareInset,
                         box.t + box.c - squareInset);
        canvas.setPenColor(Black);
    }
    canvas.setBrushStyle(BrushStyle::Solid);
}

// A dot of 5 x 5 pixels in the middle of the stone, in the other player's
// colour so that it shows on either stone. The brush comes back as it was, so
// that the canvas leaves this drawing as it would have without the dot.
void drawLastStoneDot(Canvas& canvas, const TGame& game, TGame::CellPos cell)
{
    if (cell.x >= game.BoardSize || cell.y >= game.BoardSize) return;
    const unsigned owner = ownerOf(game.Board(cell.x, cell.y));
    if (owner == 0) return;
    const int c = game.CellSize;
    const int l = cell.x * c + (c - DotSize) / 2;
    const int t = cell.y * c + (c - DotSize) / 2;
    const TColor brush = canvas.brushColor();
    canvas.setBrushColor(game.PlayerColor[3 - owner]);
    canvas.fillRect(l, t, l + DotSize, t + DotSize);
    canvas.setBrushColor(brush);
}
TColor highContrastColor(unsigned player)
{
    return player == 1 ? HighContrast::Player1 : HighContrast::Player2;
}

// Black and white stones, each outlined in the other colour, on a ground that
// both stand out from. The player to move's cells carry a disc of its colour,
// the opponent's a square frame of the other: they differ by shape, not only
// by colour, and both may show in one cell.
void drawHighContrastCell(Canvas& canvas, const CellBox& box, Cell cell, unsigned mover,
                          const BoardLook& look)
{
    const int c = box.c;
    canvas.setBrushColor(HighContrast::Board);
    canvas.setPenColor(Black);
    canvas.rectangle(box.l, box.t, box.l + c + 1, box.t + c + 1);
    if (const unsigned owner = ownerOf(cell)) {
        const int d = c / 10;
        canvas.setBrushColor(highContrastColor(owner));
        canvas.setPenColor(highContrastColor(3 - owner));
        canvas.ellipse(box.l + d, box.t + d, box.l + c - d, box.t + c - d);
        return;
    }
    const unsigned opponent = 3 - mover;
    if (look.possibleOpp && (cell & markOf(opponent))) {
        // Two pixels wide, so that it reads on the smallest cells too.
        const int e = c / 6;
        canvas.setPenColor(highContrastColor(opponent));
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.rectangle(box.l + e, box.t + e, box.l + c - e, box.t + c - e);
        canvas.rectangle(box.l + e + 1, box.t + e + 1, box.l + c - e - 1, box.t + c - e - 1);
        canvas.setBrushStyle(BrushStyle::Solid);
    }
    if (look.possibleCur && (cell & markOf(mover))) {
        // Centred on the stone's middle, as the frame is.
        const int s = c / 3 + (c - c / 3) % 2;
        const int l = box.l + (c - s) / 2;
        const int t = box.t + (c - s) / 2;
        canvas.setBrushColor(highContrastColor(mover));
        canvas.setPenColor(highContrastColor(mover));
        canvas.ellipse(l, t, l + s, t + s);
    }
}

// The last-move dot of the high-contrast look: the stone's outline colour.
void drawHighContrastDot(Canvas& canvas, const TGame& game, TGame::CellPos cell)
{
    if (cell.x >= game.BoardSize || cell.y >= game.BoardSize) return;
    const unsigned owner = ownerOf(game.Board(cell.x, cell.y));
    if (owner == 0) return;
    const int c = game.CellSize;
    const int l = cell.x * c + (c - DotSize) / 2;
    const int t = cell.y * c + (c - DotSize) / 2;
    canvas.setBrushColor(highContrastColor(3 - owner));
    canvas.fillRect(l, t, l + DotSize, t + DotSize);
}

// The whole board in the high-contrast look, around the band that the cells
// leave in black. The canvas leaves it as it came, so that the stones of the
// other looks are outlined as if this look had never been drawn.
void renderHighContrast(Canvas& canvas, const TGame& game, const BoardLook& look,
                        std::optional<TGame::CellPos> lastStone)
{
    const TColor pen = canvas.penColor();
    const TColor brush = canvas.brushColor();
    const BrushStyle style = canvas.brushStyle();
    canvas.setBrushColor(Black);
    canvas.fillRect(0, 0, canvas.width(), canvas.height());
    const int c = game.CellSize;
    for (unsigned y = 0; y < game.BoardSize; ++y)
        for (unsigned x = 0; x < game.BoardSize; ++x)
            drawHighContrastCell(canvas, {static_cast<int>(x) * c, static_cast<int>(y) * c, c},
                                 game.Board(x, y), game.CurrentPlayer, look);
    if (lastStone) drawHighContrastDot(canvas, game, *lastStone);
    canvas.setPenColor(pen);
    canvas.setBrushColor(brush);
    canvas.setBrushStyle(style);
}
} // namespace

void renderBoard(Canvas& canvas, const TGame& game, const BoardLook& look,
                 std::optional<TGame::CellPos> lastStone)
{
    if (look.highContrast) {
        renderHighContrast(canvas, game, look, lastStone);
        return;
    }
    canvas.setBrushColor(Silver);
    canvas.fillRect(0, 0, canvas.width(), canvas.height());

    const int c = game.CellSize;
    const unsigned mover = game.CurrentPlayer;
    const unsigned opponent = 3 - mover;
    for (unsigned y = 0; y < game.BoardSize; ++y) {
        for (unsigned x = 0; x < game.BoardSize; ++x) {
            const Cell cell = game.Board(x, y);
            const CellBox box{static_cast<int>(x) * c, static_cast<int>(y) * c, c};
            drawBackground(canvas, box, x, y, look.grid);
            if (const unsigned owner = ownerOf(cell)) {
                drawStone(canvas, box, game.PlayerColor[owner]);
                continue;
            }
            const bool moverMark = (cell & markOf(mover)) != 0;
            const bool opponentMark = (cell & markOf(opponent)) != 0;
            if (look.possibleCur && moverMark)
                drawHint(canvas, box, game.PlayerColor[mover], look.grid, 0, c / 5);
            if (look.possibleOpp && opponentMark)
                drawHint(canvas, box, game.PlayerColor[opponent], look.grid, moverMark ? c / 4 : 0,
                         5 * c / 14);
        }
    }
    if (lastStone) drawLastStoneDot(canvas, game, *lastStone);
}

void renderCursor(Canvas& canvas, const TGame& game, TGame::CellPos cell)
{
    if (cell.x >= game.BoardSize || cell.y >= game.BoardSize) return;
    const TColor pen = canvas.penColor();
    const BrushStyle style = canvas.brushStyle();
    const int c = game.CellSize;
    const int l = cell.x * c;
    const int t = cell.y * c;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenColor(CursorOuter);
    canvas.rectangle(l, t, l + c + 1, t + c + 1);
    canvas.setPenColor(CursorInner);
    canvas.rectangle(l + 1, t + 1, l + c, t + c);
    canvas.rectangle(l + 2, t + 2, l + c - 1, t + c - 1);
    canvas.setPenColor(pen);
    canvas.setBrushStyle(style);
}
