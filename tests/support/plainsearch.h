// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "engine/position/position.h"

// The references that the search, the solver and the judge are checked
// against: plain code over the rules core that knows nothing of them.

inline std::vector<Move> legalMoves(const Position& p)
{
    std::vector<Move> moves;
    for (const Move m : p.legalMoves(p.toMove()))
        moves.push_back(m);
    return moves;
}

// The final margin for the side to move with best play on both sides, by a
// plain alpha-beta search under the position's rules.
inline int plainMargin(const Position& p, int alpha = -200, int beta = 200)
{
    if (p.isOver()) return p.margin(p.toMove());
    const std::vector<Move> moves = legalMoves(p);
    if (moves.empty()) return -plainMargin(p.play(Move::pass()), -beta, -alpha);
    int best = -200;
    for (const Move m : moves) {
        best = std::max(best, -plainMargin(p.play(m), -beta, -alpha));
        alpha = std::max(alpha, best);
        if (alpha >= beta) break;
    }
    return best;
}

// A position of a random game under `rules` with `empties` empty cells whose
// game goes on; under tournament rules a side without a move passes.
inline Position randomPosition(unsigned size, RuleSet rules, unsigned seed, unsigned empties)
{
    std::mt19937 rng(seed);
    for (;;) {
        Position p = Position::start(size, rules);
        while (!p.isOver()) {
            if (size * size - p.stoneCount(Player::First) - p.stoneCount(Player::Second) == empties)
                return p;
            const std::vector<Move> moves = legalMoves(p);
            p = p.play(moves.empty() ? Move::pass() : moves[rng() % moves.size()]);
        }
    }
}
