// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/position/position.h"

// A yardstick for "mistr": a plain alpha-beta search to a fixed depth on the
// rules core alone, with an evaluation of its own that never changes
// (mobility, corners, the cells diagonal to an empty corner). No table, no
// deepening, nothing taken from the searching level; of equally good moves
// the program's generator picks one, so a seed fixes its games.
class AlphaBetaPlayer {
public:
    static constexpr unsigned MaxDepth = 20;

    // depth is 1 ... MaxDepth.
    explicit AlphaBetaPlayer(unsigned depth);

    // The move for the side to move in a position whose game goes on.
    Move choose(const Position& position);

    // The positions visited by every choose() so far.
    unsigned long long nodes() const { return nodes_; }

private:
    template <unsigned N> Move chooseOn(const SizedPosition<N>& root);

    unsigned depth_;
    unsigned long long nodes_ = 0;
};
