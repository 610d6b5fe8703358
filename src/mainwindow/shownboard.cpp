// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/shownboard.h"

#include "engine/enums.h"
#include "engine/tgame.h"

// Rows form the outer loop, so the cell at (x, y) lands at index y * size + x, which is where
// ShownBoard::at looks for it.
ShownBoard shownBoard(const TGame& game)
{
    ShownBoard board;
    board.size = game.BoardSize;
    board.cells.reserve(board.size * board.size);
    // Once the game has a result, an unowned cell counts as Empty even if it still carries the
    // current player's mark.
    const bool open = game.Result == raw(GameResult::Open);
    for (unsigned y = 0; y < board.size; ++y) {
        for (unsigned x = 0; x < board.size; ++x) {
            const Cell cell = game.Board(x, y);
            const unsigned owner = ownerOf(cell);
            if (owner == 1)
                board.cells.push_back(CellState::Player1);
            else if (owner == 2)
                board.cells.push_back(CellState::Player2);
            else if (open && (cell & markOf(game.CurrentPlayer)))
                board.cells.push_back(CellState::PossibleMove);
            else
                board.cells.push_back(CellState::Empty);
        }
    }
    return board;
}
