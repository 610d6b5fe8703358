// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "play/requestqueue.h"

namespace {
using Kind = RequestQueue::Kind;
using Part = RequestQueue::Part;

const char* nameOf(Kind kind)
{
    // There is no default label, so a compiler that checks switches over enums can warn when a new
    // kind lacks a name. The return after the switch serves values outside the enum.
    switch (kind) {
    case Kind::NewGame:
        return "new game";
    case Kind::Pass:
        return "pass";
    case Kind::Undo:
        return "undo";
    case Kind::Redo:
        return "redo";
    case Kind::Close:
        return "close";
    case Kind::TestRun:
        return "test run";
    case Kind::AutoMove:
        return "computer's move";
    }
    return "?";
}

// A queue whose requests write their names into `ran` as they run.
struct Recorder {
    RequestQueue queue;
    std::vector<std::string> ran;

    void add(Kind kind)
    {
        // The action holds a pointer to this recorder, so the recorder must stay where it is while
        // requests wait. With no move under way the action runs before add returns.
        queue.add(kind, [this, kind] { ran.push_back(nameOf(kind)); });
    }
};

struct Arrival {
    const char* name;
    std::vector<Kind> during; // requests that arrive while a move is under way
    // The names of the requests that ran, in order; those that a later request made moot are
    // missing.
    std::vector<std::string> after;
};

void PrintTo(const Arrival& c, std::ostream* os)
{
    *os << c.name;
}

class DuringAMove : public testing::TestWithParam<Arrival> {};

TEST_P(DuringAMove, RequestsRunWhenItEndsInTheirOrderNewGamesMakingTheStepsBeforeThemMoot)
{
    Recorder r;
    {
        const RequestQueue::Scope turn(r.queue, Part::Turn);
        for (const Kind kind : GetParam().during)
            r.add(kind);
        // Asking outright must not get round the hold: while the scope lives, runWaiting leaves
        // the requests where they are.
        r.queue.runWaiting();
        EXPECT_TRUE(r.ran.empty()) << "nothing runs in the middle of a move";
    }
    // The end of the scope only lifts the hold. The requests run at this call, not in the
    // destructor.
    r.queue.runWaiting();
    EXPECT_EQ(r.ran, GetParam().after);
    // Dropped requests must be gone too, not only those that ran.
    for (const Kind kind : GetParam().during)
        EXPECT_FALSE(r.queue.waiting(kind)) << nameOf(kind);
}

// With undo, new game, redo, new game, undo, the second new game drops the four-entry list before
// it down to nothing, and only the last undo follows it. An undo or redo drops only the computer's
// move waiting before it: the redo leaves the earlier undo in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuringAMove,
    testing::Values(
        Arrival{
            "InTheOrderTheyCame", {Kind::Pass, Kind::Undo, Kind::Redo}, {"pass", "undo", "redo"}},
        Arrival{"NewGameDropsThePassBeforeIt", {Kind::Pass, Kind::NewGame}, {"new game"}},
        Arrival{"PassAfterANewGameStays", {Kind::NewGame, Kind::Pass}, {"new game", "pass"}},
        Arrival{"NewGameDropsUndosRedosAndNewGames",
                {Kind::Undo, Kind::NewGame, Kind::Redo, Kind::NewGame, Kind::Undo},
                {"new game", "undo"}},
        Arrival{"TestRunAndCloseAreNotMoot",
                {Kind::TestRun, Kind::Close, Kind::NewGame},
                {"test run", "close", "new game"}},
        Arrival{"NewGameDropsTheComputersMoveBeforeIt",
                {Kind::AutoMove, Kind::NewGame, Kind::AutoMove},
                {"new game", "computer's move"}},
        Arrival{"UndoAndRedoDropTheComputersMoveBeforeThem",
                {Kind::AutoMove, Kind::Undo, Kind::AutoMove, Kind::Redo},
                {"undo", "redo"}},
        Arrival{"TheComputersMoveAndATestRunOrACloseRunInTheirOrder",
                {Kind::AutoMove, Kind::TestRun, Kind::AutoMove, Kind::Close, Kind::Pass},
                {"computer's move", "test run", "computer's move", "close", "pass"}}),
    [](const testing::TestParamInfo<Arrival>& row) { return std::string(row.param.name); });

TEST(RequestQueue, RunsAtOnceWhenNoMoveIsUnderWay)
{
    Recorder r;
    r.add(Kind::Pass);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"pass"}));
    EXPECT_FALSE(r.queue.waiting(Kind::Pass));
}

TEST(RequestQueue, EveryPartOfAMoveHoldsRequestsUntilTheLastEnds)
{
    Recorder r;
    // Held by pointers so that the test can choose when each part ends. The turn ends before the
    // sound that began inside it, an order that nested blocks could not give.
    auto turn = std::make_unique<RequestQueue::Scope>(r.queue, Part::Turn);
    auto sound = std::make_unique<RequestQueue::Scope>(r.queue, Part::StoneSound);
    {
        const RequestQueue::Scope search(r.queue, Part::Search);
        const RequestQueue::Scope nested(r.queue, Part::Search);
        // Parts are counted, not just flagged, so the inner search ending would leave the outer
        // one still in progress.
        EXPECT_EQ(r.queue.depth(Part::Search), 2);
        r.add(Kind::Undo);
    }
    EXPECT_EQ(r.queue.depth(Part::Search), 0);
    r.queue.runWaiting();
    turn.reset();
    r.queue.runWaiting();
    EXPECT_TRUE(r.ran.empty()) << "the sound still plays";
    EXPECT_TRUE(r.queue.moveInProgress());
    sound.reset();
    // The move is over only when the count of each part is back at zero; the undo still waits
    // until the queue is asked to run.
    EXPECT_FALSE(r.queue.moveInProgress());
    r.queue.runWaiting();
    EXPECT_EQ(r.ran, (std::vector<std::string>{"undo"}));
}

TEST(RequestQueue, APartEndsAlsoWhenWhatRunsInsideItThrows)
{
    RequestQueue queue;
    try {
        const RequestQueue::Scope turn(queue, Part::Turn);
        // The scope's destructor runs as the exception leaves the block, so the part is ended
        // without any call in the catch.
        throw std::runtime_error("Internal error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(queue.moveInProgress());
    EXPECT_EQ(queue.depth(Part::Turn), 0);
}

TEST(RequestQueue, AHeldCloseLetsTheOthersPassAndRunsOnceReleased)
{
    Recorder r;
    bool runActive = true;
    // The condition is a function that the queue asks again when it is about to run things. It
    // captures the flag by reference, so the change made below is seen.
    r.queue.setCloseHeld([&runActive] { return runActive; });
    r.add(Kind::Close);
    r.add(Kind::Pass);
    // The close came first but does not block the queue: the pass overtakes it and runs at once.
    EXPECT_EQ(r.ran, (std::vector<std::string>{"pass"}));
    EXPECT_TRUE(r.queue.waiting(Kind::Close));
    EXPECT_FALSE(r.queue.mayRun(Kind::Close));
    EXPECT_TRUE(r.queue.mayRun(Kind::NewGame));
    runActive = false;
    r.queue.runWaiting();
    EXPECT_EQ(r.ran, (std::vector<std::string>{"pass", "close"}));
}

TEST(RequestQueue, AFailingRequestIsNotTriedAgainAndTheNextOnesRun)
{
    std::vector<std::string> ran;
    std::vector<std::string> shown;
    // The runner is given each action to call and decides what becomes of an exception. This one
    // notes the message and returns, so the queue goes on to the redo.
    RequestQueue queue([&shown](const RequestQueue::Action& run) {
        try {
            run();
        } catch (const std::exception& e) {
            shown.push_back(e.what());
        }
    });
    {
        const RequestQueue::Scope turn(queue, Part::Turn);
        queue.add(Kind::Undo, [] { throw std::runtime_error("Internal error"); });
        queue.add(Kind::Redo, [&ran] { ran.push_back("redo"); });
    }
    queue.runWaiting();
    // The second call finds nothing left; a failed undo that had stayed in the queue would show
    // its message twice.
    queue.runWaiting();
    EXPECT_EQ(shown, (std::vector<std::string>{"Internal error"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"redo"}));
}

TEST(RequestQueue, WithoutARunnerAFailurePassesOnAndTheRestWait)
{
    std::vector<std::string> ran;
    RequestQueue queue;
    {
        const RequestQueue::Scope turn(queue, Part::Turn);
        queue.add(Kind::Undo, [] { throw std::runtime_error("Internal error"); });
        queue.add(Kind::Redo, [&ran] { ran.push_back("redo"); });
    }
    // With no runner the exception comes out of runWaiting itself. The undo was taken off the
    // queue before it ran, so it is gone, while the redo behind it waits for the next call.
    EXPECT_THROW(queue.runWaiting(), std::runtime_error);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(queue.waiting(Kind::Undo));
    queue.runWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"redo"}));
}

// A request may let events run, and with them new requests come: they run
// after those that already waited.
TEST(RequestQueue, ARequestAddedWhileOneRunsComesAfterThoseWaiting)
{
    std::vector<std::string> ran;
    RequestQueue queue;
    {
        const RequestQueue::Scope turn(queue, Part::Turn);
        queue.add(Kind::Pass, [&] {
            ran.push_back("pass begins");
            // No move is under way here, so this add starts running what waits before it returns:
            // first the undo that was already there, then the new redo. Both therefore finish
            // before "pass ends" is written.
            queue.add(Kind::Redo, [&ran] { ran.push_back("redo"); });
            ran.push_back("pass ends");
        });
        queue.add(Kind::Undo, [&ran] { ran.push_back("undo"); });
    }
    queue.runWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"pass begins", "undo", "redo", "pass ends"}));
}

struct GivenUp {
    Kind kind;
    bool closeHeld;
    bool givesUp;
};

class GivingUp : public testing::TestWithParam<GivenUp> {};

TEST_P(GivingUp, OnlyWhatReplacesTheGameGivesItUp)
{
    RequestQueue queue;
    const bool held = GetParam().closeHeld;
    queue.setCloseHeld([held] { return held; });
    // The search keeps the request waiting, so that gameGivenUp can be asked while it is still in
    // the queue.
    const RequestQueue::Scope search(queue, Part::Search);
    EXPECT_FALSE(queue.gameGivenUp());
    queue.add(GetParam().kind, [] {});
    EXPECT_EQ(queue.gameGivenUp(), GetParam().givesUp) << nameOf(GetParam().kind);
}

// A close counts only if it may run: the same kind gives the game up when it is free and does not
// when it is held.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GivingUp,
    testing::Values(GivenUp{Kind::NewGame, false, true}, GivenUp{Kind::TestRun, false, true},
                    GivenUp{Kind::Close, false, true}, GivenUp{Kind::Close, true, false},
                    GivenUp{Kind::Pass, false, false}, GivenUp{Kind::Undo, false, false},
                    GivenUp{Kind::Redo, false, false}, GivenUp{Kind::AutoMove, false, false}));
} // namespace
