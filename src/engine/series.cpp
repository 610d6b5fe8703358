// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series.h"

SeriesTally playSeries(TGame& game, unsigned levelA, unsigned levelB, unsigned long long games)
{
    SeriesTally tally;
    for (unsigned long long g = 0; g < games; ++g) {
        game.NewGame();
        game.GameType = raw(GameKind::ComputerVsComputer);
        game.Skill[1] = static_cast<std::uint8_t>(levelA);
        game.Skill[2] = static_cast<std::uint8_t>(levelB);
        while (game.Result == raw(GameResult::Open)) {
            game.ComputerMove();
            game.CheckEnd();
            ++tally.moves;
        }
        ++tally.games;
        if (game.Result == raw(GameResult::FirstWins))
            ++tally.wins1;
        else if (game.Result == raw(GameResult::SecondWins))
            ++tally.wins2;
        else
            ++tally.draws;
    }
    return tally;
}
