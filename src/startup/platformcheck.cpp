// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/platformcheck.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "common/language.h"

namespace PlatformCheck {
namespace {

// Turns an unreachable display into a message on stderr. displayNamed catches the case where no
// display is named; for one that is named but fails, FatalGuard installs exitOnFatal as Qt's
// message handler until release puts the old one back. The saved handler and the text are shared
// by the whole file, so only one guard may be armed at a time.
QtMessageHandler previousHandler = nullptr;
// Looked up when the guard is armed: the handler runs with Qt half made.
QString fatalText;

QString shownDisplay()
{
    // The first variable that is not empty is reported: with both WAYLAND_DISPLAY and DISPLAY set,
    // only WAYLAND_DISPLAY is shown.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    }
    return Early::translate("PlatformCheck", "žádný");
}

void exitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    // Both values go in with one call, so a "%1" inside the display name or Qt's message stays as
    // it is.
    const QString text = fatalText.arg(shownDisplay(), message);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt is half made at this point; leave without running its destructors.
    std::_Exit(1);
}

} // namespace

bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString noDisplayText()
{
    return Early::translate("PlatformCheck",
                            "tumbrik: není k dispozici žádný grafický displej (není nastavena "
                            "proměnná DISPLAY ani WAYLAND_DISPLAY); hru spusťte v grafickém "
                            "prostředí.\n");
}

FatalGuard::FatalGuard()
{
    fatalText = Early::translate(
        "PlatformCheck",
        "tumbrik: okno hry nelze otevřít, grafický displej (%1) není dostupný.\n%2\n");
    previousHandler = qInstallMessageHandler(exitOnFatal);
}

FatalGuard::~FatalGuard()
{
    release();
}

void FatalGuard::release()
{
    // The destructor calls this again after an explicit release; a second restore would throw out
    // any handler installed in between.
    if (!armed_) return;
    qInstallMessageHandler(previousHandler);
    armed_ = false;
}

} // namespace PlatformCheck
