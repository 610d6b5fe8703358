// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/random.h"
#include "engine/search/search.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "startup/application.h"

// How long the shown main window takes to give up the computer's search when
// "Nová hra" or a close comes in the middle of it: from the request to the end
// of the turn, with a budget that no move spends, on one thread and on
// every core but one.
namespace {

QAction* item(TForm1& form, const char* name)
{
    return form.findChild<QAction*>(QLatin1String(name));
}

// Milliseconds from the request to the end of the computer's turn; negative
// when the search ended before the request came.
double oneStop(bool close)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) std::fprintf(stderr, "window not shown\n");
    item(*form, "clvspc")->trigger();
    item(*form, "mistr1")->trigger();
    item(*form, "Novhra1")->trigger();
    form->game().setSearchNodes(std::uint64_t(1) << 50);
    auto* image = form->findChild<TBoardImage*>(QStringLiteral("Image1"));
    const int c = form->game().CellSize;
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5 * c + c / 2, 3 * c + c / 2));

    QElapsedTimer sinceRequest;
    QTimer::singleShot(200, form.get(), [&] {
        sinceRequest.start();
        if (close)
            form->close();
        else
            item(*form, "Novhra1")->trigger();
    });
    QTest::keyClick(form.get(), 'a');
    if (!sinceRequest.isValid()) return -1;
    return double(sinceRequest.nsecsElapsed()) / 1e6;
}

void report(const char* request, int trials, bool close)
{
    double sum = 0, most = 0;
    int missed = 0;
    for (int i = 0; i < trials; ++i) {
        const double ms = oneStop(close);
        if (ms < 0) {
            ++missed;
            continue;
        }
        sum += ms;
        most = std::max(most, ms);
    }
    const int stopped = trials - missed;
    const unsigned threads =
        Rng::Global().Seeded() ? 1 : std::max(1u, search::Searcher::maxThreads() - 1);
    std::printf("search_stop request=%s threads=%u trials=%d missed=%d mean_ms=%.2f max_ms=%.2f\n",
                request, threads, trials, missed, stopped ? sum / stopped : 0.0, most);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    // Seeded, the search runs on one thread; then on all but the window's core.
    Rng::Global().Seed(11);
    report("new_game", 20, false);
    report("close", 20, true);
    Rng::Global().Reseed();
    report("new_game", 20, false);
    report("close", 20, true);
    return 0;
}
