// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/application.h"

#include "common/accessibility.h"
#include "common/messages.h"
#include "mainwindow/boardaccessible.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before any window: Qt keeps the first interface made for a widget.
    installAccessibility();
    installBoardAccessibility();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Messages::showCaughtError();
    }
    return false;
}
