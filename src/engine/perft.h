#pragma once

#include "tgame.h"

// Positions reached after depth moves from the game's position, walking the
// engine's own legal-move marks with MakeMove on copies of the game. A
// position where either side has no legal move ends the game there, so it
// has no children.
unsigned long long perft(const TGame& game, unsigned depth);
