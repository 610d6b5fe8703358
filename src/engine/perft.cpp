// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "perft.h"

unsigned long long perft(const TGame& game, unsigned depth)
{
    // Comes before the test for the end of the game, so a finished position still counts as one at
    // depth 0.
    if (depth == 0) return 1;
    if (game.LegalCount[1] == 0 || game.LegalCount[2] == 0) return 0;
    const Cell mark = markOf(game.CurrentPlayer);
    unsigned long long nodes = 0;
    for (std::uint8_t y = 0; y < game.BoardSize; ++y) {
        for (std::uint8_t x = 0; x < game.BoardSize; ++x) {
            if (!(game.Board(x, y) & mark)) continue;
            // Each move is played on its own copy, so the marks being scanned stay those of this
            // position.
            TGame child = game;
            child.MakeMove(x, y);
            nodes += perft(child, depth - 1);
        }
    }
    return nodes;
}

// Turns the size known at run time into the template's N; whatever is not 8 or 10 is read as 12.
unsigned long long perft(const Position& position, unsigned depth)
{
    if (position.size() == 8) return perft(position.sized<8>(), depth);
    if (position.size() == 10) return perft(position.sized<10>(), depth);
    return perft(position.sized<12>(), depth);
}
