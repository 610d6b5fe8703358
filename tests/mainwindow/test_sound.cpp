// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "common/messages.h"
#include "formparts.h"
#include "mainwindow/mainwindow.h"
#include "pipewatchdog.h"
#include "soundserver.h"
#ifdef TUMBRIK_HAVE_CANBERRA
#include "sound/canberrasoundplayer.h"
#endif

namespace {
// A sound lasts a fixed number of IsPlaying questions, so the tests need no clock.
class FakePlayer : public SoundPlayer {
public:
    // The attempt is counted before it can fail, and after the exception open stays false. The
    // text of the exception is what the error box shows, with a full stop added.
    void Open() override
    {
        ++opens;
        if (failOpen) throw std::runtime_error("Zvukové zařízení nelze otevřít");
        open = true;
    }
    // Dropping the remaining questions ends a running sound, so a wait that is under way gets
    // false from its next question.
    void Close() override
    {
        ++closes;
        open = false;
        questionsLeft = 0;
    }
    // Tells three cases apart: a closed player just counts the request, a running sound goes on
    // and the request is noted in playsDuringSound, and otherwise a new sound starts.
    // questionsLeft is set before onStart is called, so the sound already runs when the callback
    // looks.
    void Play() override
    {
        ++plays;
        if (!open) return;
        if (questionsLeft > 0) {
            ++playsDuringSound;
            return;
        }
        questionsLeft = questionsPerSound;
        ++started;
        if (onStart) onStart(started);
    }
    // Asking is what makes time pass. With questionsPerSound at 3, a started sound answers true
    // three times and false from the fourth question on.
    bool IsPlaying() const override
    {
        ++questions;
        if (!open || questionsLeft == 0) return false;
        --questionsLeft;
        return true;
    }

    bool failOpen = false;
    bool open = false;
    int questionsPerSound = 3;
    int opens = 0;
    int closes = 0;
    int plays = 0;
    int started = 0;
    int playsDuringSound = 0;
    // Mutable, because IsPlaying is const and still has to count and use up the questions.
    mutable int questions = 0;
    mutable int questionsLeft = 0;
    // Called as each sound starts, with its number from 1.
    std::function<void(int)> onStart;
};

// Runs what a person does during the sound's wait: queued, so that it arrives
// through the event pumping of the wait like a real click.
void whileWaiting(TForm1* form, std::function<void()> action)
{
    // onStart runs inside Play, in the middle of a move. Calling the action directly would put it
    // there as well, at a point where no real click can arrive.
    QMetaObject::invokeMethod(form, std::move(action), Qt::QueuedConnection);
}

using BoardRows = std::vector<std::string>;

class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
        auto fake = std::make_unique<FakePlayer>();
        // The form owns the fake; this pointer serves for looking into it and is valid as long as
        // the form keeps that player.
        player = fake.get();
        form.setSoundPlayer(std::move(fake));
    }
    // Runs before the members are destroyed. messages goes before form, which is declared earlier,
    // so a handler still in place could write into a vector that is gone.
    void TearDown() override { Messages::setHandler({}); }

    TGame& game() { return form.game(); }

    // Person against person on 8 x 8, a fresh game with the position drawn as
    // rows in the notation of setPosition, player 1 to move.
    void setUpPosition(const BoardRows& rows)
    {
        // The menu choices come first, as the new game takes them up, and setPosition then
        // replaces its starting stones. If the check at the end fails, just this helper is left
        // and the test runs on.
        partsOf(form).clvscl->trigger();
        partsOf(form).N8x8->trigger();
        partsOf(form).Novhra1->trigger();
        setPosition(game(), rows);
        ASSERT_TRUE(game().IsConsistent());
    }

    void clickCell(unsigned x, unsigned y)
    {
        // Aims at the middle of the cell: with a cell size of 40, cell (3, 0) is clicked at (140,
        // 20). The handlers are called directly, so the function returns when the release has been
        // dealt with, including the move and its waits.
        const int c = game().CellSize;
        const QPoint at(int(x) * c + c / 2, int(y) * c + c / 2);
        form.Image1MouseDown(Qt::LeftButton, at);
        form.Image1MouseUp(Qt::LeftButton, at);
    }

    // The owner of a cell as a digit.
    char cell(unsigned x, unsigned y) { return char('0' + (game().Board(x, y) & 3)); }

    TForm1 form;
    FakePlayer* player = nullptr;
    std::vector<MessageRequest> messages;
};

// Player 1 at (0, 0) turns three stones to the right and then two downwards.
const BoardRows FiveStoneMove = {
    ".2221...", //
    "2.......", //
    "2.......", //
    "1.......", //
    "....1...", //
    ".....2..", //
    "........", //
    "........", //
};

TEST_F(SoundTest, SoundIsOffAtStartAndThePlayerClosed)
{
    EXPECT_FALSE(partsOf(form).Zvuk1->isChecked());
    setUpPosition(FiveStoneMove);
    // A complete move, so that silence is checked on stones that would each sound with the mark
    // set.
    clickCell(0, 0);
    EXPECT_EQ(player->opens, 0);
    EXPECT_EQ(player->plays, 0) << "with sound off the player is never asked";
    EXPECT_EQ(player->questions, 0);
    EXPECT_EQ(cell(3, 0), '1');
}

TEST_F(SoundTest, MoveThatTurnsFiveStonesMakesSixSoundsOneAfterAnother)
{
    partsOf(form).Zvuk1->trigger();
    ASSERT_TRUE(player->open);
    setUpPosition(FiveStoneMove);

    // What the board shows as each sound starts: the cells of the move in the order played.
    std::vector<std::string> seen;
    // Called at the start of a sound, when the stone it belongs to already has its new colour. The
    // groups are the placed stone, the three cells to the right and the two below: "1 222 22" for
    // the first sound, "1 122 22" for the second, up to "1 111 11" for the sixth.
    player->onStart = [&](int) {
        seen.push_back(std::string{cell(0, 0), ' ', cell(1, 0), cell(2, 0), cell(3, 0), ' ',
                                   cell(0, 1), cell(0, 2)});
    };
    clickCell(0, 0);

    EXPECT_EQ(player->started, 6);
    EXPECT_EQ(player->playsDuringSound, 0) << "every sound starts after the previous one ended";
    EXPECT_EQ(seen, (std::vector<std::string>{"1 222 22", "1 122 22", "1 112 22", "1 111 22",
                                              "1 111 12", "1 111 11"}));
    EXPECT_EQ(player->questionsLeft, 0) << "the last sound was waited for too";
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_FALSE(game().Busy);
    EXPECT_TRUE(game().IsConsistent());
}

TEST_F(SoundTest, StartingStonesOfANewGameAreSilentAndTheMarkComesBack)
{
    partsOf(form).Zvuk1->trigger();
    // Remembered after switching on, so that questions asked up to here do not count against the
    // new game.
    const int questions = player->questions;
    partsOf(form).Novhra1->trigger();
    EXPECT_EQ(player->plays, 0);
    EXPECT_EQ(player->questions, questions) << "nothing was waited for";
    EXPECT_TRUE(partsOf(form).Zvuk1->isChecked());
    EXPECT_EQ(player->opens, 1);
    EXPECT_EQ(player->closes, 0) << "the silent set-up neither closes nor opens the player";
}

TEST_F(SoundTest, NewGameDuringTheWaitComesAfterTheMove)
{
    partsOf(form).Zvuk1->trigger();
    setUpPosition(FiveStoneMove);
    std::vector<int> playersSeen;
    player->onStart = [&](int n) {
        playersSeen.push_back(game().CurrentPlayer);
        // Queued at the second of six sounds, so four stones are still to be turned when the
        // request arrives in the wait. It has to be held back until the move is done.
        if (n == 2) whileWaiting(&form, [&] { partsOf(form).Novhra1->trigger(); });
    };
    clickCell(0, 0);

    EXPECT_EQ(player->started, 6) << "the move went on to its end, each stone with its sound";
    // Six entries of player 1: a new game or a change of turn inside the move would show up as
    // another number or another count.
    EXPECT_EQ(playersSeen, std::vector<int>(6, 1)) << "nobody changed the player under the move";
    // Then the new game: the starting position, player 1 to move.
    EXPECT_EQ(game().StoneCount[1], 2);
    EXPECT_EQ(game().StoneCount[2], 2);
    EXPECT_EQ(cell(0, 0), '0');
    EXPECT_EQ(cell(3, 3), '1');
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_FALSE(game().Busy);
    EXPECT_TRUE(game().IsConsistent());
    EXPECT_EQ(partsOf(form).StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
}

TEST_F(SoundTest, PassDuringTheWaitComesAfterTheMove)
{
    partsOf(form).Zvuk1->trigger();
    setUpPosition(FiveStoneMove);
    std::vector<int> playersSeen;
    player->onStart = [&](int n) {
        playersSeen.push_back(game().CurrentPlayer);
        if (n == 3)
            whileWaiting(&form, [&] { form.Image1MouseUp(Qt::RightButton, QPoint(100, 100)); });
    };
    clickCell(0, 0);

    EXPECT_EQ(playersSeen, std::vector<int>(6, 1));
    EXPECT_EQ(cell(0, 2), '1') << "the move was made in full";
    // Player 1 had three stones, placed one and turned five: 3 + 1 + 5 = 9. The pass changes no
    // stone.
    EXPECT_EQ(game().StoneCount[1], 9);
    // The move handed the turn to player 2, the pass handed it back.
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_TRUE(game().IsConsistent());
    EXPECT_EQ(partsOf(form).StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
}

TEST_F(SoundTest, TurningSoundOffDuringTheWaitLetsTheMoveGoOnAtOnce)
{
    partsOf(form).Zvuk1->trigger();
    setUpPosition(FiveStoneMove);
    // Long enough that the sound would not end by itself within the time checked below; the wait
    // has to be ended by switching off.
    player->questionsPerSound = 1000000;
    // Each start of a sound would click the mark again. As one sound starts, there is one click
    // and the mark ends up off; a second sound would turn it back on.
    player->onStart = [&](int) { whileWaiting(&form, [&] { partsOf(form).Zvuk1->trigger(); }); };
    QElapsedTimer timer;
    timer.start();
    clickCell(0, 0);

    // Half of the longest wait for a single stone, so running into that limit even once fails the
    // test.
    EXPECT_LT(timer.elapsed(), TForm1::MaxStoneWaitMs / 2);
    EXPECT_FALSE(partsOf(form).Zvuk1->isChecked());
    EXPECT_FALSE(player->open);
    EXPECT_EQ(player->started, 1) << "no sound for the stones after the switch";
    EXPECT_EQ(player->plays, 1);
    EXPECT_EQ(cell(0, 2), '1') << "the move was made in full";
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SoundTest, WaitEndsAtOnceWhenNoTurnIsInProgress)
{
    partsOf(form).Zvuk1->trigger();
    player->Play();
    // The wait depends on a turn being in progress, so this precondition must hold for the next
    // check to mean anything.
    ASSERT_FALSE(game().Busy);
    const int questions = player->questions;
    form.WaitStoneSound(game());
    // The sound has three questions: the wait uses one and ends although the answer was true, the
    // next check uses another, and one is left. The sound is thus still running when
    // PlayStoneSound asks for a new one.
    EXPECT_EQ(player->questions, questions + 1);
    EXPECT_TRUE(player->IsPlaying()) << "the sound still plays";
    form.PlayStoneSound();
    EXPECT_EQ(player->started, 1) << "a request during playback lets it go on";
    EXPECT_EQ(player->playsDuringSound, 1);
}

TEST_F(SoundTest, FailedOpenShowsOneErrorAndTheNextClickClearsTheMark)
{
    // Set before the click, since switching the sound on is what opens the player.
    player->failOpen = true;
    partsOf(form).Zvuk1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].title, QStringLiteral("Tumbrik V.1.0"));
    EXPECT_EQ(messages[0].text, QStringLiteral("Zvukové zařízení nelze otevřít."));
    EXPECT_TRUE(partsOf(form).Zvuk1->isChecked());
    EXPECT_FALSE(player->open);

    // Moves in this state ask for sounds that never come, and never wait.
    setUpPosition(FiveStoneMove);
    clickCell(0, 0);
    // The mark is still set, so the placed stone and the five turned ones each ask for a sound.
    // The closed player starts none and answers false at once, which leaves nothing to wait for.
    EXPECT_EQ(player->plays, 6);
    EXPECT_EQ(player->started, 0);
    EXPECT_EQ(game().CurrentPlayer, 2);

    // The mark stayed on after the failure, so this click switches off and makes no second attempt
    // to open.
    partsOf(form).Zvuk1->trigger();
    EXPECT_FALSE(partsOf(form).Zvuk1->isChecked());
    EXPECT_EQ(messages.size(), 1u) << "leaving the failed state shows nothing";
    EXPECT_FALSE(player->open);
}

TEST_F(SoundTest, SoundOnAgainAfterOffOpensThePlayerAgain)
{
    // On, off, on: two openings with one closing between them.
    partsOf(form).Zvuk1->trigger();
    partsOf(form).Zvuk1->trigger();
    partsOf(form).Zvuk1->trigger();
    EXPECT_EQ(player->opens, 2);
    EXPECT_EQ(player->closes, 1);
    EXPECT_TRUE(player->open);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SoundTest, TheWindowPlaysTheChimeByDefault)
{
    // A window of its own, because the fixture has already replaced the player of form with the
    // fake.
    TForm1 window;
    EXPECT_EQ(window.MediaPlayer1().FileName, QStringLiteral("C:\\WINDOWS\\MEDIA\\Chimes.wav"));
    EXPECT_FALSE(window.MediaPlayer1().IsPlaying());
#ifdef TUMBRIK_HAVE_CANBERRA
    EXPECT_NE(dynamic_cast<CanberraSoundPlayer*>(&window.MediaPlayer1()), nullptr)
        << "where the build found libcanberra, the window plays through it";
#endif
}

// The window's own player pointed at a named pipe: the box comes at once and
// the game goes on without a sound.
TEST_F(SoundTest, NamedPipeAsTheChimeShowsOneErrorAndTheWindowGoesOn)
{
    TForm1 window;
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Chimes.wav"));
    // Without a pipe there is nothing to test, so the test is skipped and does not fail.
    if (!makeNamedPipe(pipe)) GTEST_SKIP() << "this machine cannot make a named pipe";
    window.MediaPlayer1().FileName = pipe;
    bool released = false;
    {
        // A plain opening of a pipe for reading waits until a writer comes, which would hang the
        // test; the watchdog is there to end such a wait. Its answer is fetched inside the block,
        // while it still exists.
        const PipeWatchdog watchdog(pipe);
        partsOf(window).Zvuk1->trigger();
        released = watchdog.released();
    }
    EXPECT_FALSE(released) << "the window waited for a writer";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("není zvukový soubor WAV")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(partsOf(window).Zvuk1->isChecked());
    EXPECT_FALSE(window.MediaPlayer1().IsPlaying());
    partsOf(window).Novhra1->trigger();
    EXPECT_EQ(window.game().StoneCount[1], 2) << "a new game after the box";
}

// The window's own player on a machine where no sound server answers.
class SoundWithoutDevice : public SoundTest {
protected:
    // Replaces the SetUp of SoundTest without calling it, so form keeps its own player and the
    // pointer player stays null. Tests of this class must not use that pointer. The inherited
    // TearDown still takes off the handler.
    void SetUp() override
    {
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
    }
    // Must stand before environment, whose address is built from it. The folder is new and empty,
    // so no server can be listening at the name inside it.
    QTemporaryDir dir;
    SoundServerEnvironment environment{"unix:" + dir.filePath("no-server").toLocal8Bit()};
};

TEST_F(SoundWithoutDevice, SwitchingOnShowsOneErrorAndMovesRunWithoutWaiting)
{
    partsOf(form).Zvuk1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, QStringLiteral("Není k dispozici žádné zvukové zařízení."));
    EXPECT_TRUE(partsOf(form).Zvuk1->isChecked());
    EXPECT_FALSE(form.MediaPlayer1().IsPlaying());

    setUpPosition(FiveStoneMove);
    // Started after the position is set up, so the time covers the move alone.
    QElapsedTimer timer;
    timer.start();
    clickCell(0, 0);
    EXPECT_LT(timer.elapsed(), 1000) << "six stones, none waited for";
    EXPECT_EQ(cell(0, 2), '1');
    EXPECT_EQ(game().CurrentPlayer, 2);

    partsOf(form).Zvuk1->trigger();
    EXPECT_FALSE(partsOf(form).Zvuk1->isChecked());
    // Neither the six silent stones nor switching off adds a message to the one from switching on.
    EXPECT_EQ(messages.size(), 1u);
}
} // namespace
