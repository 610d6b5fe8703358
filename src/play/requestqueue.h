// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <functional>

// What waits for the end of a move, and the moves under way. A move nests:
// a turn of the window, a stone's sound that it waits for, the computer's
// search; events run inside each, and with them handlers that must not change
// the game in the middle of the move. Those hand their work over here, and it
// runs once no move is under way, in the order it came.
class RequestQueue {
public:
    enum class Kind {
        NewGame,
        Pass,
        Undo,
        Redo,
        Close,
        // The test window's "Testovat" and "Přerušit".
        TestRun,
        // A move of the computer on its own, when its time has come.
        AutoMove,
    };
    // The parts of a move, each of which may run inside another.
    enum class Part { Turn, StoneSound, Search };
    using Action = std::function<void()>;

    // Each request runs through `runner`, which may catch and show what it
    // throws; without one it runs as it is.
    explicit RequestQueue(std::function<void(const Action&)> runner = {});
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // A close also waits while this holds: a test run keeps the window open
    // until its report is written.
    void setCloseHeld(std::function<bool()> held) { closeHeld_ = std::move(held); }

    // Keeps a part of a move under way for as long as it lives, also when
    // what runs inside it throws.
    class Scope {
    public:
        Scope(RequestQueue& queue, Part part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int& depth_;
    };
    Scope enter(Part part) { return Scope(*this, part); }

    bool moveInProgress() const { return depths_[0] > 0 || depths_[1] > 0 || depths_[2] > 0; }
    // How many of this part run inside one another now.
    int depth(Part part) const { return depths_[static_cast<int>(part)]; }

    // Runs the request now when nothing holds it back, otherwise once the
    // move has ended (runWaiting), after the requests before it. A new game
    // makes the new games, passes, undos, redos and computer's moves of its
    // own before it moot; an undo or a redo makes such a move moot.
    void add(Kind kind, Action run);
    bool waiting(Kind kind) const;
    bool mayRun(Kind kind) const;
    // Runs, in order, every waiting request that may run; a close that a
    // test run holds lets the others pass. Each leaves the queue before it
    // runs: it may let events run and come back here, and one that fails is
    // not tried again.
    void runWaiting();

    // A request waits that gives up the game the computer is thinking about:
    // a new game, the test window's start or stop, or a close that no test
    // run holds.
    bool gameGivenUp() const;

private:
    struct Waiting {
        Kind kind;
        Action run;
    };
    bool closeHeld() const { return closeHeld_ && closeHeld_(); }

    std::function<void(const Action&)> runner_;
    std::function<bool()> closeHeld_;
    std::deque<Waiting> waiting_;
    int depths_[3] = {0, 0, 0};
};
