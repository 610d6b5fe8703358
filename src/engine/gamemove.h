// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/enums.h"
#include "engine/position/position.h"

// One move of a game as TGame made it: who moved, the cell or a pass, and the
// stones it turned. The game keeps every move it makes, so the last stone,
// undo, a list of the moves and a saved game all read them instead of
// comparing boards.
struct GameMove {
    Player player = Player::None;
    Move move = Move::pass();
    // The cells whose stones the move turned to the mover's colour.
    BoardCells turned;
};
