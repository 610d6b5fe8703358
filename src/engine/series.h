// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tgame.h"

struct SeriesTally {
    unsigned long long games = 0;
    unsigned long long wins1 = 0;
    unsigned long long wins2 = 0;
    unsigned long long draws = 0;
    unsigned long long moves = 0;

    SeriesTally& operator+=(const SeriesTally& other)
    {
        games += other.games;
        wins1 += other.wins1;
        wins2 += other.wins2;
        draws += other.draws;
        moves += other.moves;
        return *this;
    }
};

// Computer-against-computer games as the test mode plays them: each a new game
// from the view's settings, player 1 at levelA and player 2 at levelB, moves
// until the result.
SeriesTally playSeries(TGame& game, unsigned levelA, unsigned levelB, unsigned long long games);
