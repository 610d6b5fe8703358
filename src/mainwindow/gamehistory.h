// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/tgame.h"

// The undo and redo lists of the main window. Each entry is what one undo
// returns to: the game's plain data as it was then, the stone that carried the
// last-move dot and the turn line the status panel showed.
class GameHistory {
public:
    struct Entry {
        TGame game;
        std::optional<TGame::CellPos> lastStone;
        QString turnLine;
    };

    // The game's data without its record. Only a new game writes the record and
    // the record commands load it, so undo leaves it alone; it may be long.
    static TGame stateOf(TGame& game);
    // Puts a state from stateOf back, keeping the game's record.
    static void restoreState(TGame& game, TGame state);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // A new step of the game: what it started from goes on the undo list, and
    // the redo list no longer leads anywhere.
    void record(Entry before);
    void dropRedo() { redo_.clear(); }
    void clear();

    // The entry an undo (a redo) returns to; the current state goes on the
    // other list. A state that fails the game's consistency check is never
    // handed out: the list it came from is dropped instead and the result is empty.
    std::optional<Entry> undo(Entry current);
    std::optional<Entry> redo(Entry current);

private:
    static std::optional<Entry> step(std::vector<Entry>& from, std::vector<Entry>& to,
                                     Entry current);

    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
};
