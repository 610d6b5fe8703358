// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/headlessview.h"
#include "engine/notation/boardtext.h"
#include "engine/tgame.h"

// Sets up a position from rows of the board text format, top row first: '.'
// empty, '1' a stone of player 1, '2' a stone of player 2. Marks and counters
// are worked out from the stones, so the position satisfies every invariant;
// no move has been made and the game is open.
inline void setPosition(TGame& game, const std::vector<std::string>& rows, unsigned toMove = 1)
{
    notation::readGame(game, rows, static_cast<Player>(toMove));
}

// The owners of the board as rows of text, in the notation of setPosition.
inline std::vector<std::string> owners(const TGame& game)
{
    return notation::rows(game);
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
