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
// instead of playing them, by the position's rules. Under the program's rule
// passes are not moves: a side without a move has ended the game. Under
// tournament rules the pass of a side without a move is one, as other
// programs count it.
unsigned long long perft(const Position& position, unsigned depth);

namespace detail {
// A position one move above the last depth: its moves are counted, not played.
template <unsigned N> unsigned long long leafCount(const SizedPosition<N>& position)
{
    const CellSet<N> moves = position.moves();
    return moves.any() && position.opponentCanMove() ? moves.count() : 0;
}

template <unsigned N>
unsigned long long endRulePerft(const SizedPosition<N>& position, unsigned depth)
{
    if (depth == 0) return 1;
    if (depth == 1) return leafCount(position);
    const CellSet<N> moves = position.moves();
    if (!moves.any() || !position.opponentCanMove()) return 0;
    unsigned long long nodes = 0;
    // The level above the last counts its children in the loop: a call saved
    // for each of the most numerous positions.
    if (depth == 2) {
        for (unsigned cell : moves)
            nodes += leafCount(position.play(cell));
        return nodes;
    }
    for (unsigned cell : moves)
        nodes += endRulePerft(position.play(cell), depth - 1);
    return nodes;
}

template <unsigned N>
unsigned long long tournamentPerft(const SizedPosition<N>& position, unsigned depth)
{
    if (depth == 0) return 1;
    const CellSet<N> moves = position.moves();
    if (!moves.any())
        return position.opponentCanMove() ? tournamentPerft(position.passed(), depth - 1) : 0;
    if (depth == 1) return moves.count();
    unsigned long long nodes = 0;
    for (unsigned cell : moves)
        nodes += tournamentPerft(position.play(cell), depth - 1);
    return nodes;
}
} // namespace detail

template <unsigned N> unsigned long long perft(const SizedPosition<N>& position, unsigned depth)
{
    return position.rules() == RuleSet::Tumbrik ? detail::endRulePerft(position, depth)
                                                : detail::tournamentPerft(position, depth);
}
