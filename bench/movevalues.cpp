// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/messages.h"
#include "engine/random.h"
#include "mainwindow/analyst.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "startup/application.h"

// The time of a move in the shown main window with "Hodnocení tahů" on and
// off: the same games of a person (the first legal cell) against "mistr",
// the person moving while the values of the position are still being worked
// out. The person's move gives them up; the computer's move has the machine.
// Command line: the number of games of each kind (4 unless given).
namespace {

QAction* item(TForm1& form, const char* name)
{
    return form.findChild<QAction*>(QLatin1String(name));
}

struct Times {
    std::vector<double> person;
    std::vector<double> computer;
    std::vector<double> stop;
    int valuesShown = 0;
};

void letEventsRun(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

void playGames(bool values, bool measureStop, int games, Times& times)
{
    for (int g = 0; g < games; ++g) {
        auto form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) std::fprintf(stderr, "window not shown\n");
        Rng::Global().Seed(static_cast<std::uint32_t>(100 + g));
        item(*form, "mistr1")->trigger();
        item(*form, "Novhra1")->trigger();
        if (values) item(*form, "Hodnocenitah1")->trigger();
        auto* image = form->findChild<TBoardImage*>(QStringLiteral("Image1"));
        TGame& game = form->game();
        while (game.Result == raw(GameResult::Open)) {
            // The values are under way when the person moves.
            letEventsRun(30);
            if (!form->boardMarks().values.empty()) ++times.valuesShown;
            unsigned x = 0, y = 0;
            bool found = false;
            for (y = 0; y < game.BoardSize && !found; ++y)
                for (x = 0; x < game.BoardSize && !found; ++x)
                    found = (game.Board(x, y) & markOf(game.CurrentPlayer)) != 0;
            if (!found) break;
            --x;
            --y;
            const int c = game.CellSize;
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(image, Qt::LeftButton, {},
                              QPoint(int(x) * c + c / 2, int(y) * c + c / 2));
            times.person.push_back(double(timer.nsecsElapsed()) / 1e9);
            if (measureStop) {
                QElapsedTimer stop;
                stop.start();
                while (form->analyst().busy())
                    QThread::usleep(50);
                times.stop.push_back(double(stop.nsecsElapsed()) / 1e9);
            }
            if (game.Result != raw(GameResult::Open)) break;
            timer.start();
            QTest::keyClick(form.get(), 'a');
            times.computer.push_back(double(timer.nsecsElapsed()) / 1e9);
        }
    }
}

void report(const char* who, const std::vector<double>& off, const std::vector<double>& on)
{
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (const double s : v)
            sum += s;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    auto most = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    std::printf("move_values mover=%s moves_off=%zu moves_on=%zu off_mean_s=%.4f on_mean_s=%.4f "
                "off_max_s=%.4f on_max_s=%.4f on_per_off=%.3f\n",
                who, off.size(), on.size(), mean(off), mean(on), most(off), most(on),
                mean(off) > 0 ? mean(on) / mean(off) : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    // The end-of-game box waits for nobody.
    Messages::setHandler([](const MessageRequest&) {});
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    Times off, on, stopped;
    // Alternating, so that a busy machine weighs on both alike.
    for (int g = 0; g < games; ++g) {
        playGames(false, false, 1, off);
        playGames(true, false, 1, on);
    }
    report("computer", off.computer, on.computer);
    report("person", off.person, on.person);
    // The same games once more, each time waiting after the person's move
    // until the values being worked out have been given up.
    for (int g = 0; g < games; ++g)
        playGames(true, true, 1, stopped);
    double most = 0, sum = 0;
    for (const double s : stopped.stop) {
        most = std::max(most, s);
        sum += s;
    }
    std::printf("move_values given_up_after_person_move moves=%zu mean_ms=%.2f max_ms=%.2f\n",
                stopped.stop.size(), stopped.stop.empty() ? 0.0 : 1000 * sum / stopped.stop.size(),
                1000 * most);
    std::printf("move_values shown_before_the_person_moved=%d of %zu\n", on.valuesShown,
                on.person.size());
    return 0;
}
