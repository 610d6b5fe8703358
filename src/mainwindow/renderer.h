// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "engine/tgame.h"
#include "mainwindow/canvas.h"

// The display settings that the renderer reads at every drawing.
struct BoardLook {
    bool grid = true;         // "Předloha 1"; the checkerboard look otherwise
    bool possibleCur = false; // the cells where the player to move may play
    bool possibleOpp = false; // the cells where the opponent may play
    // "Předloha 3 – vysoký kontrast", for low vision; grid is then not read.
    bool highContrast = false;
};

// The colours of the high-contrast look: player 1 black, player 2 white, on a
// ground that differs from each by a luminance contrast of at least 4.5:1.
namespace HighContrast {
constexpr TColor Board = 0x788400; // RGB 0, 132, 120
constexpr TColor Player1 = 0x000000;
constexpr TColor Player2 = 0xFFFFFF;
} // namespace HighContrast

// Paints the whole board of the game onto the canvas. The canvas keeps its
// pen between calls on purpose: stones take the outline colour last set.
// The stone of lastStone, if any, carries the last-move dot.
void renderBoard(Canvas& canvas, const TGame& game, const BoardLook& look,
                 std::optional<TGame::CellPos> lastStone = std::nullopt);

// The keyboard's cursor, drawn over the board: a frame around the cell, one
// pixel black on its edge and two yellow inside it. One of the two stands out
// from the ground, the stones and the hints of every look. The canvas keeps
// its state, so the stones of the next drawing are outlined as without it.
constexpr TColor CursorOuter = 0x000000;
constexpr TColor CursorInner = 0x00FFFF; // RGB 255, 255, 0
void renderCursor(Canvas& canvas, const TGame& game, TGame::CellPos cell);
