// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series.h"

namespace {
void setUpForSeries(TGame& game, const SeriesPlan& plan)
{
    game.GameType = raw(GameKind::ComputerVsComputer);
    const unsigned tested = game.HumanPlayer;
    game.Skill[tested] = static_cast<std::uint8_t>(plan.tested);
    game.Skill[3 - tested] = static_cast<std::uint8_t>(plan.compared);
    game.Busy = true;
}
} // namespace

SeriesTally playSeries(TGame& game, const SeriesPlan& plan, const SeriesHooks& hooks)
{
    SeriesTally tally;
    bool stop = false;
    for (unsigned long long g = 0; g < plan.games && !stop; ++g) {
        if (plan.settings)
            game.NewGame(*plan.settings);
        else
            game.NewGame();
        setUpForSeries(game, plan);
        std::uint8_t result = raw(GameResult::Open);
        unsigned tested = 0;
        do {
            game.ComputerMove();
            game.CheckEnd();
            ++tally.moves;
            // Taken before the hook: it may let events run, which may set up a
            // new game, and a game that has just been decided still counts.
            result = game.Result;
            tested = game.HumanPlayer;
            if (hooks.afterMove && !hooks.afterMove(game))
                stop = true;
            else if (result == raw(GameResult::Open) && !game.Busy)
                // A new game set up meanwhile becomes this game of the series.
                setUpForSeries(game, plan);
        } while (!stop && result == raw(GameResult::Open));
        // A stop after the last move of the last game stops nothing.
        tally.stopped = stop && (result == raw(GameResult::Open) || g + 1 < plan.games);

        if (result != raw(GameResult::Open)) {
            ++tally.games;
            if (result == raw(GameResult::Draw)) {
                ++tally.draws;
            } else {
                ++(result == raw(GameResult::FirstWins) ? tally.wins1 : tally.wins2);
                ++(result == tested ? tally.testedWins : tally.comparedWins);
            }
        }
        if (hooks.afterGame) hooks.afterGame(g + 1);
    }
    return tally;
}
