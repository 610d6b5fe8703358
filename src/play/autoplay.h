// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include "engine/tgame.h"

// "Způsob potvrzení": what sets off a move of the computer.
enum class Confirmation {
    Automatic, // as soon as its turn comes
    Key,       // a click on the board or a key, one move each
    Delay,     // on its own, after a delay the player chose
};

// The computer is to move in this game, whatever the game's state.
bool computerToMove(const TGame& game);

// When the computer moves on its own, and the one such move that may be
// pending. The window keeps the timer; this says how long it waits, and a
// pending move lives only as long as its ticket: whatever changes the game
// or the mode (a turn, a new game, an undo or redo, a pause, a close, a test
// run) gives it up and asks afresh.
class AutoPlay {
public:
    // Against the computer the reply comes at once; between two computers
    // each move stays in sight for a moment.
    static constexpr int ReplyMs = 0;
    static constexpr int WatchMs = 500;
    // The delay of "Po časové prodlevě...".
    static constexpr int MinDelayMs = 100;
    static constexpr int MaxDelayMs = 10000;
    static constexpr int DefaultDelayMs = 1000;
    static bool validDelay(long long ms) { return ms >= MinDelayMs && ms <= MaxDelayMs; }

    // The wait before the computer moves on its own in the game as it is
    // now, or none: under "Klávesa", while paused, while a turn is under way
    // (Busy), after the end, and whenever a person is to move.
    std::optional<int> waitFor(Confirmation mode, int delayMs, const TGame& game) const;

    // What a click on the board or a character key does.
    enum class Input {
        Move,    // what it always did: one move of the computer, if it is to move
        Paused,  // computer against computer moving on its own: it stops...
        Resumed, // ...and goes on
        Nothing, // a key held down there, which would pause and resume at random
    };
    Input input(Confirmation mode, const TGame& game, bool autoRepeat);
    bool paused() const { return paused_; }
    // A new game, or another mode chosen, goes on without a pause.
    void resume() { paused_ = false; }

    // Arms a pending move and returns its ticket; the ticket of any earlier
    // one is void from now on.
    std::uint64_t arm() { return pending_ = ++issued_; }
    void giveUp() { pending_ = 0; }
    bool isPending(std::uint64_t ticket) const { return ticket != 0 && ticket == pending_; }
    std::uint64_t pendingTicket() const { return pending_; }

private:
    bool paused_ = false;
    std::uint64_t issued_ = 0;
    std::uint64_t pending_ = 0;
};
