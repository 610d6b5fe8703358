// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/autoplay.h"

namespace {
bool watched(const TGame& game)
{
    return game.GameType == raw(GameKind::ComputerVsComputer);
}

bool movesOnItsOwn(Confirmation mode)
{
    return mode == Confirmation::Automatic || mode == Confirmation::Delay;
}
} // namespace

bool computerToMove(const TGame& game)
{
    return watched(game) || (game.GameType == raw(GameKind::PersonVsComputer) &&
                             game.CurrentPlayer != game.HumanPlayer);
}

std::optional<int> AutoPlay::waitFor(Confirmation mode, int delayMs, const TGame& game) const
{
    if (!movesOnItsOwn(mode) || paused_) return std::nullopt;
    if (game.Busy || game.Result != raw(GameResult::Open) || !computerToMove(game))
        return std::nullopt;
    if (mode == Confirmation::Delay) return delayMs;
    return watched(game) ? WatchMs : ReplyMs;
}

AutoPlay::Input AutoPlay::input(Confirmation mode, const TGame& game, bool autoRepeat)
{
    // Against a person a click still hurries the reply, and after the end it
    // shows the result again, as it always did.
    if (!movesOnItsOwn(mode) || !watched(game) || game.Result != raw(GameResult::Open))
        return Input::Move;
    if (autoRepeat) return Input::Nothing;
    paused_ = !paused_;
    return paused_ ? Input::Paused : Input::Resumed;
}
