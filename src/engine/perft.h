// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/position/position.h"
#include "tgame.h"

// Positions reached after depth moves from the game's position, walking the
// engine's own legal-move marks with MakeMove on copies of the game. A
// position where either side has no legal move ends the game there, so it
// has no children.
unsigned long long perft(const TGame& game, unsigned depth);

// The same count on the rules core, which counts the moves of the last depth
// instead of playing them. Passes are not moves here: a side without a move
// has ended the game.
unsigned long long perft(const Position& position, unsigned depth);

namespace detail {
// A position one move above the last depth: its moves are counted, not played.
template <unsigned N> unsigned long long leafCount(const SizedPosition<N>& position)
{
    const CellSet<N> moves = position.moves();
    return moves.any() && position.opponentCanMove() ? moves.count() : 0;
}
} // namespace detail

template <unsigned N> unsigned long long perft(const SizedPosition<N>& position, unsigned depth)
{
    if (depth == 0) return 1;
    if (depth == 1) return detail::leafCount(position);
    const CellSet<N> moves = position.moves();
    if (!moves.any() || !position.opponentCanMove()) return 0;
    unsigned long long nodes = 0;
    // The level above the last counts its children in the loop: a call saved
    // for each of the most numerous positions.
    if (depth == 2) {
        for (unsigned cell : moves)
            nodes += detail::leafCount(position.play(cell));
        return nodes;
    }
    for (unsigned cell : moves)
        nodes += perft(position.play(cell), depth - 1);
    return nodes;
}
