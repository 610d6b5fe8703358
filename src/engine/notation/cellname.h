// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/position/position.h"

namespace notation {

// The Othello world's name of a cell: the column letter from a, the row number
// from 1. Rows count from the bottom of this program's board, so that its start
// (player 1 on (3, 3) and (4, 4)) is the tournament start, black on e4 and d5,
// and a game written here replays as the same game elsewhere.
std::string cellName(Move m, unsigned size);

// The cell a name gives, in either case ("e4", "E4"); nothing for a pass, a
// cell off the board of `size` or anything that is not a name.
std::optional<Move> parseCellName(std::string_view text, unsigned size);

} // namespace notation
