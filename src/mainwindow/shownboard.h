// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

class TGame;

// What a cell of the board shows, as a screen reader tells it.
enum class CellState { Empty, Player1, Player2, PossibleMove };

// The board as it was last drawn, cell by cell: row by row from the top, each
// row from the left.
struct ShownBoard {
    unsigned size = 0;
    std::vector<CellState> cells;

    CellState at(unsigned x, unsigned y) const { return cells[y * size + x]; }
    friend bool operator==(const ShownBoard& a, const ShownBoard& b)
    {
        return a.size == b.size && a.cells == b.cells;
    }
    friend bool operator!=(const ShownBoard& a, const ShownBoard& b) { return !(a == b); }
};

// The stones of the game, and the cells where the player to move may play
// while the game goes on, whether or not the hints are drawn.
ShownBoard shownBoard(const TGame& game);
