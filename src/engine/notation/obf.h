// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>
#include <vector>

#include "engine/position/position.h"

namespace notation {

// A move with the exact final margin it leads to for the side that plays it.
struct ScoredMove {
    Move move = Move::pass();
    int margin = 0;
};

// One position of an endgame test file in the line format that Othello
// programs share, under tournament rules, and the moves the file scores,
// best first.
struct ObfPosition {
    Position position = Position::start(8, RuleSet::Tournament);
    std::vector<ScoredMove> moves;

    // The moves with the best score: any of them is a right answer.
    std::vector<Move> bestMoves() const;
};

// "<cells> <side>; <move>:<score>; ...": the cells row by row from a1 (64, 100
// or 144 of them), X for black (player 1), O for white, - for empty; the side
// to move, X or O; then any number of scored moves, named as cellName names
// them. Anything else is refused (std::invalid_argument naming the fault).
ObfPosition readObf(std::string_view line);

} // namespace notation
