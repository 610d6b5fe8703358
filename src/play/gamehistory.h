// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tgame.h"

// The undo and redo lists of a game. Each entry is a position that one undo
// returns to: the game's plain data as it was then, its moves among them.
// Which steps a person takes back at once is settled here, from the moves the
// game made, so the window only hands over the game before and after a step.
class GameHistory {
public:
    struct Entry {
        TGame game;
        // The player whom the status panel named as to move; it keeps its
        // text while a game is over, so a redo to the end brings it back.
        std::uint8_t shownTurn = 0;
    };

    // The game's data without its record. Only a new game writes the record and
    // the record commands load it, so undo leaves it alone; it may be long.
    static TGame stateOf(TGame& game);
    // Puts a state from stateOf back, keeping the game's record.
    static void restoreState(TGame& game, TGame state);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // A step of the game, from `before` to `after`; one that made no move and
    // ended no game is none. A step that begins with a person to move is
    // filed for one undo; against the computer its reply comes with it,
    // since the step after it has no person to move. A step without a person
    // to move at its start (the computer's first move, a step after the
    // end) is not filed, but no redo leads past it.
    void noteStep(Entry before, const TGame& after);
    // Files `before` for one undo whatever the step was: every move its own
    // step, as the engine protocol takes them back.
    void record(Entry before);
    void dropRedo() { redo_.clear(); }
    void clear();

    // The entry an undo (a redo) returns to; the current state goes on the
    // other list. A state that fails the game's consistency check is never
    // handed out: the list it came from is dropped instead and the result is empty.
    std::optional<Entry> undo(Entry current);
    std::optional<Entry> redo(Entry current);

    // Whether the step from a game in this state can be taken back: the game
    // goes on and a person is to move.
    static bool personsStep(const TGame& before);

private:
    static std::optional<Entry> step(std::vector<Entry>& from, std::vector<Entry>& to,
                                     Entry current);

    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
};
