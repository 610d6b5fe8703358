// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/requestqueue.h"

#include <algorithm>
#include <utility>

// Holds back work that would change the game while a move is under way. Scopes count the nested
// parts of a move; add files a request and tries the queue at once. The end of a Scope starts
// nothing by itself: what was held back runs at the next add or runWaiting.
RequestQueue::RequestQueue(std::function<void(const Action&)> runner) : runner_(std::move(runner))
{
}

// The counter is held by reference, so the queue must outlive its scopes.
RequestQueue::Scope::Scope(RequestQueue& queue, Part part)
    : depth_(queue.depths_[static_cast<int>(part)])
{
    ++depth_;
}

RequestQueue::Scope::~Scope()
{
    --depth_;
}

void RequestQueue::add(Kind kind, Action run)
{
    if (kind == Kind::NewGame) {
        const auto moot = [](const Waiting& w) {
            return w.kind == Kind::NewGame || w.kind == Kind::Pass || w.kind == Kind::Undo ||
                   w.kind == Kind::Redo || w.kind == Kind::AutoMove;
        };
        // A waiting Close or TestRun stays.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), moot), waiting_.end());
    } else if (kind == Kind::Undo || kind == Kind::Redo) {
        // The computer's reply that the person takes back is given up unmade.
        const auto moot = [](const Waiting& w) { return w.kind == Kind::AutoMove; };
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), moot), waiting_.end());
    }
    waiting_.push_back({kind, std::move(run)});
    runWaiting();
}

bool RequestQueue::waiting(Kind kind) const
{
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [kind](const Waiting& w) { return w.kind == kind; });
}

bool RequestQueue::mayRun(Kind kind) const
{
    if (moveInProgress()) return false;
    return kind != Kind::Close || !closeHeld();
}

void RequestQueue::runWaiting()
{
    for (;;) {
        // Searched from the front each time, since the request just run may have changed the queue
        // or begun a move.
        const auto next = std::find_if(waiting_.begin(), waiting_.end(),
                                       [this](const Waiting& w) { return mayRun(w.kind); });
        if (next == waiting_.end()) return;
        // Moved out first, because the erase destroys the entry.
        const Action run = std::move(next->run);
        waiting_.erase(next);
        // An exception that escapes here ends the loop; the requests behind it stay queued for a
        // later call.
        if (runner_)
            runner_(run);
        else
            run();
    }
}

bool RequestQueue::gameGivenUp() const
{
    // A close waits for a test run's end, and the run's games go on meanwhile.
    const bool held = closeHeld();
    return std::any_of(waiting_.begin(), waiting_.end(), [held](const Waiting& w) {
        return w.kind == Kind::NewGame || w.kind == Kind::TestRun ||
               (w.kind == Kind::Close && !held);
    });
}
