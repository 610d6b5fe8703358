// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/headlessview.h"
#include "engine/tgame.h"

// Sets up a position from rows of text, top row first: '.' empty, 'X' a stone
// of player 1, 'O' a stone of player 2. Marks and counters are recomputed
// from scratch, so the position satisfies every invariant.
inline void setPosition(TGame& game, const std::vector<std::string>& rows, unsigned toMove = 1)
{
    game.BoardSize = static_cast<std::uint16_t>(rows.size());
    game.CellSize = static_cast<std::uint16_t>(201 / rows.size());
    game.StoneCount[1] = 0;
    game.StoneCount[2] = 0;
    game.LegalCount[1] = 0;
    game.LegalCount[2] = 0;
    for (unsigned y = 0; y < rows.size(); ++y) {
        for (unsigned x = 0; x < rows.size(); ++x) {
            const char c = rows[y].at(x);
            game.Board(x, y) = c == 'X' ? 1 : c == 'O' ? 2 : 0;
            if (c == 'X' || c == 'O') ++game.StoneCount[c == 'X' ? 1 : 2];
        }
    }
    for (std::uint8_t y = 0; y < rows.size(); ++y)
        for (std::uint8_t x = 0; x < rows.size(); ++x)
            if (game.Board(x, y) == 0) game.RefreshCell(x, y);
    game.CurrentPlayer = static_cast<std::uint8_t>(toMove);
    game.Result = 0;
    game.Busy = false;
}

// The owners of the board as rows of text, in the notation of setPosition.
inline std::vector<std::string> owners(const TGame& game)
{
    std::vector<std::string> rows;
    for (unsigned y = 0; y < game.BoardSize; ++y) {
        std::string row;
        for (unsigned x = 0; x < game.BoardSize; ++x) {
            const unsigned owner = ownerOf(game.Board(x, y));
            row += owner == 1 ? 'X' : owner == 2 ? 'O' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Board cells as (x, y) pairs.
using Cells = std::vector<std::pair<int, int>>;

// Cells marked for player p, in scan order.
inline Cells marked(const TGame& game, unsigned p)
{
    Cells cells;
    for (unsigned y = 0; y < game.BoardSize; ++y)
        for (unsigned x = 0; x < game.BoardSize; ++x)
            if (game.Board(x, y) & markOf(p)) cells.emplace_back(x, y);
    return cells;
}

// A view that logs every call the game makes, in order.
class LoggingView : public HeadlessView {
public:
    void Draw(const TGame& game) override
    {
        HeadlessView::Draw(game);
        log.push_back("draw");
        drawn.push_back(owners(game));
    }
    void PlayStoneSound() override
    {
        HeadlessView::PlayStoneSound();
        log.push_back("sound");
    }
    void WaitStoneSound(const TGame& game) override
    {
        HeadlessView::WaitStoneSound(game);
        log.push_back("wait");
    }
    void SetGaugeMax(int max) override
    {
        HeadlessView::SetGaugeMax(max);
        log.push_back("max " + std::to_string(max));
    }
    void SetGaugePosition(int position) override
    {
        HeadlessView::SetGaugePosition(position);
        log.push_back("pos " + std::to_string(position));
    }

    std::vector<std::string> log;
    std::vector<std::vector<std::string>> drawn;
};
