// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "common/gauge.h"
#include "common/messages.h"
#include "engine/random.h"
#include "formparts.h"
#include "inlanguage.h"
#include "mainwindow/delaydialog.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "shortsound.h"

namespace {
// Longer than any test waits: a move armed with it never comes by itself.
constexpr int NeverMs = AutoPlay::MaxDelayMs;
// How long a test gives a move that is due; far more than it takes.
constexpr int DueMs = 5000;
// The whole text is compared, decimal comma included. Its bounds are those of the setter: 0,1 s is
// 100 ms, so 99 is refused, and 10 s is 10000 ms, so 10001 is refused.
const QString DelayRefused = QStringLiteral("Prodleva musí být číslo od 0,1 do 10 sekund.");

// Shared steps for the tests of when the computer's move is made: by a key, at once on its own, or
// after a delay. Tests read the outcome from the game and from autoMovePending(), which tells
// whether a move is armed but not yet made.
class ConfirmationTest : public ShownMainWindow {
protected:
    // The base goes first, while the random numbers are still those of the test. The reseeding
    // then keeps a fixed seed, such as the 21 set by the test of sounds and the gauge, from
    // reaching the tests that follow.
    void TearDown() override
    {
        ShownMainWindow::TearDown();
        Rng::Global().Reseed();
    }

    // Counts the moves that led to the position on the board, so an undo lowers it and a redo
    // raises it again.
    std::size_t moves() { return game().moves().size(); }
    // A new game starts with 4 stones and each stone placed adds one, whoever owns the turned
    // ones: after a move and its reply this is 6.
    unsigned stones() { return game().StoneCount[1] + game().StoneCount[2]; }
    // Runs events until the condition holds and returns at once then. False means that the time
    // ran out, so callers assert the result before they rely on the new state.
    bool eventually(const std::function<bool()>& condition, int ms = DueMs)
    {
        return QTest::qWaitFor(condition, ms);
    }
    // Lets events run for a while; what is due in that time happens.
    void hold(int ms) { QTest::qWait(ms); }

    // The type is chosen first because the new game is then started with it. Tests that trigger
    // Novhra1 alone keep the type already chosen.
    void newGame(QAction* type)
    {
        type->trigger();
        ui().Novhra1->trigger();
    }
    // The person's first move, at (4, 2).
    void personMoves() { clickCell(4, 2); }
    // Any cell where the player to move may play.
    QPoint legalCell()
    {
        // Reads the marks the game keeps in its cells for the player to move, row by row from the
        // top, and takes the first. With no such cell the test fails, and (0, 0) is returned only
        // so that there is a value.
        for (int y = 0; y < game().BoardSize; ++y)
            for (int x = 0; x < game().BoardSize; ++x)
                if (game().Board(x, y) & markOf(game().CurrentPlayer)) return {x, y};
        ADD_FAILURE() << "no legal cell";
        return {};
    }
    // The last argument of the event marks it as an auto-repeat, which is what a held key sends.
    // sendEvent delivers it directly, so the window has dealt with it when this returns.
    void autoRepeatedKey()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QApplication::sendEvent(form.get(), &event);
    }
};

// Follows one exchange through both of its states: the person's move done with the reply armed,
// then the reply made with nothing armed.
TEST_F(ConfirmationTest, AutomaticAnswersThePersonsMoveOnItsOwn)
{
    ui().Automaticky1->trigger();
    EXPECT_EQ(form->confirmation(), Confirmation::Automatic);
    personMoves();
    // The person's move is shown first; the reply comes from the event loop.
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 2"));
    EXPECT_TRUE(form->autoMovePending());
    ASSERT_TRUE(eventually([&] { return game().CurrentPlayer == 1; }));
    EXPECT_EQ(moves(), 2u);
    EXPECT_EQ(stones(), 6u);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    EXPECT_FALSE(form->autoMovePending()) << "the person's turn waits for the person";
    // Time for a surplus move to show itself: the count has to stay at 2.
    hold(200);
    EXPECT_EQ(moves(), 2u);
    EXPECT_TRUE(game().IsConsistent());
}

TEST_F(ConfirmationTest, AutomaticMakesTheComputersFirstMove)
{
    ui().Automaticky1->trigger();
    // Who starts is chosen before the new game, which takes it up. The computer is then player 1
    // and the person player 2.
    ui().PcStart->trigger();
    ui().Novhra1->trigger();
    ASSERT_TRUE(eventually([&] { return moves() == 1; }));
    EXPECT_EQ(game().CurrentPlayer, game().HumanPlayer);
    EXPECT_EQ(game().HumanPlayer, 2);
}

TEST_F(ConfirmationTest, KlavesaNeverMovesOnItsOwn)
{
    newGame(ui().pcvspc);
    // Longer than the half-second pause between computers that move on their own, so a move armed
    // by mistake would be counted here.
    hold(800);
    EXPECT_EQ(moves(), 0u);
    EXPECT_FALSE(form->autoMovePending());
    key();
    EXPECT_EQ(moves(), 1u);
    // One key is worth one move: the other computer's turn must not follow by itself either.
    hold(800);
    EXPECT_EQ(moves(), 1u);
}

// The choice takes effect at once, in the game under way.
TEST_F(ConfirmationTest, ChoosingAutomaticMovesTheWaitingComputer)
{
    personMoves();
    // Gives an automatic reply the chance to come, so that the check below shows a waiting
    // computer and not merely a slow one.
    hold(100);
    ASSERT_EQ(game().CurrentPlayer, 2) << "Klávesa: the computer waits";
    ui().Automaticky1->trigger();
    EXPECT_TRUE(eventually([&] { return game().CurrentPlayer == 1; }));
    EXPECT_EQ(moves(), 2u);
}

TEST_F(ConfirmationTest, ComputersTakeTurnsWithAPauseToWatch)
{
    ui().Automaticky1->trigger();
    newGame(ui().pcvspc);
    EXPECT_EQ(moves(), 0u) << "the first move too waits for its pause";
    ASSERT_TRUE(eventually([&] { return moves() == 1; }));
    // The clock starts when the first move is noticed, which may be a little after it was made.
    // The bound of 300 ms therefore lies well under the 475 ms that a shortened pause could last.
    QElapsedTimer between;
    between.start();
    ASSERT_TRUE(eventually([&] { return moves() == 2; }));
    // Half a second, which a coarse timer may shorten by a twentieth.
    EXPECT_GE(between.elapsed(), 300);
    ASSERT_TRUE(eventually([&] { return moves() == 3; }));
    EXPECT_TRUE(game().IsConsistent());
}

// Runs each test twice, as both kinds of input must have the same effect: true stands for the key
// and false for the click.
class PauseTest : public ConfirmationTest, public testing::WithParamInterface<bool> {
protected:
    // A key, or a click on the board.
    void input()
    {
        if (GetParam())
            key();
        else
            clickCell(0, 0);
    }
};

TEST_P(PauseTest, AClickOrAKeyPausesAndResumesComputersMovingOnTheirOwn)
{
    ui().Automaticky1->trigger();
    newGame(ui().pcvspc);
    ASSERT_TRUE(eventually([&] { return moves() == 1; }));
    // The next move is armed at this point, so the input has something to cancel. The count stays
    // at 1 because between two computers on their own an input does not hurry the move.
    input();
    EXPECT_FALSE(form->autoMovePending());
    EXPECT_EQ(moves(), 1u) << "a pause, not a move";
    // Twice the pause between moves, so a wait that was still running would have ended.
    hold(1000);
    EXPECT_EQ(moves(), 1u);
    // Without this distinction a key held a little too long would pause the game and at once
    // resume it. The 700 ms after it again exceed the pause, so a resumed game would have moved.
    autoRepeatedKey();
    hold(700);
    EXPECT_EQ(moves(), 1u) << "a held key neither resumes nor moves";
    // The second input only arms the wait again. The count is still 1 directly after it, and the
    // move comes later from the event loop.
    input();
    EXPECT_EQ(moves(), 1u);
    EXPECT_TRUE(form->autoMovePending());
    EXPECT_TRUE(eventually([&] { return moves() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PauseTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& row) {
                             return row.param ? std::string("Key") : std::string("Click");
                         });

TEST_F(ConfirmationTest, ANewGameIsNotPaused)
{
    ui().Automaticky1->trigger();
    newGame(ui().pcvspc);
    // Pauses the game before its first move. The pause belongs to that game, so the one started
    // next has to arm its move without another input.
    key();
    ui().Novhra1->trigger();
    EXPECT_TRUE(form->autoMovePending());
    EXPECT_TRUE(eventually([&] { return moves() == 1; }));
}

TEST_F(ConfirmationTest, DelayMovesAfterTheChosenDelay)
{
    ASSERT_TRUE(form->setAutoDelayMs(400));
    // Set directly, since the menu item would open its dialog and wait for an answer. The item
    // must still show as checked.
    form->setConfirmation(Confirmation::Delay);
    EXPECT_TRUE(ui().Poasovprodlev1->isChecked());
    personMoves();
    // Leaves 250 ms of the 400 ms delay, so a slow machine does not easily reach the reply before
    // the checks.
    hold(150);
    EXPECT_EQ(game().CurrentPlayer, 2) << "not before its delay";
    EXPECT_TRUE(form->autoMovePending());
    EXPECT_TRUE(eventually([&] { return game().CurrentPlayer == 1; }));
    EXPECT_EQ(moves(), 2u);
}

TEST_F(ConfirmationTest, AgainstAPersonAClickHurriesTheDelayedReply)
{
    // With a wait this long the reply can only come from the click. It is checked without running
    // events in between, so it has to be made within the click itself.
    ASSERT_TRUE(form->setAutoDelayMs(NeverMs));
    form->setConfirmation(Confirmation::Delay);
    personMoves();
    clickCell(0, 0);
    EXPECT_EQ(game().CurrentPlayer, 1) << "moved at once";
    EXPECT_EQ(moves(), 2u);
    EXPECT_FALSE(form->autoMovePending());
}

TEST_F(ConfirmationTest, DelaysOutsideTheBoundsAreRefusedByTheSetter)
{
    // 99 and 10001 lie just outside the range on either side, the others far outside. A refused
    // value must leave the stored delay as it was, here the default.
    for (const int ms : {0, -1, 99, 10001, 1 << 30})
        EXPECT_FALSE(form->setAutoDelayMs(ms)) << ms;
    EXPECT_EQ(form->autoDelayMs(), AutoPlay::DefaultDelayMs);
}

// One way to give up a waiting reply. The cases are built when the tests are registered, before
// there is a window, so `act` gets the fixture, the window and its parts as arguments.
struct GivingUp {
    const char* name;
    std::function<void(ConfirmationTest&, TForm1&, const MainWindowParts&)> act;
};

// GoogleTest finds this by the type of its argument and prints the case's name in messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const GivingUp& g, std::ostream* os)
{
    *os << g.name;
}

class PendingReply : public ConfirmationTest, public testing::WithParamInterface<GivingUp> {};

// A reply that waits for its delay is given up unmade.
TEST_P(PendingReply, IsGivenUpWithNoMove)
{
    // The delay outlasts the test, so when the wait is gone afterwards the request ended it and
    // not the timer.
    ASSERT_TRUE(form->setAutoDelayMs(NeverMs));
    form->setConfirmation(Confirmation::Delay);
    personMoves();
    ASSERT_TRUE(form->autoMovePending());
    const std::size_t made = moves();
    GetParam().act(*this, *form, ui());
    EXPECT_FALSE(form->autoMovePending());
    // Not an equality: a new game and an undo bring the one move made down to 0, while a close and
    // the change to Klávesa leave it at 1. Only a rise would mean that the computer moved.
    EXPECT_LE(moves(), made) << "no move of the computer";
    // Catches a reply already queued in the event loop when the request came.
    hold(100);
    EXPECT_LE(moves(), made);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PendingReply,
    testing::Values(GivingUp{"NewGame", [](ConfirmationTest&, TForm1&,
                                           const MainWindowParts& ui) { ui.Novhra1->trigger(); }},
                    GivingUp{"CtrlN",
                             [](ConfirmationTest&, TForm1& form, const MainWindowParts&) {
                                 QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
                             }},
                    GivingUp{"Undo",
                             [](ConfirmationTest&, TForm1& form, const MainWindowParts&) {
                                 // Only the person's move has been made, so the undo takes back
                                 // that one alone and it is the person's turn again.
                                 QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
                                 EXPECT_EQ(form.game().CurrentPlayer, 1) << "the person's turn";
                                 EXPECT_TRUE(form.game().moves().empty());
                             }},
                    GivingUp{"Close", [](ConfirmationTest&, TForm1& form,
                                         const MainWindowParts&) { ASSERT_TRUE(form.close()); }},
                    GivingUp{"Klavesa", [](ConfirmationTest&, TForm1&,
                                           const MainWindowParts& ui) { ui.Klvesa1->trigger(); }}),
    [](const testing::TestParamInfo<GivingUp>& row) { return std::string(row.param.name); });

// Against the computer undo returns to the person's turn and waits there; a
// redo of a step whose reply was never made brings the reply's wait back.
TEST_F(ConfirmationTest, UndoWaitsAtThePersonsTurnAndRedoComesBack)
{
    ui().Automaticky1->trigger();
    personMoves();
    ASSERT_TRUE(eventually([&] { return moves() == 2; }));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo took back two moves, the reply and the move before it. Stopping after the
    // reply would have left the computer to move, and it would have answered again.
    EXPECT_EQ(moves(), 0u);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_FALSE(form->autoMovePending());
    hold(200);
    EXPECT_EQ(moves(), 0u);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(moves(), 2u) << "the reply with the move";
    EXPECT_FALSE(form->autoMovePending());

    // The second half needs a move without its reply, so the wait is made too long to end. Undo
    // and redo then go over one move and not over a pair.
    ASSERT_TRUE(form->setAutoDelayMs(NeverMs));
    form->setConfirmation(Confirmation::Delay);
    // The first click used a fixed cell of the opening position. Here the cell is looked up from
    // the marks of the position on the board.
    const QPoint cell = legalCell();
    clickCell(cell.x(), cell.y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    ASSERT_TRUE(form->autoMovePending());
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form->autoMovePending());
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_TRUE(form->autoMovePending()) << "the computer's turn has come again";
}

// A stone sound that lasts a few polls, so that a move waits for it.
class WithSound : public ConfirmationTest {
protected:
    // The window must exist before it can take the player. The sound and the automatic reply are
    // switched on last, so each test begins with both in force.
    void SetUp() override
    {
        ConfirmationTest::SetUp();
        auto sound = std::make_unique<ShortSound>();
        player = sound.get();
        form->setSoundPlayer(std::move(sound));
        ui().Zvuk1->trigger();
        ui().Automaticky1->trigger();
    }
    // Not owned: the window holds the player, and this pointer only lets a test watch it and hook
    // into it.
    ShortSound* player = nullptr;
};

// One case of a request made while a move is still sounding its stones.
struct AskedInAMove {
    const char* name;
    bool inTheReply; // asked during the computer's reply, or during the person's move
    bool close;      // a close, or a new game
};

void PrintTo(const AskedInAMove& a, std::ostream* os)
{
    *os << a.name;
}

// Joins the lasting sound with the cases. The sound is what opens a moment inside a move at which
// something else can be asked.
class AskedDuringAMove : public WithSound, public testing::WithParamInterface<AskedInAMove> {};

// A new game or a close and the automatic reply: one of them, in the order
// asked. Asked during the person's move, they come before the reply, which
// is then never made; asked during the reply, they wait for its end.
TEST_P(AskedDuringAMove, RunsInTheOrderAsked)
{
    const AskedInAMove& c = GetParam();
    bool asked = false;
    int playsWhenAsked = 0;
    std::size_t movesWhenAsked = 0;
    // Called when a sound starts, so the request comes from within the move. The move is already
    // counted then: a count of 1 means the person's move and 2 the reply. `asked` limits it to one
    // request, as every further stone sounds too.
    player->onStart = [&](int) {
        if (asked || moves() < (c.inTheReply ? 2u : 1u)) return;
        asked = true;
        playsWhenAsked = player->plays;
        movesWhenAsked = moves();
        if (c.close)
            form->close();
        else
            ui().Novhra1->trigger();
    };
    personMoves();
    // Time for the move to end, for the request to be carried out and for a wrong reply to show
    // up.
    hold(300);
    ASSERT_TRUE(asked);
    EXPECT_EQ(movesWhenAsked, c.inTheReply ? 2u : 1u);
    EXPECT_FALSE(form->autoMovePending());
    // A close leaves the game as it was, with 1 or 2 moves depending on the case. A new game
    // clears the moves and puts the 4 starting stones back.
    if (c.close) {
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(moves(), movesWhenAsked) << "the move under way ended, and nothing after it";
    } else {
        EXPECT_TRUE(game().moves().empty()) << "the new game waits for the person";
        EXPECT_EQ(stones(), 4u);
    }
    // More sounds after the request show that the reply was not cut short. In the person's move
    // the total is exact: a reply would have added at least its own stone and one turned.
    if (c.inTheReply)
        EXPECT_GT(player->plays, playsWhenAsked) << "the reply ended with all its stones";
    else
        EXPECT_EQ(player->plays, 2) << "the person's stone and the one it turned; no reply";
}

INSTANTIATE_TEST_SUITE_P(Requests, AskedDuringAMove,
                         testing::Values(AskedInAMove{"NewGameInThePersonsMove", false, false},
                                         AskedInAMove{"CloseInThePersonsMove", false, true},
                                         AskedInAMove{"NewGameInTheReply", true, false},
                                         AskedInAMove{"CloseInTheReply", true, true}),
                         [](const testing::TestParamInfo<AskedInAMove>& row) {
                             return std::string(row.param.name);
                         });

// The end of a game reached by a move of the computer on its own: the box
// once, as after a key, and nothing after it.
TEST_F(ConfirmationTest, AnAutomaticLastMoveShowsTheEndBoxOnce)
{
    newGame(ui().pcvspc);
    ::setPosition(game(), {"12......", "........", "........", "........", "........", "........",
                           "......22", ".......2"});
    // The position was put into the game directly and not by a move, so the picture and the status
    // are brought up to date here.
    game().Draw();
    form->UpdateStatus();
    // Chosen only now, so that the first move made by the computer is made in this position.
    ui().Automaticky1->trigger();
    // Player 1 can play only (2, 0), which turns the stone at (1, 0). That gives 3 stones against
    // the 3 in the far corner, and neither player can move any more: a draw, with result 3.
    ASSERT_TRUE(eventually([&] { return game().Result != 0; }));
    EXPECT_EQ(game().Result, 3u);
    // Longer than the pause between two computers, so another move or a second box would have come
    // by now.
    hold(700);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Konec hry. Výsledný stav na konci :\rRemíza"));
    EXPECT_FALSE(form->autoMovePending());
}

// Sounds and the gauge go as with a key: the same reply from the same
// position, once set off by a key and once on its own.
TEST_F(ConfirmationTest, AnAutomaticReplySoundsAndShowsItsProgressAsAKeyDoes)
{
    auto sound = std::make_unique<ShortSound>();
    ShortSound* player = sound.get();
    form->setSoundPlayer(std::move(sound));
    ui().Zvuk1->trigger();
    // What one reply leaves behind: the sounds it started, the gauge's range and position, and the
    // board.
    struct Reply {
        int plays, gaugeMax, gaugeProgress;
        std::vector<Cell> board;
    };
    // Plays the same opening both times. The seed is set before the new game, so both replies draw
    // the same random numbers and any difference comes from how the reply was set off.
    const auto replyBy = [&](bool automatic) {
        Rng::Global().Seed(21);
        ui().Novhra1->trigger();
        if (automatic) ui().Automaticky1->trigger();
        personMoves();
        // Taken after the person's move, so that only the sounds of the reply are counted.
        const int before = player->plays;
        if (automatic)
            EXPECT_TRUE(eventually([&] { return moves() == 2; }));
        else
            key();
        Reply r{player->plays - before, ui().Gauge1->MaxValue(), ui().Gauge1->Progress(), {}};
        // All 64 cells with their whole contents, so the marks for legal moves are compared along
        // with the stones.
        for (unsigned x = 0; x < 8; ++x)
            for (unsigned y = 0; y < 8; ++y)
                r.board.push_back(game().Board(x, y));
        return r;
    };
    // The key has to come first: replyBy switches the automatic reply on but never off again.
    const Reply byKey = replyBy(false);
    const Reply onItsOwn = replyBy(true);
    EXPECT_GE(byKey.plays, 2) << "the stone and at least one turned";
    EXPECT_EQ(onItsOwn.plays, byKey.plays);
    EXPECT_EQ(onItsOwn.gaugeMax, byKey.gaugeMax);
    EXPECT_EQ(onItsOwn.gaugeProgress, byKey.gaugeProgress);
    EXPECT_EQ(onItsOwn.board, byKey.board);
}

// The dialog of "Po časové prodlevě..."

class DelayDialogTest : public ConfirmationTest {
protected:
    // Chooses the item and, in the dialog that opens, runs `act`.
    void choose(const std::function<void(DelayDialog&, const DelayDialogParts&)>& act)
    {
        bool opened = false;
        // Set up before the item is triggered, because the trigger returns only when the modal
        // dialog has closed. The timer fires in the dialog's own event loop and finds it as the
        // active modal widget.
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = qobject_cast<DelayDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the dialog is shown modally";
            opened = true;
            const DelayDialogParts dialogParts = partsOf(*dialog);
            act(*dialog, dialogParts);
            // A dialog left open by `act` would keep the trigger below from returning. One already
            // accepted is not visible and is left alone.
            if (dialog->isVisible()) dialog->reject();
        });
        ui().Poasovprodlev1->trigger();
        // Fails the test if no dialog came up, as the checks inside `act` would then never have
        // run.
        EXPECT_TRUE(opened);
    }
    void type(const DelayDialogParts& d, const QString& text)
    {
        d.Edit1->setText(text);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    }
};

TEST_F(DelayDialogTest, ShowsTheDelayAndTakesANewOne)
{
    QString shown;
    choose([&](DelayDialog& dialog, const DelayDialogParts& d) {
        shown = d.Edit1->text();
        type(d, QStringLiteral("0,5"));
        EXPECT_FALSE(dialog.isVisible()) << "accepted";
    });
    EXPECT_EQ(shown, QStringLiteral("1"));
    EXPECT_EQ(form->autoDelayMs(), 500);
    EXPECT_EQ(form->confirmation(), Confirmation::Delay);
    EXPECT_TRUE(boxes.empty());

    // The delay may be typed with a point too: 2.25 s becomes 2250 ms. The dialog shows the 500 ms
    // set before as 0,5, with the comma of the Czech text.
    choose([&](DelayDialog&, const DelayDialogParts& d) {
        shown = d.Edit1->text();
        type(d, QStringLiteral("2.25"));
    });
    EXPECT_EQ(shown, QStringLiteral("0,5"));
    EXPECT_EQ(form->autoDelayMs(), 2250);
}

TEST_F(DelayDialogTest, StornoKeepsTheDelayAndTheChoice)
{
    choose([&](DelayDialog&, const DelayDialogParts& d) {
        // The 3 typed here must be dropped. The choice is a separate matter: picking the item
        // selects the delay, and it stays selected when the dialog is cancelled.
        d.Edit1->setText(QStringLiteral("3"));
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
    EXPECT_EQ(form->autoDelayMs(), AutoPlay::DefaultDelayMs);
    EXPECT_EQ(form->confirmation(), Confirmation::Delay);
}

TEST_F(DelayDialogTest, NothingMovesWhileTheDialogIsOpen)
{
    ui().Automaticky1->trigger();
    newGame(ui().pcvspc);
    // Both start with values that fail the checks, so the test cannot pass without the dialog's
    // part having run.
    bool pendingInDialog = true;
    std::size_t made = 99;
    choose([&](DelayDialog&, const DelayDialogParts&) {
        pendingInDialog = form->autoMovePending();
        // More than the half-second pause of the automatic mode, so a wait that went on behind the
        // dialog would have made a move.
        QTest::qWait(800);
        made = moves();
    });
    EXPECT_FALSE(pendingInDialog);
    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(form->autoMovePending()) << "the chosen delay takes over";
}

class BadDelay : public DelayDialogTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadDelay, IsRefusedWithAMessageAndTheOldValueKept)
{
    QString after;
    bool stillOpen = false;
    choose([&](DelayDialog& dialog, const DelayDialogParts& d) {
        type(d, QString::fromUtf8(GetParam()));
        // Read before choose() rejects the dialog, which would hide it in any case.
        stillOpen = dialog.isVisible();
        after = d.Edit1->text();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes[0].title, appTitle());
    EXPECT_EQ(boxes[0].text, DelayRefused);
    EXPECT_TRUE(stillOpen) << "the dialog asks again";
    EXPECT_EQ(after, QStringLiteral("1")) << "showing the old value";
    EXPECT_EQ(form->autoDelayMs(), AutoPlay::DefaultDelayMs);
}

// Includes numbers just out of range (0,05 s is 50 ms, 10,5 s is 10500 ms), one too large for an
// integer, and forms that are not plain numbers, such as an exponent or a unit after the number.
INSTANTIATE_TEST_SUITE_P(Typed, BadDelay,
                         testing::Values("abc", "", "0", "-1", "-2,5", "0,05", "10,5", "11",
                                         "99999999999999999999", "1e3", "1,5 s"));

// Base classes are constructed in the order listed, so the language part is there before the
// fixture and is destroyed after it.
class EnglishDelayDialog : public InLanguage<Language::English>, public DelayDialogTest {};

TEST_F(EnglishDelayDialog, WritesAndReadsTheDelayWithAPoint)
{
    ASSERT_TRUE(form->setAutoDelayMs(1500));
    QString shown, title;
    choose([&](DelayDialog& dialog, const DelayDialogParts& d) {
        shown = d.Edit1->text();
        title = dialog.windowTitle();
        // The refusal leaves the dialog open, so the second entry goes into the same one. Only
        // this entry brings up a box, and 0.3 s is then taken as 300 ms.
        type(d, QStringLiteral("ten"));
        type(d, QStringLiteral("0.3"));
    });
    EXPECT_EQ(shown, QStringLiteral("1.5"));
    EXPECT_EQ(title, QStringLiteral("After a Delay"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("The delay must be a number from 0.1 to 10 seconds."));
    EXPECT_EQ(form->autoDelayMs(), 300);
}
} // namespace
