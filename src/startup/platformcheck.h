// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the window system cannot be reached, Qt's platform plugin aborts the
// process; a player gets a Czech sentence and exit status 1 instead.
namespace PlatformCheck {

// Some display is named: DISPLAY, WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM.
bool displayNamed();
QString noDisplayText();

// Until release, a fatal message from Qt (while the application object is
// made: no platform plugin could start) ends the program with exit status 1.
class FatalGuard {
public:
    FatalGuard();
    ~FatalGuard();
    void release();
    FatalGuard(const FatalGuard&) = delete;
    FatalGuard& operator=(const FatalGuard&) = delete;

private:
    bool armed_ = true;
};

} // namespace PlatformCheck
