// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/headlessview.h"
#include "play/autoplay.h"
#include "play/requestqueue.h"

namespace {
using Input = AutoPlay::Input;
constexpr int Delay = 2500;

// A game of the given type with the given side to move; the person plays
// side 1 against the computer.
struct GameState {
    GameKind type;
    // Side 1 or 2. The person has side 1, so in a game against the computer 2 means that the
    // computer is to move.
    unsigned toMove;
    // This and the result have defaults, so that a row can be as short as {PvC, 2} for a game that
    // is open and idle.
    bool busy = false;
    GameResult result = GameResult::Open;
};

class Games {
protected:
    // Sets up the one shared game and returns a reference to it. A second call changes the game
    // behind a reference obtained earlier, so a test holds one state at a time.
    TGame& game(const GameState& s)
    {
        game_.GameType = raw(s.type);
        game_.HumanPlayer = 1;
        game_.CurrentPlayer = static_cast<std::uint8_t>(s.toMove);
        game_.Busy = s.busy;
        game_.Result = raw(s.result);
        return game_;
    }

    // Must stay above game_: members are constructed in the order they are declared, and the game
    // is given the view in its constructor.
    HeadlessView view_;
    TGame game_{view_};
};

struct WaitCase {
    const char* name;
    Confirmation mode;
    GameState state;
    // The milliseconds until the computer moves by itself, or nothing when it must not.
    std::optional<int> wait;
};

// GoogleTest finds this by its name and parameter type, and prints the row's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Games is no test class by itself, so the Test base comes from TestWithParam here and from
// testing::Test in AutoPlayTest.
class WaitFor : public Games, public testing::TestWithParam<WaitCase> {};

TEST_P(WaitFor, IsWhatTheModeAndTheTurnAskFor)
{
    const WaitCase& c = GetParam();
    const AutoPlay play;
    EXPECT_EQ(play.waitFor(c.mode, Delay, game(c.state)), c.wait);
}

constexpr auto Auto = Confirmation::Automatic;
constexpr auto Key = Confirmation::Key;
constexpr auto Later = Confirmation::Delay;
constexpr auto PvC = GameKind::PersonVsComputer;
constexpr auto CvC = GameKind::ComputerVsComputer;
constexpr auto PvP = GameKind::PersonVsPerson;

// The rows without a wait differ from a waiting row in as little as one thing. {PvC, 2} under Auto
// waits ReplyMs, and the same state with busy set waits for nothing. The last row is not busy, so
// there the result alone has to hold the move back.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitFor,
    testing::Values(
        WaitCase{"AutomaticRepliesAtOnce", Auto, {PvC, 2}, AutoPlay::ReplyMs},
        WaitCase{"AutomaticBetweenComputersLeavesTimeToWatch", Auto, {CvC, 1}, AutoPlay::WatchMs},
        WaitCase{"AutomaticBetweenComputersEitherSide", Auto, {CvC, 2}, AutoPlay::WatchMs},
        WaitCase{"DelayAgainstAPerson", Later, {PvC, 2}, Delay},
        WaitCase{"DelayBetweenComputers", Later, {CvC, 1}, Delay},
        WaitCase{"KeyNeverMovesOnItsOwn", Key, {PvC, 2}, std::nullopt},
        WaitCase{"KeyBetweenComputers", Key, {CvC, 1}, std::nullopt},
        WaitCase{"ThePersonsTurn", Auto, {PvC, 1}, std::nullopt},
        WaitCase{"ThePersonsTurnUnderDelay", Later, {PvC, 1}, std::nullopt},
        WaitCase{"TwoPersons", Auto, {PvP, 2}, std::nullopt},
        WaitCase{"DuringATurn", Auto, {PvC, 2, true}, std::nullopt},
        WaitCase{"AfterTheEnd", Auto, {CvC, 1, true, GameResult::Draw}, std::nullopt},
        WaitCase{
            "AfterTheEndNotBusy", Later, {PvC, 2, false, GameResult::SecondWins}, std::nullopt}),
    [](const testing::TestParamInfo<WaitCase>& row) { return std::string(row.param.name); });

class AutoPlayTest : public Games, public testing::Test {
protected:
    AutoPlay play;
};

TEST_F(AutoPlayTest, AClickOrKeyPausesAndResumesComputersThatMoveOnTheirOwn)
{
    // Both modes use the same play object. This works because each round ends resumed, which
    // leaves the second one to start without a pause.
    for (const Confirmation mode : {Auto, Later}) {
        TGame& g = game({CvC, 1});
        EXPECT_EQ(play.input(mode, g, false), Input::Paused);
        EXPECT_TRUE(play.paused());
        EXPECT_EQ(play.waitFor(mode, Delay, g), std::nullopt) << "no move while paused";
        // The third argument marks a key held down. Its repeats must not count, or holding the key
        // would switch between pausing and resuming over and over.
        EXPECT_EQ(play.input(mode, g, true), Input::Nothing) << "a held key changes nothing";
        EXPECT_TRUE(play.paused());
        EXPECT_EQ(play.input(mode, g, false), Input::Resumed);
        EXPECT_FALSE(play.paused());
        EXPECT_NE(play.waitFor(mode, Delay, g), std::nullopt);
    }
}

TEST_F(AutoPlayTest, ElsewhereAClickOrKeyMovesAsItAlwaysDid)
{
    EXPECT_EQ(play.input(Key, game({CvC, 1}), false), Input::Move);
    EXPECT_EQ(play.input(Key, game({CvC, 1}), true), Input::Move) << "a held key, as before";
    EXPECT_EQ(play.input(Auto, game({PvC, 2}), false), Input::Move) << "hurries the reply";
    EXPECT_EQ(play.input(Later, game({PvC, 2}), false), Input::Move);
    // Two computers under Auto would normally be paused, but this game has ended, so the input is
    // passed on as a move.
    EXPECT_EQ(play.input(Auto, game({CvC, 2, true, GameResult::FirstWins}), false), Input::Move)
        << "after the end: the result again";
    EXPECT_FALSE(play.paused());
}

TEST_F(AutoPlayTest, ResumeEndsAPause)
{
    TGame& g = game({CvC, 1});
    play.input(Auto, g, false);
    // Ends the pause without any input, after which waitFor gives the usual wait again.
    play.resume();
    EXPECT_FALSE(play.paused());
    EXPECT_EQ(play.waitFor(Auto, Delay, g), AutoPlay::WatchMs);
}

TEST_F(AutoPlayTest, EachArmedMoveVoidsTheOneBefore)
{
    // pendingTicket() may be asked before anything was armed; what it returns then must not count
    // as pending.
    EXPECT_FALSE(play.isPending(play.pendingTicket())) << "nothing armed at first";
    const auto first = play.arm();
    EXPECT_TRUE(play.isPending(first));
    const auto second = play.arm();
    EXPECT_FALSE(play.isPending(first));
    EXPECT_TRUE(play.isPending(second));
    play.giveUp();
    EXPECT_FALSE(play.isPending(second));
    // Zero is no ticket, so it can't be pending.
    EXPECT_FALSE(play.isPending(0));
    // Were a number used again, a timer left over from a move given up could pass for the new one.
    EXPECT_NE(play.arm(), second) << "a ticket is never handed out twice";
}

struct DelayBound {
    long long ms;
    bool valid;
};

class DelayBounds : public testing::TestWithParam<DelayBound> {};

TEST_P(DelayBounds, AreATenthOfASecondToTenSeconds)
{
    EXPECT_EQ(AutoPlay::validDelay(GetParam().ms), GetParam().valid) << GetParam().ms;
}

// Both ends are tested from both sides: 99 and 10001 are refused, 100 and 10000 accepted. The
// default delay has to lie within the same bounds.
INSTANTIATE_TEST_SUITE_P(Bounds, DelayBounds,
                         testing::Values(DelayBound{99, false}, DelayBound{100, true},
                                         DelayBound{10000, true}, DelayBound{10001, false},
                                         DelayBound{0, false}, DelayBound{-500, false},
                                         DelayBound{AutoPlay::DefaultDelayMs, true}));

TEST(ComputerToMove, FollowsTheGameTypeAndTheSideToMove)
{
    HeadlessView view;
    TGame g(view);
    // The person has side 2 here, unlike in Games, so side 1 is the computer's. Between two
    // computers side 2 counts as the computer's all the same, although HumanPlayer still names it.
    g.HumanPlayer = 2;
    g.GameType = raw(GameKind::PersonVsComputer);
    g.CurrentPlayer = 1;
    EXPECT_TRUE(computerToMove(g));
    g.CurrentPlayer = 2;
    EXPECT_FALSE(computerToMove(g));
    g.GameType = raw(GameKind::ComputerVsComputer);
    EXPECT_TRUE(computerToMove(g));
    g.GameType = raw(GameKind::PersonVsPerson);
    EXPECT_FALSE(computerToMove(g));
}
// The computer's reply falls due while a move holds the queue, and a test
// run, a new game or a close is asked beside it: whichever came first runs
// first, and a reply that comes after what gives up the game finds its
// ticket void and makes no move. The window does it with these two.
struct Race {
    const char* name;
    RequestQueue::Kind other;
    // Whether the reply is queued before the other request or after it.
    bool replyFirst;
    // What must have run, in order, in the words that the queued functions add to ran.
    std::vector<std::string> ran;
};

void PrintTo(const Race& r, std::ostream* os)
{
    *os << r.name;
}

class ReplyRace : public testing::TestWithParam<Race> {
protected:
    // What the timer of the reply does when it fires.
    void replyDue()
    {
        // The ticket is read when the timer fires and checked only when the queue gets to the
        // reply. Whatever runs in between can make it void by giving up.
        const std::uint64_t ticket = play.pendingTicket();
        queue.add(RequestQueue::Kind::AutoMove, [this, ticket] {
            if (!play.isPending(ticket)) {
                ran.push_back("reply given up");
                return;
            }
            // The ticket is used up before the move is made, so the same reply can't be made
            // twice.
            play.giveUp();
            ran.push_back("reply");
        });
    }
    // Each of them gives up a reply that is pending.
    void ask(RequestQueue::Kind kind, const char* name)
    {
        queue.add(kind, [this, name] {
            play.giveUp();
            ran.push_back(name);
        });
    }

    RequestQueue queue;
    AutoPlay play;
    std::vector<std::string> ran;
};

TEST_P(ReplyRace, OneOfThemInTheOrderAsked)
{
    const Race& r = GetParam();
    const char* name = r.other == RequestQueue::Kind::TestRun   ? "test run"
                       : r.other == RequestQueue::Kind::NewGame ? "new game"
                                                                : "close";
    // The reply is armed before anything is queued, so the ticket is still pending when replyDue
    // reads it, in either order.
    play.arm();
    {
        // Stands for the move in progress. As long as it lives, requests are only collected, and
        // this is why ran is still empty at the end of the block.
        const RequestQueue::Scope move(queue, RequestQueue::Part::StoneSound);
        if (r.replyFirst) replyDue();
        ask(r.other, name);
        if (!r.replyFirst) replyDue();
        EXPECT_TRUE(ran.empty());
    }
    // Called after the scope has closed, so that nothing holds the queue any more.
    queue.runWaiting();
    EXPECT_EQ(ran, r.ran);
    EXPECT_FALSE(play.isPending(play.pendingTicket())) << "nothing left pending";
    EXPECT_FALSE(queue.waiting(RequestQueue::Kind::AutoMove));
}

// In ReplyThenNewGame the reply leaves no trace, not even "reply given up": the new game takes it
// out of the queue before it runs. In NewGameThenReply it is queued later, so it does run and
// finds its ticket void.
INSTANTIATE_TEST_SUITE_P(
    Requests, ReplyRace,
    testing::Values(
        Race{"ReplyThenTestRun", RequestQueue::Kind::TestRun, true, {"reply", "test run"}},
        Race{
            "TestRunThenReply", RequestQueue::Kind::TestRun, false, {"test run", "reply given up"}},
        // A reply not yet begun is moot under a new game, as a pass is.
        Race{"ReplyThenNewGame", RequestQueue::Kind::NewGame, true, {"new game"}},
        Race{
            "NewGameThenReply", RequestQueue::Kind::NewGame, false, {"new game", "reply given up"}},
        Race{"ReplyThenClose", RequestQueue::Kind::Close, true, {"reply", "close"}},
        Race{"CloseThenReply", RequestQueue::Kind::Close, false, {"close", "reply given up"}}),
    [](const testing::TestParamInfo<Race>& row) { return std::string(row.param.name); });
} // namespace
