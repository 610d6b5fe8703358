// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "common/gauge.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "formparts.h"
#include "loopwatch.h"
#include "mainwindow/mainwindow.h"
#include "startup/linklabel.h"
#include "startup/splashwindow.h"
#include "startup/startup.h"
#include "testmode/testwindow.h"

namespace {
// What the splash showed when a window had just been created.
struct Created {
    QString window;
    // Also false when there was no splash to ask.
    bool splashVisible;
    QString status;
    // -1 when there was no splash, to tell that from a gauge standing at 0.
    int gauge;
};

// Runs a check on every turn of the event loop until it holds, then acts once.
// Start-up and the game run inside nested loops, so tests act from here.
class Watcher : public QObject {
public:
    // The watcher is the parent of the timer, so a watch can be set before start() has made any
    // window, and one still pending ends with the fixture.
    void when(std::function<bool()> condition, std::function<void()> action)
    {
        actWhen(this, std::move(condition), std::move(action));
    }
};

// Runs the real start-up with a hook that logs the splash's state at the creation of each window.
// A test sets onCreated and any watch needed during start-up, calls start(), and then reads the
// log and the flags.
class StartupTest : public ::testing::Test {
protected:
    // The default of 5000 ms is meant to keep the tick out of a test; a short interval brings it
    // in. The entry is logged before onCreated runs, so a test's own hook finds the window already
    // in the log.
    Startup::Options recording(int timerInterval = 5000)
    {
        Startup::Options options;
        options.timerInterval = timerInterval;
        options.created = [this](const QString& window) {
            // The hook reaches the splash through the fixture's pointer. Without a splash the
            // entry would hold an empty text and -1; the first expected row, with
            // "Inicializace..." and 0, shows that Form2 can already be reached when its own
            // creation is reported.
            TForm2* splash = startup ? startup->Form2() : nullptr;
            log.push_back({window, splash && splash->isVisible(),
                           splash ? partsOf(*splash).StaticText1->text() : QString(),
                           splash ? partsOf(*splash).Gauge1->Progress() : -1});
            if (onCreated) onCreated(window);
        };
        return options;
    }

    void start(Startup::Options options)
    {
        // Stored before start() is called, because the hook and the watches look the windows up
        // through this pointer while start() is still running.
        startup = std::make_unique<Startup>(std::move(options));
        // Returns with the splash waiting for its button, or, if a tick or a click on the link
        // came during creation, after the game has been closed.
        startup->start();
    }

    // Closes the game's window once it is shown and notes what was seen then.
    void closeGameWhenShown()
    {
        watcher.when(
            [this] { return startup && startup->Form1() && startup->Form1()->isVisible(); },
            [this] {
                gameShown = true;
                splashHiddenDuringGame = !startup->Form2()->isVisible();
                startup->Form1()->close();
            });
    }

    // Gives up without a failure once the time is over, so the caller must check isFinished()
    // itself. The clock is read between calls of processEvents(); a game opened inside one runs to
    // its end first.
    void waitUntilFinished(int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!startup->isFinished() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Valid once start() has created the splash; before that the pointer to Startup is null.
    TForm2* splash() { return startup->Form2(); }

    Watcher watcher;
    std::unique_ptr<Startup> startup;
    std::vector<Created> log;
    // Optional hook of a test, called while start-up is still creating windows; it has to be set
    // before start().
    std::function<void(const QString&)> onCreated;
    bool gameShown = false;
    bool splashHiddenDuringGame = false;
};

TEST_F(StartupTest, CreatesEveryWindowInOrderWhileTheSplashShowsItsProgress)
{
    start(recording());
    // A row shows the text announcing the window being made and the gauge as the windows before it
    // left it. Form6 and Form3 thus add 10 each and Form1 adds 30, from 20 to 50; Form5 comes
    // last, after which the gauge stands at 100. The first two rows come before the splash is
    // shown and have its start state.
    const std::vector<Created> expected = {
        {"Form2", false, "Inicializace...", 0},
        {"Form7", false, "Inicializace...", 0},
        {"Form6", true, "Inicializace okna \"Testování úspěšnosti\"", 0},
        {"Form3", true, "Inicializace okna \"O aplikaci...\"", 10},
        {"Form1", true, "Inicializace Hlavního okna...", 20},
        {"Form5", true, "Inicializace okna \"Prohlížeč nápovědy\"", 50},
    };
    // The loop indexes the log by the expected rows, so a differing size has to end the test here.
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].window.toStdString());
        EXPECT_EQ(log[i].window, expected[i].window);
        EXPECT_EQ(log[i].splashVisible, expected[i].splashVisible);
        EXPECT_EQ(log[i].status, expected[i].status);
        EXPECT_EQ(log[i].gauge, expected[i].gauge);
    }
}

TEST_F(StartupTest, FastStartWaitsForTheButton)
{
    start(recording());
    EXPECT_TRUE(splash()->isVisible());
    EXPECT_TRUE(partsOf(*splash()).Button1->isEnabled());
    EXPECT_EQ(partsOf(*splash()).StaticText1->text(), QStringLiteral("Stikněte klávesu"));
    EXPECT_EQ(partsOf(*splash()).Gauge1->Progress(), 100);
    // The timer goes on running while the splash waits, so the game would open without a click as
    // well.
    EXPECT_TRUE(partsOf(*splash()).Timer1->isActive());
    EXPECT_EQ(partsOf(*splash()).Timer1->interval(), 5000);
    EXPECT_FALSE(startup->Form1()->isVisible());
    EXPECT_FALSE(startup->Form5()->isVisible());
    EXPECT_FALSE(startup->Form7()->isVisible());
    EXPECT_FALSE(startup->isFinished());
    EXPECT_EQ(partsOf(*startup->Form1()).StaticText1->text(), QStringLiteral("2"))
        << "the first game is set up while the main window is created";
}

TEST_F(StartupTest, ButtonHidesTheSplashAndClosingTheGameEndsTheProgram)
{
    start(recording());
    // Set before the click, which does not return until the game is closed.
    closeGameWhenShown();
    QTest::mouseClick(partsOf(*splash()).Button1, Qt::LeftButton);
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(splashHiddenDuringGame);
    EXPECT_TRUE(startup->isFinished());
    EXPECT_FALSE(splash()->isVisible());
    EXPECT_FALSE(startup->Form7()->isVisible());
}

TEST_F(StartupTest, EnterOnTheWaitingSplashStartsTheGame)
{
    start(recording());
    closeGameWhenShown();
    QTest::keyClick(splash(), Qt::Key_Return);
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(startup->isFinished());
}

TEST_F(StartupTest, TickAfterStartupStartsTheGameByItself)
{
    start(recording(200));
    // With a tick during creation the button would stay disabled, and this would be the case of
    // the next test instead.
    ASSERT_TRUE(partsOf(*splash()).Button1->isEnabled()) << "start-up took longer than the tick";
    // Early enough, because a tick that falls due after start() has returned is not delivered
    // until waitUntilFinished() runs the event loop.
    closeGameWhenShown();
    waitUntilFinished();
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(startup->isFinished());
}

TEST_F(StartupTest, TickDuringCreationOpensTheGameRightAfterTheLastWindow)
{
    bool buttonEverEnabled = false;
    onCreated = [&](const QString& window) {
        // Form3 is made while the splash is already visible and Form1 and Form5 are still to come,
        // so the tick arrives in the middle of the work.
        if (window == QLatin1String("Form3")) {
            // A slow machine: the tick falls into the creation of the windows.
            QThread::msleep(20);
            // Sleeping delivers no events. After 20 ms the timer of 5 ms is due, and this call
            // makes it tick here.
            QCoreApplication::processEvents();
        }
        if (startup && startup->Form2())
            buttonEverEnabled |= partsOf(*startup->Form2()).Button1->isEnabled();
    };
    // The game runs inside start(), so a watch set after that call would come too late to close
    // it.
    closeGameWhenShown();
    start(recording(5));
    EXPECT_TRUE(gameShown) << "the game ran inside Start";
    EXPECT_TRUE(startup->isFinished());
    EXPECT_FALSE(buttonEverEnabled);
    EXPECT_NE(partsOf(*splash()).StaticText1->text(), QStringLiteral("Stikněte klávesu"));
    EXPECT_EQ(log.back().window, QStringLiteral("Form5")) << "every window was created first";
}

TEST_F(StartupTest, LinkWhileWaitingShowsTheHelpMaximisedThenTheGame)
{
    start(recording());
    bool helpMaximised = false;
    // Starts as true, so the check fails unless the watch ran and found the game hidden.
    bool gameVisibleWithHelp = true;
    QString page;
    watcher.when([this] { return startup->Form5()->isVisible(); },
                 [&] {
                     helpMaximised = startup->Form5()->isMaximized();
                     gameVisibleWithHelp = startup->Form1()->isVisible();
                     page = partsOf(*startup->Form5()).WebBrowser1->source().fileName();
                     // Closing the help opens the game within the same click, so the watch for the
                     // game has to be there first.
                     closeGameWhenShown();
                     startup->Form5()->close();
                 });
    QTest::mouseClick(partsOf(*splash()).StaticText6, Qt::LeftButton);
    EXPECT_TRUE(helpMaximised);
    EXPECT_FALSE(gameVisibleWithHelp);
    EXPECT_EQ(page, QStringLiteral("help.htm"));
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(startup->isFinished());
}

TEST_F(StartupTest, LinkBeforeStartupIsDoneIsTakenUpAfterwards)
{
    bool helpExistedWhenClicked = true;
    onCreated = [&](const QString& window) {
        // Form6 is the first window made with the splash visible, and Form5, the help, is the
        // last; the link is therefore clicked when there is no help to show.
        if (window == QLatin1String("Form6")) {
            helpExistedWhenClicked = startup->Form5() != nullptr;
            QTest::mouseClick(partsOf(*startup->Form2()).StaticText6, Qt::LeftButton);
        }
    };
    bool helpShown = false;
    bool allCreatedBeforeHelp = false;
    // The watch is set before Startup exists and ticks while windows are still being made, so both
    // pointers are tested before use.
    watcher.when([this] { return startup && startup->Form5() && startup->Form5()->isVisible(); },
                 [&] {
                     helpShown = true;
                     // Six is the number of windows in the creation order checked above, Form5
                     // included.
                     allCreatedBeforeHelp = log.size() == 6;
                     closeGameWhenShown();
                     startup->Form5()->close();
                 });
    start(recording());
    EXPECT_FALSE(helpExistedWhenClicked);
    EXPECT_TRUE(helpShown);
    EXPECT_TRUE(allCreatedBeforeHelp);
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(startup->isFinished());
}

TEST_F(StartupTest, WindowsKnowEachOther)
{
    start(recording());
    TForm1* game = startup->Form1();
    // This window does not hold up the command: trigger() returns with it open, so it is checked
    // directly. The help and the about box below return after they are closed and need a watch.
    partsOf(*game).Testovat1->trigger();
    EXPECT_TRUE(startup->Form6()->isVisible()) << "the main window opens the test window";
    startup->Form6()->close();

    // Each help command shows its own page in the one help viewer.
    QStringList pages;
    for (QAction* command : {partsOf(*game).Pravidlahry1, partsOf(*game).Pravidlahry2}) {
        // A watch acts once, so each command gets a new one; it closes the viewer and lets
        // trigger() return.
        watcher.when([this] { return startup->Form5()->isVisible(); },
                     [&] {
                         pages << partsOf(*startup->Form5()).WebBrowser1->source().fileName();
                         startup->Form5()->close();
                     });
        command->trigger();
    }
    EXPECT_EQ(pages, (QStringList{QStringLiteral("help.htm"), QStringLiteral("pravidla.htm")}));

    bool aboutShown = false;
    watcher.when([this] { return startup->Form3()->isVisible(); },
                 [&] {
                     aboutShown = true;
                     startup->Form3()->close();
                 });
    partsOf(*game).Oprogramu1->trigger();
    EXPECT_TRUE(aboutShown);
}
} // namespace
