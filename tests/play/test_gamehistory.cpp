// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/boardtext.h"
#include "gamestate.h"
#include "play/gamehistory.h"
#include "randomrestore.h"

namespace {

// A game played the way the window plays it, each step handed to the history.
class HistoryTest : public testing::Test {
protected:
    void start(MenuItem type, bool computerStarts = false)
    {
        view.SetChecked(type, true);
        if (computerStarts) view.SetChecked(MenuItem::PcStart, true);
        game.Init();
    }

    GameState state() const { return stateOf(game); }

    GameHistory::Entry entry() { return {GameHistory::stateOf(game), game.CurrentPlayer}; }

    template <typename Step> void step(Step s)
    {
        GameHistory::Entry before = entry();
        s();
        history.noteStep(std::move(before), game);
    }

    // m: a person's move on the first legal cell, c: the computer's move (a
    // key), x: a click on a cell where nobody may move, p: a pass, u: undo,
    // r: redo.
    void act(char c)
    {
        switch (c) {
        case 'm': {
            const auto cell = marked(game, game.CurrentPlayer).front();
            return step([&] {
                game.PlayTurn(static_cast<std::uint8_t>(cell.first),
                              static_cast<std::uint8_t>(cell.second));
            });
        }
        case 'c':
            return step([&] { game.PlayTurn(0, 0); });
        case 'x':
            return step([&] { game.PlayTurn(0, 0); });
        case 'p':
            return step([&] { game.PassTurn(); });
        case 'u':
        case 'r': {
            if (!(c == 'u' ? history.canUndo() : history.canRedo())) return;
            auto target = c == 'u' ? history.undo(entry()) : history.redo(entry());
            ASSERT_TRUE(target);
            GameHistory::restoreState(game, std::move(target->game));
            return;
        }
        default:
            FAIL() << "unknown step " << c;
        }
    }

    RandomRestore restore;
    HeadlessView view;
    TGame game{view};
    GameHistory history;
};

// A script of steps; a digit after u or r names the earlier state (0 the
// start, k the state after the k-th step) that the step must bring back.
struct Script {
    const char* name;
    MenuItem type;
    bool computerStarts;
    const char* steps;
};

class Scripts : public HistoryTest, public testing::WithParamInterface<Script> {};

TEST_P(Scripts, EveryUndoAndRedoRestoresTheStateItNames)
{
    Rng::Global().Seed(3);
    start(GetParam().type, GetParam().computerStarts);
    std::vector<GameState> states{state()};
    std::istringstream script(GetParam().steps);
    std::string token;
    while (script >> token) {
        SCOPED_TRACE("step " + std::to_string(states.size()) + ": " + token);
        act(token[0]);
        states.push_back(state());
        if (token.size() > 1) {
            EXPECT_EQ(states.back(), states.at(std::stoul(token.substr(1))));
        }
        EXPECT_TRUE(game.IsConsistent());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByGameType, Scripts,
    testing::Values(
        Script{"PersonsMovesOneByOne", MenuItem::clvscl, false, "m m m u2 u1 u0 u0 r1 r2 r3 r3"},
        Script{"PassIsAStepOfItsOwn", MenuItem::clvscl, false, "m m p m u3 u2 u1 u0 r1 r2 r3 r4"},
        Script{"NewMoveDropsTheRedoList", MenuItem::clvscl, false, "m m u1 m r4"},
        Script{"AClickThatMovesNothingIsNoStep", MenuItem::clvscl, false, "m x u0 r2"},
        Script{"ComputersReplyGoesWithThePersonsMove", MenuItem::clvspc, false,
               "m c m c u2 u0 r2 r4"},
        Script{"UndoBeforeTheReplyTakesThePersonsMove", MenuItem::clvspc, false,
               "m c m u2 r3 c u2"},
        Script{"PersonsPassGoesWithTheReply", MenuItem::clvspc, false, "p c u0 r2"},
        Script{"ComputersFirstMoveStays", MenuItem::clvspc, true, "c m c u1 u1 r3"},
        Script{"ComputerAgainstComputerFilesNothing", MenuItem::pcvspc, false, "c c u2 c r4"}),
    [](const testing::TestParamInfo<Script>& row) { return std::string(row.param.name); });

// The moves come back with their positions: the last stone, the list of moves
// and a saved game read them.
TEST_F(HistoryTest, UndoBringsBackTheMovesOfThen)
{
    start(MenuItem::clvscl);
    act('m');
    const GameMove first = *game.lastMove();
    act('m');
    act('p');
    ASSERT_EQ(game.moves().size(), 3u);
    act('u');
    act('u');
    ASSERT_EQ(game.moves().size(), 1u);
    EXPECT_EQ(game.lastMove()->move, first.move);
    EXPECT_EQ(game.lastMove()->turned, first.turned);
    act('r');
    act('r');
    ASSERT_EQ(game.moves().size(), 3u);
    EXPECT_TRUE(game.lastMove()->move.isPass());
}

// A move that ends the game, then a pass after the end: the pass is no step of
// its own, so one undo reopens the game, and a redo ends it again.
TEST_F(HistoryTest, UndoReopensAFinishedGame)
{
    start(MenuItem::clvscl);
    setPosition(game, {"12......", "........", "........", "........", "........", "........",
                       "......22", ".......2"});
    const GameState before = state();
    act('m');
    ASSERT_EQ(game.Result, raw(GameResult::Draw));
    act('p');
    const GameState passedOver = state();
    act('u');
    EXPECT_EQ(state(), before);
    act('r');
    EXPECT_EQ(state(), passedOver);
}

TEST_F(HistoryTest, RecordFilesEveryMoveWhateverItsGameType)
{
    start(MenuItem::pcvspc);
    const GameState start = state();
    for (int i = 0; i < 3; ++i) {
        GameHistory::Entry before = entry();
        game.ComputerMove();
        game.CheckEnd();
        history.record(std::move(before));
    }
    for (int i = 0; i < 3; ++i)
        act('u');
    EXPECT_EQ(state(), start);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(HistoryTest, ARecordLoadedMeanwhileStaysThroughUndoAndRedo)
{
    start(MenuItem::clvscl);
    act('m');
    game.GameRecord = {"loaded", "record"};
    act('u');
    act('r');
    EXPECT_EQ(game.GameRecord, (RecordLines{"loaded", "record"}));
}

// A position that fails the consistency check never comes back: the list it
// lies in is dropped.
TEST_F(HistoryTest, AStateThatFailsTheCheckIsRefused)
{
    start(MenuItem::clvscl);
    act('m');
    GameHistory::Entry damaged = entry();
    ++damaged.game.StoneCount[2];
    history.record(std::move(damaged));
    act('m');
    ASSERT_TRUE(history.canUndo());
    const GameState now = state();
    EXPECT_TRUE(history.undo(entry())) << "the last step is sound";
    EXPECT_FALSE(history.undo(entry()));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(state(), now) << "the history hands out; it does not restore";
}

TEST_F(HistoryTest, ClearForgetsBothLists)
{
    start(MenuItem::clvscl);
    act('m');
    act('m');
    act('u');
    ASSERT_TRUE(history.canUndo());
    ASSERT_TRUE(history.canRedo());
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}
} // namespace
