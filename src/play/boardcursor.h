// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include "engine/tgame.h"

// The cell that the arrow keys move over the board, where Enter and Space
// set a stone. There is none until the first arrow key: the board looks as it
// always did to a player who never touches one.
class BoardCursor {
public:
    enum class Step { Left, Right, Up, Down };

    // The first step shows the cursor on the upper left of the four middle
    // cells, where the game begins; each later one moves it by one cell and
    // stops at the edge. On a board of another size it starts again.
    void move(Step step, unsigned boardSize);
    // The cell on a board of this size; none before the first step and on a
    // board of another size than the one it was moved on.
    std::optional<TGame::CellPos> cell(unsigned boardSize) const;

private:
    std::optional<TGame::CellPos> cell_;
    unsigned size_ = 0;
};
