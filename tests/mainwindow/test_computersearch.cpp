// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "engine/position/position.h"
#include "engine/search/search.h"
#include "mainwindow/testrunwindow.h"
#include "mainwindowfixture.h"

// The window's side of the searching level: the search runs on a thread of
// its own while the window's events go on, and a request that gives up the
// game stops it.
namespace {

class ComputerSearch : public ShownMainWindow {
protected:
    // Person against "mistr", the person first, with a budget no move
    // spends: only a stop ends the computer's search.
    void startEndlessSearchGame()
    {
        ui().clvspc->trigger();
        ui().mistr1->trigger();
        ui().Novhra1->trigger();
        game().setSearchNodes(std::uint64_t(1) << 50);
        clickCell(5, 3);
        ASSERT_EQ(game().StoneCount[1], 4) << "the person's move";
        afterMove = Position::from(game());
    }
    // Asks for the computer's move; `during` runs from the event loop while
    // it thinks.
    void computerMoveWith(std::function<void()> during)
    {
        QTimer::singleShot(300, form.get(), std::move(during));
        key();
    }

    Position afterMove = Position::start(8);
};

// How many threads of this process carry the search thread's name, or its
// helpers', where the system lists them.
int searchThreads(const char* name = "tumbrik-search")
{
    int found = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) ++found;
    }
    return found;
}

// Whether the system stops listing the search thread and its helpers within
// the deadline.
bool goneWithin(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (searchThreads() != 0 || searchThreads(search::Searcher::HelperName) != 0) {
        if (waited.elapsed() > ms) return false;
        QThread::msleep(5);
    }
    return true;
}

class QuietRunWindow : public TestRunWindow {
public:
    bool Running() const override { return true; }
    bool runActive() const override { return true; }
    bool QuietRun() const override { return true; }
    bool WindowShown() const override { return true; }
    void stopRun() override {}
    void showWindow() override {}
    void closeWindow() override {}
};

} // namespace

TEST_F(ComputerSearch, RunsOffTheWindowThreadWhileTheWindowShowsItsProgress)
{
    form->SetGaugeMax(10);
    SearchControl control;
    std::atomic<bool> release{false};
    std::thread::id searchThread;
    int gaugeSeen = -1;
    QTimer::singleShot(50, form.get(), [&] {
        gaugeSeen = ui().Gauge1->Progress();
        release = true;
    });
    const bool done = form->RunSearch(control, [&] {
        searchThread = std::this_thread::get_id();
        control.permille = 500;
        while (!release && !control.stop)
            std::this_thread::yield();
    });
    EXPECT_TRUE(done);
    EXPECT_NE(searchThread, std::this_thread::get_id());
    EXPECT_EQ(gaugeSeen, 5) << "half the budget is half the gauge";
}

TEST_F(ComputerSearch, AFailureInTheSearchReachesTheWindowThread)
{
    SearchControl control;
    EXPECT_THROW(form->RunSearch(control, [] { throw std::runtime_error("Internal error"); }),
                 std::runtime_error);
}

TEST_F(ComputerSearch, AQuietTestRunSearchesOnTheCallingThread)
{
    QuietRunWindow run;
    form->setTestWindow(&run);
    SearchControl control;
    std::thread::id searchThread;
    EXPECT_TRUE(form->RunSearch(control, [&] { searchThread = std::this_thread::get_id(); }));
    EXPECT_EQ(searchThread, std::this_thread::get_id());
    form->setTestWindow(nullptr);
}

TEST_F(ComputerSearch, NewGameStopsTheSearchAndNoMoveIsMade)
{
    startEndlessSearchGame();
    computerMoveWith([this] { ui().Novhra1->trigger(); });
    EXPECT_EQ(Position::from(game()), Position::start(8)) << "the new game, untouched";
    EXPECT_FALSE(game().Busy);
    EXPECT_FALSE(form->moveInProgress());
    EXPECT_EQ(ui().Gauge1->Progress(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComputerSearch, CloseStopsTheSearchAndClosesWithoutAMove)
{
    startEndlessSearchGame();
    ASSERT_TRUE(goneWithin(5000)) << "no search thread before the move";
    // The window keeps a core for itself and gives the search the others.
    const int helpers = std::max(static_cast<int>(search::Searcher::maxThreads()) - 2, 0);
    int threadsDuring = 0;
    int helpersDuring = 0;
    computerMoveWith([&] {
        threadsDuring = searchThreads();
        // The helpers start one after another; a slow or loaded machine
        // lists the last of them a little later.
        QElapsedTimer waited;
        waited.start();
        while ((helpersDuring = searchThreads(search::Searcher::HelperName)) < helpers &&
               waited.elapsed() < 5000)
            QThread::msleep(5);
        form->close();
    });
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(threadsDuring, 1) << "the search had a thread of its own";
    EXPECT_EQ(helpersDuring, helpers);
    // The thread has ended once the window's wait returns, but the system may
    // list it a little longer on a loaded machine.
    EXPECT_TRUE(goneWithin(5000)) << "and left none behind";
    EXPECT_EQ(Position::from(game()), afterMove) << "the computer made no move";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComputerSearch, UndoWaitsForTheComputersReply)
{
    ui().clvspc->trigger();
    ui().mistr1->trigger();
    ui().Novhra1->trigger();
    game().setSearchNodes(20000);
    clickCell(5, 3);
    QTimer::singleShot(0, form.get(), [this] { ui().Zpttah1->trigger(); });
    key();
    EXPECT_EQ(Position::from(game()), Position::start(8))
        << "the person's move and the reply are taken back together";
    EXPECT_TRUE(ui().Znovu1->isEnabled());
}
