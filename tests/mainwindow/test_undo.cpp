// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QMetaObject>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "common/gauge.h"
#include "engine/random.h"
#include "formparts.h"
#include "mainwindow/canvas.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "mainwindowfixture.h"
#include "paintcounter.h"
#include "shortsound.h"
#include "sound/soundplayer.h"
#include "testmode/testwindow.h"

namespace {
// Everything a restored position must bring back, the status panel included.
struct State {
    // Holds TBoard::Capacity squared entries, x outermost, so cell (x, y) sits at x * Capacity +
    // y. describe() computes its index the same way, and both must change together.
    std::vector<Cell> cells;
    // The counters and settings in the order state() lists them. describe() prints them without
    // labels, so that list is the key to a failure message.
    std::vector<unsigned> fields;
    QString count1, count2, turnLine;

    bool operator==(const State& o) const
    {
        return cells == o.cells && fields == o.fields && count1 == o.count1 && count2 == o.count2 &&
               turnLine == o.turnLine;
    }
};

// Base of every test here that works on the shown window. A test drives it with newGame() and
// act(), takes snapshots with state() and compares them, while player lets it count sounds or hook
// into a move that is still waiting for one.
class UndoTest : public ShownMainWindow {
protected:
    // The base set-up comes first because it provides the form used below. The fixed seed makes
    // random choices repeat from run to run, so scripts with computer moves reach the same
    // positions each time.
    void SetUp() override
    {
        ShownMainWindow::SetUp();
        Rng::Global().Seed(11);
        auto sound = std::make_unique<ShortSound>();
        // The raw pointer is taken before the move empties the unique_ptr. The form owns the sound
        // player from then on, so this pointer may be used only while the form keeps it.
        player = sound.get();
        form->setSoundPlayer(std::move(sound));
        ui().Zvuk1->trigger();
    }
    // The generator is global to the process. Without the reseed, tests that run later would
    // inherit the sequence started by the fixed seed.
    void TearDown() override
    {
        ShownMainWindow::TearDown();
        Rng::Global().Reseed();
    }

    State state()
    {
        const TGame& g = game();
        // The empty braces stand for cells, filled by the loop below. A number added to the second
        // list is at once compared by operator== and printed by describe(), with no other change
        // needed.
        State s{{},
                {g.CurrentPlayer, g.StoneCount[1], g.StoneCount[2], g.LegalCount[1],
                 g.LegalCount[2], g.Result, g.Busy, g.GameType, g.HumanPlayer, g.BoardSize},
                ui().StaticText1->text(),
                ui().StaticText2->text(),
                ui().StaticText3->text()};
        for (unsigned x = 0; x < TBoard::Capacity; ++x)
            for (unsigned y = 0; y < TBoard::Capacity; ++y)
                s.cells.push_back(g.Board(x, y));
        return s;
    }

    // The type is the object name of a menu action, such as "clvscl", and must exist because the
    // result of findChild is used unchecked.
    void newGame(const std::string& type, bool computerStarts = false)
    {
        form->findChild<QAction*>(QString::fromStdString(type))->trigger();
        (computerStarts ? ui().PcStart : ui().ClStart)->trigger();
        // Comes last, so that the new game begins with the type and the starting side chosen just
        // before.
        ui().Novhra1->trigger();
    }

    // The first cell, in scan order, that the player to move may take.
    void personMoves()
    {
        // A cell is a set of bits, and the mark of the player to move shows that the cell is
        // legal. Rows are scanned from the top and the first hit returns after one click, so the
        // same position gives the same move.
        for (int y = 0; y < game().BoardSize; ++y)
            for (int x = 0; x < game().BoardSize; ++x)
                if (game().Board(x, y) & markOf(game().CurrentPlayer)) return clickCell(x, y);
        // Records a failure without stopping the test: the caller goes on although no click was
        // made.
        ADD_FAILURE() << "no legal cell";
    }
    // Sends a real key press to the window instead of triggering the action, so the test also
    // covers what happens to the key when the command is disabled.
    void undoKey() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }

    // One step of a script: m a person's move, c the computer's (a key), p a
    // right-click pass, u Ctrl+Z, r Ctrl+Y, R Ctrl+Shift+Z, n "Nová hra", L and
    // F lock and free the menus as the test window does.
    void act(char step)
    {
        switch (step) {
        case 'm':
            return personMoves();
        case 'c':
            return key();
        case 'p':
            return click(cellCentre(0, 0), Qt::RightButton);
        case 'u':
            return undoKey();
        case 'r':
            return QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
        case 'R':
            return QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        case 'n':
            return ui().Novhra1->trigger();
        case 'L':
            return form->setTestMenusEnabled(false);
        case 'F':
            return form->setTestMenusEnabled(true);
        default:
            // FAIL leaves only this function. The script that called it continues, with the test
            // already marked as failed.
            FAIL() << "unknown step " << step;
        }
    }

    bool undoAvailable() { return ui().Zpttah1->isEnabled(); }
    bool redoAvailable() { return ui().Znovu1->isEnabled(); }

    ShortSound* player = nullptr;
};

// Text for failure messages only, and coarser than operator==. It shows the first 8 by 8 cells and
// the last digit of each value, so 2 and 12 look alike and two equal printouts may still belong to
// different states.
std::string describe(const State& s)
{
    std::ostringstream out;
    for (unsigned y = 0; y < 8; ++y) {
        for (unsigned x = 0; x < 8; ++x)
            out << int(s.cells[x * TBoard::Capacity + y]) % 10;
        out << '\n';
    }
    for (unsigned f : s.fields)
        out << f << ' ';
    out << s.count1.toStdString() << ' ' << s.count2.toStdString() << ' '
        << s.turnLine.toStdString();
    return out.str();
}

// A script of steps; a digit after u, r or R names the earlier state (0 the
// start, k the state after the k-th step) that the step must bring back.
struct Sequence {
    // Becomes part of the test's name, so it must be unique within its table and use only letters,
    // digits and underscores.
    const char* name;
    const char* type;
    bool computerStarts;
    const char* script;
};

class SequenceTest : public UndoTest, public testing::WithParamInterface<Sequence> {};

// states grows by one entry per token, undo and redo included, so an index in a script counts
// every step before it. In "m m u1 m r4" the undo is step 3 and must equal state 1. The next move
// is step 4 and drops the redo list, so r4 must change nothing and still equal state 4.
TEST_P(SequenceTest, EveryUndoAndRedoRestoresTheStateItNames)
{
    const Sequence& c = GetParam();
    newGame(c.type, c.computerStarts);
    std::vector<State> states{state()};
    std::istringstream script(c.script);
    std::string token;
    while (script >> token) {
        SCOPED_TRACE("step " + std::to_string(states.size()) + ": " + token);
        const bool history = token.size() > 1;
        // Read before the step, which itself changes what is available. A script may call for an
        // undo with nothing left, like the second u0 in the first row. Then only the state and the
        // silence are checked, since no drawing or gauge reset is due.
        const bool acts = history && (token[0] == 'u' ? undoAvailable() : redoAvailable());
        // Puts the gauge at 2 of 4, so that the 0 expected after the step proves a reset and is
        // not just the value it had anyway.
        ui().Gauge1->SetMaxValue(4);
        ui().Gauge1->SetProgress(2);
        const int plays = player->plays;
        // Created anew for each token, directly before the step, so the count covers the drawing
        // of this step alone.
        PaintCounter counter(image());

        act(token[0]);

        states.push_back(state());
        if (!history) continue;
        const State& expected = states.at(std::stoul(token.substr(1)));
        EXPECT_TRUE(states.back() == expected) << "got\n"
                                               << describe(states.back()) << "\nexpected\n"
                                               << describe(expected);
        EXPECT_EQ(player->plays, plays) << "no sound";
        if (!acts) continue;
        EXPECT_EQ(counter.paints, 1) << "one drawing";
        EXPECT_EQ(ui().Gauge1->Progress(), 0);
        EXPECT_TRUE(game().IsConsistent());
    }
    // Checked once for the whole script: no move, undo or redo in it, available or not, may have
    // shown a message box.
    EXPECT_TRUE(boxes.empty());
}

// Against the computer, one undo takes back the person's move together with the reply: after "m c
// m c", u2 returns to the state after the first pair. In "c m c u1 u1 r3" the computer's opening
// move is no one's to take back, so the second u1 changes nothing. In the locked row, u1 and r0 do
// nothing while L is in force, and the same keys work after F because the lists were kept.
INSTANTIATE_TEST_SUITE_P(
    ByGameType, SequenceTest,
    testing::Values(
        Sequence{"PersonsMovesOneByOne", "clvscl", false, "m m m u2 u1 u0 u0 r1 r2 R3 r3"},
        Sequence{"PassIsAStepOfItsOwn", "clvscl", false, "m m p m u3 u2 u1 u0 r1 r2 r3 r4"},
        Sequence{"NewMoveDropsTheRedoList", "clvscl", false, "m m u1 m r4"},
        Sequence{"NewGameClearsBothLists", "clvscl", false, "m m u1 n u4 r4"},
        Sequence{"ComputersReplyGoesWithThePersonsMove", "clvspc", false, "m c m c u2 u0 r2 r4"},
        Sequence{"UndoBeforeTheReplyTakesThePersonsMove", "clvspc", false, "m c m u2 r3 c u2"},
        Sequence{"PersonsPassGoesWithTheReply", "clvspc", false, "p c u0 r2"},
        Sequence{"ComputersFirstMoveStays", "clvspc", true, "c m c u1 u1 r3"},
        Sequence{"ComputerAgainstComputerHasNoUndo", "pcvspc", false, "c c u2 c r4"},
        Sequence{"LockedMenusKeepTheLists", "clvscl", false, "m L u1 F u0 L r0 F r1"}),
    [](const testing::TestParamInfo<Sequence>& row) { return std::string(row.param.name); });

struct Availability {
    const char* name;
    const char* type;
    // One character per step with no spaces or indexes, unlike the scripts of Sequence. An empty
    // string tests the state right after the new game.
    const char* script;
    bool undo;
    bool redo;
};

class AvailabilityTest : public UndoTest, public testing::WithParamInterface<Availability> {};

TEST_P(AvailabilityTest, CommandsAreAvailableOnlyWithSomethingToDo)
{
    const Availability& c = GetParam();
    newGame(c.type);
    for (const char* step = c.script; *step; ++step)
        act(*step);
    EXPECT_EQ(undoAvailable(), c.undo);
    EXPECT_EQ(redoAvailable(), c.redo);
}

// The rows "mmu", "mmuL" and "mmuLF" belong together: locking turns both commands off, and freeing
// the menus brings both back without a further move.
INSTANTIATE_TEST_SUITE_P(
    Menu, AvailabilityTest,
    testing::Values(Availability{"AtTheStart", "clvscl", "", false, false},
                    Availability{"AfterAMove", "clvscl", "m", true, false},
                    Availability{"AfterAPass", "clvscl", "p", true, false},
                    Availability{"AfterAnUndo", "clvscl", "mu", false, true},
                    Availability{"AfterTwoMovesAndAnUndo", "clvscl", "mmu", true, true},
                    Availability{"AfterUndoAndRedo", "clvscl", "mur", true, false},
                    Availability{"AfterANewGame", "clvscl", "mmun", false, false},
                    Availability{"WhileTheTestWindowLocksTheMenus", "clvscl", "mmuL", false, false},
                    Availability{"OnceTheMenusAreFreeAgain", "clvscl", "mmuLF", true, true},
                    Availability{"AfterThePersonsPassAndTheReply", "clvspc", "pc", true, false},
                    Availability{"ComputerAgainstComputer", "pcvspc", "ccc", false, false}),
    [](const testing::TestParamInfo<Availability>& row) { return std::string(row.param.name); });

// A shortcut whose action is disabled reaches the window as an ordinary key press, and a key press
// is also what lets the computer move. The test therefore tries the shortcuts while the computer
// is to move, where a wrong reaction would show as a changed player or an extra stone.
TEST_F(UndoTest, ShortcutsOfUnavailableCommandsNeverMakeTheComputerMove)
{
    newGame("clvspc");
    personMoves();
    undoKey();
    ASSERT_FALSE(undoAvailable());
    ASSERT_EQ(game().CurrentPlayer, 1);
    key();
    ASSERT_EQ(game().CurrentPlayer, 1) << "the person is to move";
    act('r');
    ASSERT_EQ(game().CurrentPlayer, 2) << "the computer is to move";
    ASSERT_FALSE(redoAvailable());
    for (char step : {'r', 'R'})
        act(step);
    // One move is on the undo list here, so it is the lock alone that makes Ctrl+Z unavailable.
    form->setTestMenusEnabled(false);
    undoKey();
    EXPECT_EQ(game().CurrentPlayer, 2) << "the computer has not moved";
    // Four stones at the start and one placed. Captures change the owner of stones, not their
    // total, so a sixth stone would mean that the computer had moved.
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 5);
}

// Player 1 plays (2, 0) and takes (1, 0): three stones each, and neither side
// can move any more.
const std::vector<std::string> DrawnInOne = {"12......", "........", "........", "........",
                                             "........", "........", "......22", ".......2"};

class EndOfGameUndoTest : public UndoTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        newGame(GetParam());
        // The position is written straight into the game after newGame(), which would otherwise
        // replace it. Draw() and UpdateStatus() then bring the picture and the panel into line,
        // because state() also reads the panel's labels.
        setPosition(game(), DrawnInOne);
        game().Draw();
        form->UpdateStatus();
    }
};

TEST_P(EndOfGameUndoTest, UndoReopensTheGameAndRedoEndsItAgain)
{
    const State before = state();
    clickCell(2, 0);
    // Player 1 has one stone and player 2 four before the move. Placing one and turning one makes
    // it three each, and 3 is the result for a draw.
    ASSERT_EQ(game().Result, 3u);
    ASSERT_EQ(boxes.size(), 1u);
    const State over = state();
    // A pass after the end is no step of its own: the undo goes back to the move.
    click(cellCentre(5, 5), Qt::RightButton);
    ASSERT_EQ(boxes.size(), 2u);
    // Taken apart from the state before the pass, because undo files the position it leaves. The
    // redo further down must therefore match this state, while playing the move again must match
    // the earlier one.
    const State passedOver = state();

    undoKey();
    EXPECT_TRUE(state() == before) << describe(state());
    EXPECT_EQ(game().Result, 0u);
    EXPECT_FALSE(game().Busy);
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("4"));
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    EXPECT_EQ(boxes.size(), 2u) << "a reopened game shows no result";

    act('r');
    EXPECT_TRUE(state() == passedOver);
    EXPECT_EQ(boxes.size(), 3u) << "the end is announced again";
    act('u');
    // Plays the same move by hand instead of redoing it, which shows that the reopened game
    // accepts moves and ends in the same way.
    clickCell(2, 0);
    EXPECT_TRUE(state() == over) << "the game plays on from the reopened position";
}

INSTANTIATE_TEST_SUITE_P(ByGameType, EndOfGameUndoTest, testing::Values("clvscl", "clvspc"));

// Player 1 plays (4, 2); the computer's one reply, (0, 4), ends the game.
TEST_F(UndoTest, ComputersReplyThatEndsTheGameComesBackWithItsStatusPanel)
{
    newGame("clvspc");
    setPosition(game(), {"..1.....", ".2.2....", "2.......", "1.......", "........", "........",
                         "........", "........"});
    game().Draw();
    form->UpdateStatus();
    const State before = state();
    // The stone on (4, 2) turns (3, 1), which lies between it and (2, 0). Player 2 can then close
    // in (0, 3) from (0, 4) with its stone on (0, 2), after which neither side has a move.
    clickCell(4, 2);
    key();
    ASSERT_NE(game().Result, 0u);
    ASSERT_EQ(ownerOf(game().Board(0, 4)), 2u);
    const State over = state();
    EXPECT_EQ(over.turnLine, QStringLiteral("Na řadě je hráč 2")) << "kept from before the reply";

    act('u');
    EXPECT_TRUE(state() == before) << describe(state());
    // The comparison includes the turn line, so redo has to bring back the text as it stood, which
    // still names player 2 although the game is over.
    act('r');
    EXPECT_TRUE(state() == over) << describe(state());
}

// What arrives while the second move of a game waits for the sound of its
// second stone, and the state the game must reach: 0 the start, 1 after the
// first move, 2 after the second.
struct DuringTheSound {
    const char* name;
    const char* requests;
    // Used as an index into the recorded states for 0 and 1. For 2 there is no recorded state to
    // compare with, and the test checks the stones and the player instead.
    int expected;
    bool undo;
    bool redo;
};

class SoundWaitTest : public UndoTest, public testing::WithParamInterface<DuringTheSound> {};

TEST_P(SoundWaitTest, RequestsWaitForTheMoveToEnd)
{
    const DuringTheSound& c = GetParam();
    newGame("clvscl");
    std::vector<State> states{state()};
    personMoves();
    states.push_back(state());

    // No stone count can be -1, so a value still at -1 after the move shows that the queued
    // requests never ran during it.
    int stonesAtTheRequests = -1;
    int stonesAfterTheRequests = -1;
    // The number the next sound will have. The hook waits for the one after it, when the first
    // stone's sound is over and the move is halfway through.
    const int firstSound = player->plays + 1;
    player->onStart = [&](int n) {
        if (n != firstSound + 1) return;
        // Queued, so the requests do not run inside the sound player's own start call but from the
        // event loop, while the move waits for the sound. That is how real input would arrive in
        // the middle of a move.
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                stonesAtTheRequests = game().StoneCount[1] + game().StoneCount[2];
                for (const char* r = c.requests; *r; ++r)
                    act(*r);
                // Counted in the same call as the first number, so any difference could come only
                // from the requests. They must be put off, not carried out on a half-finished
                // board.
                stonesAfterTheRequests = game().StoneCount[1] + game().StoneCount[2];
            },
            Qt::QueuedConnection);
    };
    personMoves();
    // The hook refers to local variables of this test and must not stay behind in the player,
    // which lives longer than they do.
    player->onStart = nullptr;
    ASSERT_NE(stonesAtTheRequests, -1) << "the requests came during the wait";
    EXPECT_EQ(stonesAfterTheRequests, stonesAtTheRequests) << "nothing changed under the move";
    EXPECT_GE(player->plays, firstSound + 1) << "the move went on with its sounds";

    // The state after the second move cannot be recorded, since personMoves() returns only when
    // the requests have run too. Four stones plus two moves make 6, and player 1 is to move again.
    if (c.expected == 2) {
        EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 6) << "the second move stands";
        EXPECT_EQ(game().CurrentPlayer, 1);
    } else {
        EXPECT_TRUE(state() == states.at(c.expected)) << describe(state());
    }
    EXPECT_TRUE(game().IsConsistent());
    EXPECT_EQ(undoAvailable(), c.undo);
    EXPECT_EQ(redoAvailable(), c.redo);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SoundWaitTest,
    testing::Values(DuringTheSound{"UndoTakesBackTheMoveThatWaited", "u", 1, true, true},
                    DuringTheSound{"TwoUndosTakeBackBothMoves", "uu", 0, false, true},
                    DuringTheSound{"PassThenUndoTakesBackThePass", "pu", 2, true, true},
                    DuringTheSound{"NewGameClearsTheListsFirst", "nu", 0, false, false},
                    DuringTheSound{"UndoBeforeANewGameIsMoot", "un", 0, false, false}),
    [](const testing::TestParamInfo<DuringTheSound>& row) { return std::string(row.param.name); });

// What arrives during the sound of the second move's second stone runs after
// the move, in the order it came; a new game makes what came before it moot.
struct InOrder {
    const char* name;
    const char* requests;
    int stones;
    int playerToMove;
    bool undo;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter by
// name.
void PrintTo(const InOrder& c, std::ostream* os)
{
    *os << c.name;
}

class ArrivalOrderTest : public UndoTest, public testing::WithParamInterface<InOrder> {};

TEST_P(ArrivalOrderTest, RequestsRunInTheOrderTheyCame)
{
    const InOrder& c = GetParam();
    newGame("clvscl");
    personMoves();
    // Two sounds ahead is the second sound of the coming move: if 2 sounds have been played, the
    // hook acts on number 4.
    const int secondSound = player->plays + 2;
    player->onStart = [&](int n) {
        if (n != secondSound) return;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                for (const char* r = c.requests; *r; ++r)
                    act(*r);
            },
            Qt::QueuedConnection);
    };
    personMoves();
    player->onStart = nullptr;
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], c.stones);
    EXPECT_EQ(game().CurrentPlayer, c.playerToMove);
    EXPECT_EQ(ui().StaticText3->text(),
              QStringLiteral("Na řadě je hráč ") + QString::number(c.playerToMove));
    EXPECT_EQ(undoAvailable(), c.undo);
    EXPECT_TRUE(game().IsConsistent());
}

// Without requests the second move leaves 6 stones and player 1 to move. "pp" passes twice and
// comes back to player 1, while "pup" keeps only its last pass, so player 2 is to move. "np"
// passes in the new game with its 4 stones, and that pass can be undone. In "pn" the new game
// comes last and leaves nothing to undo.
INSTANTIATE_TEST_SUITE_P(Requests, ArrivalOrderTest,
                         testing::Values(InOrder{"NewGameThenPass", "np", 4, 2, true},
                                         InOrder{"PassThenNewGame", "pn", 4, 1, false},
                                         InOrder{"TwoPasses", "pp", 6, 1, true},
                                         InOrder{"PassUndoPass", "pup", 6, 2, true}),
                         [](const testing::TestParamInfo<InOrder>& row) {
                             return std::string(row.param.name);
                         });

// The last move of a game, and during its sound a pass and a new game: the
// pass would only show the result again, and the new game makes it moot.
TEST_F(UndoTest, NewGameDuringTheLastMoveDropsThePassBeforeIt)
{
    newGame("clvscl");
    setPosition(game(), DrawnInOne);
    game().Draw();
    form->UpdateStatus();
    player->onStart = [&](int n) {
        // The position was set without playing a move, so the last move's first sound is the first
        // one this player starts.
        if (n != 1) return;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                act('p');
                act('n');
            },
            Qt::QueuedConnection);
    };
    clickCell(2, 0);
    player->onStart = nullptr;
    // Covers two boxes: the one for the move that ended the game and the one that the pass would
    // have shown again.
    EXPECT_TRUE(boxes.empty()) << "no result box for the game that the new one replaced";
    EXPECT_EQ(game().Result, 0u);
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 4);
    EXPECT_EQ(game().CurrentPlayer, 1);
}

TEST_F(UndoTest, CloseDuringTheSoundComesAfterTheMove)
{
    newGame("clvscl");
    personMoves();
    const int secondSound = player->plays + 2;
    // Both flags start with the value that fails the test, so it cannot pass if the queued request
    // never runs.
    bool closedAtOnce = true;
    bool visibleAfterTheRequest = false;
    player->onStart = [&](int n) {
        if (n != secondSound) return;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                // QWidget::close() returns false when the window refuses to close. The request
                // must be refused for the moment, remembered, and carried out once the move is
                // complete.
                closedAtOnce = form->close();
                visibleAfterTheRequest = form->isVisible();
            },
            Qt::QueuedConnection);
    };
    personMoves();
    player->onStart = nullptr;
    EXPECT_FALSE(closedAtOnce);
    EXPECT_TRUE(visibleAfterTheRequest);
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 6) << "the move was made in full";
    EXPECT_FALSE(form->isVisible()) << "then the window closed";
}

// A position that fails the consistency check must never come back.
struct Corruption {
    const char* name;
    std::function<void(TGame&)> corrupt;
    // Chooses which list receives the damaged position, and with it the command that has to refuse
    // it.
    bool inTheRedoList;
    const char* message;
};

class CorruptionTest : public UndoTest, public testing::WithParamInterface<Corruption> {};

// The lists are not touched directly. The test damages the current game and then takes a step that
// files it: a further move puts it on the undo list, an undo puts it on the redo list. The command
// that would bring it back must then change nothing, draw nothing and show one error box.
TEST_P(CorruptionTest, StateThatFailsTheCheckIsRefusedWithTheErrorBox)
{
    const Corruption& c = GetParam();
    newGame("clvscl");
    personMoves();
    if (c.inTheRedoList) {
        personMoves();
        c.corrupt(game());
        act('u');
        ASSERT_TRUE(game().IsConsistent());
    } else {
        c.corrupt(game());
        personMoves();
    }
    const State before = state();
    PaintCounter counter(image());

    act(c.inTheRedoList ? 'r' : 'u');

    EXPECT_TRUE(state() == before) << "the game stays as it was";
    EXPECT_EQ(counter.paints, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Tumbrik V.1.0"));
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
    // In the undo cases the list also held the position before the first move. The command is
    // disabled all the same, so the whole list goes and not just the damaged entry.
    EXPECT_FALSE(c.inTheRedoList ? redoAvailable() : undoAvailable()) << "the list is dropped";
}

// Leaves the board alone and raises only the count, so the two disagree by one stone.
void counterOutOfStep(TGame& g)
{
    g.StoneCount[2] = static_cast<std::uint16_t>(g.StoneCount[2] + 1);
}

// Player 2's mark on a cell far from the next moves, gone without its count.
void markMissing(TGame& g)
{
    // Runs from the bottom right corner, opposite to personMoves(), so the move played next does
    // not use the changed cell. Testing y before the decrement lets the unsigned counter stop at 0
    // without wrapping round.
    for (unsigned y = g.BoardSize; y-- > 0;)
        for (unsigned x = g.BoardSize; x-- > 0;)
            if (g.Board(x, y) & markOf(2)) {
                // Clears one bit only: a mark of player 1 on the same cell stays, and so does the
                // count of player 2's legal moves, which is now one too high.
                g.Board(x, y) = static_cast<Cell>(g.Board(x, y) & ~markOf(2));
                return;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, CorruptionTest,
    testing::Values(Corruption{"UndoToACounterOutOfStep", counterOutOfStep, false,
                               "Uložená pozice je poškozená, tah nelze vrátit."},
                    Corruption{"UndoToAMissingMark", markMissing, false,
                               "Uložená pozice je poškozená, tah nelze vrátit."},
                    Corruption{"RedoToACounterOutOfStep", counterOutOfStep, true,
                               "Uložená pozice je poškozená, tah nelze zopakovat."}),
    [](const testing::TestParamInfo<Corruption>& row) { return std::string(row.param.name); });

TEST_F(UndoTest, RecordLoadedAfterAMoveStaysThroughUndoAndRedo)
{
    newGame("clvscl");
    personMoves();
    // Set after the move, when the position before it is already on the undo list. If undo or redo
    // brought back the record along with the position, these two lines would be lost.
    game().GameRecord = {"loaded", "record"};
    act('u');
    act('r');
    EXPECT_EQ(game().GameRecord, (RecordLines{"loaded", "record"}));
}

// A run plays its games on the main window's game, outside the window's turns:
// nothing of it may be taken back, also while the test window is hidden.
TEST(UndoDuringATestRun, CommandsStayUnavailableAndTheRunGoesOn)
{
    // This test uses no fixture, so it installs a handler of its own that ignores message boxes
    // and removes it at the end, so that later tests do not inherit it.
    Messages::setHandler([](const MessageRequest&) {});
    TForm6 form6;
    TForm1 form1;
    form6.setMainWindow(&form1);
    form1.setTestWindow(&form6);
    form1.show();
    partsOf(form1).clvscl->trigger();
    partsOf(form1).Novhra1->trigger();
    // The middle of cell (2, 4) with cells of 25 pixels, which is the point (62, 112).
    const QPoint at(2 * 25 + 12, 4 * 25 + 12);
    form1.Image1MouseDown(Qt::LeftButton, at);
    form1.Image1MouseUp(Qt::LeftButton, at);
    ASSERT_TRUE(partsOf(form1).Zpttah1->isEnabled());
    form1.Testovat1Click();
    EXPECT_FALSE(partsOf(form1).Zpttah1->isEnabled());

    partsOf(form6).CheckBox1->setChecked(true);
    partsOf(form6).Edit1->setText(QStringLiteral("2"));
    bool seen = false;
    bool availableInTheRun = true;
    // Button1Click() returns only when the run is over, so the look at the commands has to be
    // queued first and is carried out by the event loop during the run.
    QMetaObject::invokeMethod(
        &form6,
        [&] {
            // Hidden on purpose: the commands must stay unavailable because a run is going on, not
            // because the test window can be seen.
            form6.hide();
            seen = form6.Running();
            availableInTheRun =
                partsOf(form1).Zpttah1->isEnabled() || partsOf(form1).Znovu1->isEnabled();
            // Calls the handler directly, past the disabled menu item, so the handler itself must
            // also leave the run's game alone.
            form1.Zpttah1Click();
        },
        Qt::QueuedConnection);
    form6.Button1Click();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(availableInTheRun);
    EXPECT_NE(partsOf(form6).Memo1->toPlainText(), QString()) << "the run reported";
    EXPECT_FALSE(partsOf(form1).Zpttah1->isEnabled()) << "the run ended with a new game";
    EXPECT_EQ(form1.game().StoneCount[1] + form1.game().StoneCount[2], 4);
    Messages::setHandler({});
}
// The last-move dot as the window shows it.
class LastStoneDotTest : public UndoTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        (GetParam() ? ui().Predloha1 : ui().Predloha2)->trigger();
        ui().PossibleCur->trigger();
        newGame("clvspc");
        ui().Vyznaitposledntah1->trigger();
    }

    // The cell whose dot the picture shows, found against the same board drawn
    // with the item unchecked: the two differ by one 5 x 5 square or not at all.
    std::optional<QPoint> dottedCell()
    {
        // Takes the picture with the dot, switches the item off for a second picture and on again
        // for a third. The item ends as it was found, and the first and third pictures must be
        // equal.
        const QImage dotted = image()->picture();
        ui().Vyznaitposledntah1->trigger();
        const QImage plain = image()->picture();
        ui().Vyznaitposledntah1->trigger();
        EXPECT_EQ(image()->picture(), dotted) << "the item redraws at once";
        if (GetParam()) {
            // The grid look takes no state from earlier drawings.
            QImage fresh(201, 201, QImage::Format_RGB32);
            Canvas canvas(fresh);
            renderBoard(canvas, game(), {true, true, false});
            // QImage compares unequal when the formats differ, so the fresh picture is converted
            // before the comparison.
            EXPECT_EQ(fresh.convertToFormat(plain.format()), plain)
                << "unchecked, the board is drawn as it always was";
        }
        QRect square;
        int differing = 0;
        for (int y = 0; y < 201; ++y)
            for (int x = 0; x < 201; ++x)
                if (dotted.pixel(x, y) != plain.pixel(x, y)) {
                    ++differing;
                    // Grows the bounding box pixel by pixel from an empty rectangle. If 25 pixels
                    // differ and the box is 5 by 5, every pixel in the box differs, so the dot is
                    // one filled square.
                    square |= QRect(x, y, 1, 1);
                }
        if (differing == 0) return std::nullopt;
        EXPECT_EQ(differing, 25);
        EXPECT_EQ(square.size(), QSize(5, 5));
        const int c = game().CellSize;
        // Whole-number division turns the square's corner into a cell: with cells of 25 pixels, a
        // square starting at x = 60 lies in column 2.
        const QPoint cell(square.x() / c, square.y() / c);
        const unsigned owner = ownerOf(game().Board(cell.x(), cell.y()));
        EXPECT_NE(owner, 0u) << "the dot lies on a stone";
        if (owner != 0) {
            EXPECT_EQ(Canvas::fromRgb(dotted.pixel(square.x(), square.y())),
                      game().PlayerColor[3 - owner])
                << "in the other player's colour";
        }
        return cell;
    }

    // The cell where the game's last move put its stone.
    QPoint lastPlaced()
    {
        // The pointer is null when no move has been made, and a pass has no cell. Both record a
        // failure and return (0, 0), which is also a real cell, so the recorded failure is what
        // tells them apart.
        const GameMove* m = game().lastMove();
        if (!m || m->move.isPass()) {
            ADD_FAILURE() << "no stone placed";
            return {};
        }
        return {int(m->move.x()), int(m->move.y())};
    }
};

TEST_P(LastStoneDotTest, FollowsTheLastStoneThroughMovesPassesUndoAndRedo)
{
    EXPECT_EQ(dottedCell(), std::nullopt) << "no stone placed yet";
    personMoves();
    const QPoint persons = lastPlaced();
    EXPECT_EQ(dottedCell(), persons);

    key();
    const QPoint computers = lastPlaced();
    EXPECT_NE(computers, persons);
    EXPECT_EQ(dottedCell(), computers);

    personMoves();
    EXPECT_EQ(dottedCell(), lastPlaced());
    // The computer has not replied yet, so this undo takes back the person's move alone. After the
    // pass is undone as well, the next undo removes the first move and its reply together, which
    // leads back to the start. The two redos then restore that pair and the pass.
    act('u');
    EXPECT_EQ(dottedCell(), computers) << "the restored position's last stone";
    act('p');
    EXPECT_EQ(dottedCell(), computers) << "a pass places no stone";
    act('u');
    EXPECT_EQ(dottedCell(), computers);
    act('u');
    EXPECT_EQ(dottedCell(), std::nullopt) << "back at the start";
    act('r');
    EXPECT_EQ(dottedCell(), computers);
    act('r');
    EXPECT_EQ(dottedCell(), computers);
    act('n');
    EXPECT_EQ(dottedCell(), std::nullopt);
}

// Looks at the picture in the middle of the third move. The new stone must already carry the dot,
// and the computer's stone, which had it until now, must have lost it.
TEST_P(LastStoneDotTest, MovesToTheNewStoneAsSoonAsItIsDrawn)
{
    personMoves();
    key();
    const std::size_t movesBefore = game().moves().size();
    const int firstSound = player->plays + 1;
    // The middles of the stones as the second sound of the move starts: the set
    // stone has been drawn, the first captured one not yet.
    TColor placedCentre = 0;
    int undotted = 0;
    player->onStart = [&](int n) {
        if (n != firstSound + 1) return;
        // The move in progress is filed already. The stone whose sound starts
        // has turned on the board but is not drawn yet: it shows its old colour.
        ASSERT_EQ(game().moves().size(), movesBefore + 1);
        const GameMove& move = *game().lastMove();
        const QPoint placed = lastPlaced();
        const int c = game().CellSize;
        for (int y = 0; y < game().BoardSize; ++y)
            for (int x = 0; x < game().BoardSize; ++x) {
                const TColor centre =
                    Canvas::fromRgb(image()->picture().pixel(x * c + c / 2, y * c + c / 2));
                unsigned owner = ownerOf(game().Board(x, y));
                // The board already gives a turned stone its new owner while the picture still
                // shows the old one. 3 - owner swaps 1 and 2 to get the colour on the screen.
                if (move.turned.contains(Move::at(unsigned(x), unsigned(y)))) owner = 3 - owner;
                if (QPoint(x, y) == placed) {
                    placedCentre = centre;
                } else if (owner != 0) {
                    EXPECT_EQ(centre, game().PlayerColor[owner]) << "no dot at " << x << "," << y;
                    ++undotted;
                }
            }
    };
    personMoves();
    player->onStart = nullptr;
    EXPECT_EQ(placedCentre, game().PlayerColor[2]) << "the blue stone shows the red dot";
    // Four stones at the start and one from each of the two earlier moves. The count also proves
    // that the hook ran, since it would otherwise still be 0.
    EXPECT_EQ(undotted, 6) << "the stones of the board before the move";
}

INSTANTIATE_TEST_SUITE_P(Looks, LastStoneDotTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "Grid" : "Checkerboard");
                         });
} // namespace
