// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "engine/notation/boardtext.h"
#include "engine/tgame.h"

// What a restored or replayed game must bring back, compared and printed as one value.
struct GameState {
    std::string board;
    unsigned toMove, result, busy;
    std::size_t moves;

    bool operator==(const GameState& o) const
    {
        return board == o.board && toMove == o.toMove && result == o.result && busy == o.busy &&
               moves == o.moves;
    }
};

inline void PrintTo(const GameState& s, std::ostream* os)
{
    *os << "\n"
        << s.board << "player " << s.toMove << " to move, result " << s.result << ", busy "
        << s.busy << ", " << s.moves << " moves";
}

inline GameState stateOf(const TGame& game)
{
    return {notation::writeBoard(game), game.CurrentPlayer, game.Result, game.Busy,
            game.moves().size()};
}
