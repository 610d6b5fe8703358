// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>

#include "settings.h"
#include "tgame.h"

struct SeriesTally {
    // Games played to their end; a game stopped before it counts for nobody.
    unsigned long long games = 0;
    unsigned long long wins1 = 0; // player 1
    unsigned long long wins2 = 0; // player 2
    unsigned long long draws = 0;
    // By level: the tested one plays the side that the new game gave the person.
    unsigned long long testedWins = 0;
    unsigned long long comparedWins = 0;
    unsigned long long moves = 0;
    // The series ended early, at the word of its hook.
    bool stopped = false;

    SeriesTally& operator+=(const SeriesTally& other)
    {
        games += other.games;
        wins1 += other.wins1;
        wins2 += other.wins2;
        draws += other.draws;
        testedWins += other.testedWins;
        comparedWins += other.comparedWins;
        moves += other.moves;
        stopped = stopped || other.stopped;
        return *this;
    }
};

// A series of computer-against-computer games between two levels.
struct SeriesPlan {
    // The level of the side that each new game gives the person (player 1,
    // who moves first, unless the computer starts), and of the other side.
    unsigned tested = 1;
    unsigned compared = 1;
    unsigned long long games = 1;
    // What every game is set up from; without it each game reads the view's
    // menus afresh, as the test window's games do.
    std::optional<GameSettings> settings;
};

struct SeriesHooks {
    // After every move, once the end of the game has been looked for: the
    // test window lets events run here and shows the board. False stops the
    // series after this move.
    std::function<bool(TGame&)> afterMove;
    // After every game, with the number of games begun so far.
    std::function<void(unsigned long long)> afterGame;
};

// The one loop of computer-against-computer games, for the test window and
// the benchmark alike: each a new game, then computer against computer at
// the plan's levels, locked (Busy) so that no person's move slips in, moves
// until the result.
SeriesTally playSeries(TGame& game, const SeriesPlan& plan, const SeriesHooks& hooks = {});
