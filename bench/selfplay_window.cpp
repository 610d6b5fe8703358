// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The self-play series run through the real test window, to show what the
// window costs around the engine.
#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/messages.h"
#include "mainwindow/mainwindow.h"
#include "selfplay.h"
#include "startup/application.h"
#include "testmode/testwindow.h"

namespace {
// A component of a window, found by the name its form gives it.
template <typename T> T* part(const QObject& form, const char* name)
{
    T* found = form.findChild<T*>(QLatin1String(name));
    if (!found) throw std::runtime_error(std::string("the window has no ") + name);
    return found;
}

// The number at the end of a line of the report.
unsigned long long reportValue(const QStringList& report, int line)
{
    const QString text = report.value(line);
    return text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1).toULongLong();
}
} // namespace

SelfplayResult playSeriesInWindow(const SelfplayOptions& o, int& argc, char** argv)
{
    if (o.games > 65535) throw std::invalid_argument("--window plays at most 65535 games");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    Messages::setHandler([](const MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
    });

    TForm6 form6;
    TForm1 form1;
    form6.setMainWindow(&form1);
    form1.SetChecked(sizeItem(o.size), true);
    if (o.nodes) form1.game().setSearchNodes(*o.nodes);
    form1.show();
    form1.Testovat1Click();
    // With the main window's start-up settings the tested level is player 1.
    part<QCheckBox>(form6, "CheckBox1")->setChecked(o.show);
    part<QLineEdit>(form6, "Edit1")->setText(QString::number(o.games));
    part<QComboBox>(form6, "ComboBox1")->setCurrentIndex(static_cast<int>(o.levelA) - 1);
    part<QComboBox>(form6, "ComboBox2")->setCurrentIndex(static_cast<int>(o.levelB) - 1);

    // The run lets events run once after every move.
    unsigned long long pumps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&pumps] { ++pumps; });

    QElapsedTimer clock;
    qint64 pressNs = -1;
    if (o.stopAfterMs > 0) {
        QTimer::singleShot(static_cast<int>(o.stopAfterMs), Qt::PreciseTimer, &form6, [&] {
            pressNs = clock.nsecsElapsed();
            part<QPushButton>(form6, "Button1")->click();
        });
    }
    clock.start();
    form6.Button1Click();
    const qint64 endNs = clock.nsecsElapsed();

    const QStringList report =
        part<QPlainTextEdit>(form6, "Memo1")->toPlainText().split(QLatin1Char('\n'));
    // A stopped run says in one more line how many games it played.
    if (report.size() != 9 && report.size() != 10)
        throw std::runtime_error("the test window wrote no report");
    SelfplayResult r;
    r.wins1 = reportValue(report, 4);
    r.wins2 = reportValue(report, 6);
    r.draws = reportValue(report, 7);
    r.games = r.wins1 + r.wins2 + r.draws;
    r.moves = pumps;
    r.seconds = static_cast<double>(endNs) * 1e-9;
    if (pressNs >= 0) {
        // From the moment the press was due, and from its handling, to the end of the run.
        std::printf("stop_due_ms=%u press_ms=%.3f end_ms=%.3f press_to_end_ms=%.3f "
                    "due_to_end_ms=%.3f\n",
                    o.stopAfterMs, pressNs * 1e-6, endNs * 1e-6, (endNs - pressNs) * 1e-6,
                    endNs * 1e-6 - o.stopAfterMs);
    }
    return r;
}
