// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Start-up, the game and a test run happen inside nested event loops, so a
// test acts from a timer that ticks while they let events run. The timer is a
// child of owner and goes with it.

// Runs step at every tick until it returns true.
inline void repeatUntil(QObject* owner, std::function<bool()> step, int intervalMs)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        if (step()) timer->stop();
    });
    timer->start(intervalMs);
}

// Acts once, at the first tick at which condition holds.
inline void actWhen(QObject* owner, std::function<bool()> condition, std::function<void()> action)
{
    repeatUntil(
        owner,
        [condition, action] {
            if (!condition()) return false;
            action();
            return true;
        },
        1);
}
