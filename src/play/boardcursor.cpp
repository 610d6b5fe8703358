// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/boardcursor.h"

// Keeps one cell together with the board size it was moved on; a step on a board of another size
// places the cursor afresh instead of moving it.
void BoardCursor::move(Step step, unsigned boardSize)
{
    if (boardSize == 0) return;
    if (!cell(boardSize)) {
        // Cells count from 0, so a size of 10 gives 5 - 1 = 4.
        const auto middle = static_cast<std::uint16_t>(boardSize / 2 - 1);
        cell_ = TGame::CellPos{middle, middle};
        size_ = boardSize;
        return;
    }
    TGame::CellPos& c = *cell_;
    switch (step) {
    case Step::Left:
        if (c.x > 0) --c.x;
        break;
    case Step::Right:
        if (c.x + 1u < boardSize) ++c.x;
        break;
    case Step::Up:
        if (c.y > 0) --c.y;
        break;
    case Step::Down:
        if (c.y + 1u < boardSize) ++c.y;
        break;
    }
}

std::optional<TGame::CellPos> BoardCursor::cell(unsigned boardSize) const
{
    if (size_ != boardSize) return std::nullopt;
    return cell_;
}
