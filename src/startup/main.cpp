#include <cstdio>

#include "engine/headlessview.h"
#include "engine/tgame.h"

// Until the windows exist: one computer-against-computer game in the terminal.
int main()
{
    HeadlessView view;
    view.SetChecked(MenuItem::pcvspc, true);
    TGame game(view);
    game.Init();
    int moves = 0;
    while (game.Result == 0) {
        game.ComputerMove();
        game.CheckEnd();
        ++moves;
    }
    std::printf("moves=%d stones1=%u stones2=%u result=%u\n", moves, unsigned(game.StoneCount[1]),
                unsigned(game.StoneCount[2]), unsigned(game.Result));
    return 0;
}
