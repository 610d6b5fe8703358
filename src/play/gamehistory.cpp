// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/gamehistory.h"

#include <utility>

TGame GameHistory::stateOf(TGame& game)
{
    // The record is moved aside for the copy and comes back also when the copy throws.
    struct RecordAside {
        TGame& game;
        RecordLines record;
        ~RecordAside() { game.GameRecord.swap(record); }
    } aside{game, {}};
    aside.record.swap(game.GameRecord);
    return game;
}

void GameHistory::restoreState(TGame& game, TGame state)
{
    state.GameRecord = std::move(game.GameRecord);
    game = std::move(state);
}

bool GameHistory::personsStep(const TGame& before)
{
    if (before.Busy || before.Result != raw(GameResult::Open)) return false;
    return before.GameType == raw(GameKind::PersonVsPerson) ||
           (before.GameType == raw(GameKind::PersonVsComputer) &&
            before.CurrentPlayer == before.HumanPlayer);
}

void GameHistory::noteStep(Entry before, const TGame& after)
{
    // A step is what the game made of it: a move, a pass, or an end.
    const bool changed =
        after.moves().size() != before.game.moves().size() || after.Result != before.game.Result;
    if (!changed) return;
    if (personsStep(before.game))
        record(std::move(before));
    else
        dropRedo();
}

void GameHistory::record(Entry before)
{
    undo_.push_back(std::move(before));
    redo_.clear();
}

void GameHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

std::optional<GameHistory::Entry> GameHistory::undo(Entry current)
{
    return step(undo_, redo_, std::move(current));
}

std::optional<GameHistory::Entry> GameHistory::redo(Entry current)
{
    return step(redo_, undo_, std::move(current));
}

std::optional<GameHistory::Entry> GameHistory::step(std::vector<Entry>& from,
                                                    std::vector<Entry>& to, Entry current)
{
    if (from.empty()) return std::nullopt;
    if (!from.back().game.IsConsistent()) {
        // Going past it would jump two steps at once, so the entries beyond it go too.
        from.clear();
        return std::nullopt;
    }
    Entry target = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(current));
    return target;
}
