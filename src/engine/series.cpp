#include "series.h"

SeriesTally playSeries(TGame& game, unsigned levelA, unsigned levelB, unsigned long long games)
{
    SeriesTally tally;
    for (unsigned long long g = 0; g < games; ++g) {
        game.NewGame();
        game.GameType = 2;
        game.Skill[1] = static_cast<std::uint8_t>(levelA);
        game.Skill[2] = static_cast<std::uint8_t>(levelB);
        while (game.Result == 0) {
            game.ComputerMove();
            game.CheckEnd();
            ++tally.moves;
        }
        ++tally.games;
        if (game.Result == 1)
            ++tally.wins1;
        else if (game.Result == 2)
            ++tally.wins2;
        else
            ++tally.draws;
    }
    return tally;
}
