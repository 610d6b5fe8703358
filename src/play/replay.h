// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "engine/position/position.h"
#include "engine/settings.h"
#include "engine/tgame.h"
#include "play/gamehistory.h"

// A game read from a file or the clipboard, played again through the rules:
// the game at its last move, and the undo list that playing it move by move
// in the window would have made.
struct ReplayedGame {
    TGame game;
    GameHistory history;
    // The player whom the turn line names (GameHistory::Entry::shownTurn).
    std::uint8_t shownTurn = 1;
};

// Sets up a new game from `settings`, as NewGame does, and plays `moves` in
// it, passes included, with no drawing and no sound. The game and every
// position of its history are shown in the view of `shown`, whose own state
// stays as it is; the record that the new game writes is the result's.
// Throws notation::NotationError naming the first move that cannot be
// played: IllegalMove for a cell where the side to move may not set a stone,
// GameOver for a move after the end, which comes as soon as either side has
// no legal move (under tournament rules when neither has one). Under
// tournament rules the game passes by itself: a pass in the list where the
// side had no move is that pass, a pass anywhere else is an IllegalMove.
ReplayedGame replayGame(TGame& shown, const GameSettings& settings, const std::vector<Move>& moves);
