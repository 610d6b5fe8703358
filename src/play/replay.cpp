// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/replay.h"

#include <string>
#include <utility>

#include "engine/headlessview.h"
#include "engine/notation/cellname.h"
#include "engine/notation/ggf.h"

namespace {
using notation::NotationError;

// A cell off the board has no name; it is told by its numbers.
std::string moveText(Move m, unsigned size)
{
    if (m.isPass()) return "PA";
    if (m.x() >= size || m.y() >= size)
        return "(" + std::to_string(m.x()) + ", " + std::to_string(m.y()) + ")";
    return notation::cellName(m, size);
}

bool gameOpen(const TGame& game)
{
    return game.Result == raw(GameResult::Open);
}

// As a turn of the window plays it: PlayTurn's lock, the move, CheckEnd.
void playMove(TGame& game, Move m)
{
    game.Busy = true;
    game.MakeMove(static_cast<std::uint8_t>(m.x()), static_cast<std::uint8_t>(m.y()));
    game.CheckEnd();
    if (gameOpen(game)) game.Busy = false;
}
} // namespace

ReplayedGame replayGame(TGame& shown, const GameSettings& settings, const std::vector<Move>& moves)
{
    GameView& view = shown.view();
    // The sound is off in a headless view, and it draws nothing.
    HeadlessView quiet;
    TGame game = GameHistory::stateOf(shown);
    game.setView(quiet);
    game.NewGame(settings);
    GameHistory history;
    std::uint8_t shownTurn = game.CurrentPlayer;
    unsigned number = 0;
    // Moves of the game that the list has matched; under tournament rules the
    // game passes by itself, and a list may hold that pass or leave it out.
    std::size_t matched = 0;
    for (const Move m : moves) {
        ++number;
        const unsigned size = game.BoardSize;
        if (game.moves().size() > matched) {
            matched = game.moves().size();
            if (m.isPass()) continue;
        }
        if (!gameOpen(game))
            throw NotationError(NotationError::Kind::GameOver, "A move after the end of the game",
                                number, moveText(m, size));
        if (m.isPass() && game.Rules == RuleSet::Tournament)
            throw NotationError(NotationError::Kind::IllegalMove, "A pass while a move is open",
                                number, moveText(m, size));
        if (!m.isPass() && (m.x() >= size || m.y() >= size ||
                            !(game.Board(m.x(), m.y()) & markOf(game.CurrentPlayer))))
            throw NotationError(NotationError::Kind::IllegalMove, "A move against the rules",
                                number, moveText(m, size));
        const std::size_t made = game.moves().size();
        GameHistory::Entry before{GameHistory::stateOf(game), shownTurn};
        before.game.setView(view);
        if (m.isPass())
            game.PlayPass();
        else
            playMove(game, m);
        history.noteStep(std::move(before), game);
        matched = made + 1;
        // The turn line keeps its text once the game is over.
        if (!game.Busy) shownTurn = game.CurrentPlayer;
    }
    game.setView(view);
    return ReplayedGame{std::move(game), std::move(history), shownTurn};
}
