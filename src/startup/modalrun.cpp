// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/modalrun.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {
// Watches the close requests of one window and ends the loop once one is
// accepted. The request is handed on to the window from inside the filter,
// so its answer is known here.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, QEventLoop* loop) : window_(window), loop_(loop)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Close || forwarding_) return false;
        forwarding_ = true;
        QCoreApplication::sendEvent(window_, event);
        forwarding_ = false;
        if (event->isAccepted()) loop_->quit();
        return true;
    }

private:
    QWidget* window_;
    QEventLoop* loop_;
    bool forwarding_ = false;
};
} // namespace

void runUntilClosed(QWidget* window)
{
    QEventLoop loop;
    const QPointer<QWidget> guard(window);
    CloseWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard) window->removeEventFilter(&watcher);
}
