// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test window as the main window knows it. The test window builds on the
// main window, so the main window reaches it only through this; the test
// window hands itself over when it is given the main window.
class TestRunWindow {
public:
    // A run is in progress; the main window's turns are not the run's.
    virtual bool Running() const = 0;
    // A run holds the test window: from its preparation until its report is
    // written and it has said so (runFinished). A close waits for this.
    virtual bool runActive() const = 0;
    virtual bool QuietRun() const = 0;
    virtual bool WindowShown() const = 0;
    // Asks the run in progress to stop after its current move.
    virtual void stopRun() = 0;
    // "Testovat úspěšnost...": the window is shown in front, not modally.
    virtual void showWindow() = 0;
    virtual void closeWindow() = 0;

protected:
    ~TestRunWindow() = default;
};
