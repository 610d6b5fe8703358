#pragma once

#include "tgame.h"

struct SeriesTally {
    unsigned long long games = 0;
    unsigned long long wins1 = 0;
    unsigned long long wins2 = 0;
    unsigned long long draws = 0;
    unsigned long long moves = 0;
};

// Computer-against-computer games as the test mode plays them: each a new game
// from the view's settings, player 1 at levelA and player 2 at levelB, moves
// until the result.
SeriesTally playSeries(TGame& game, unsigned levelA, unsigned levelB, unsigned long long games);
