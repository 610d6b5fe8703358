// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Shows a window and returns when it has been closed, the way QDialog::exec
// does for dialogs. The window is not made application-modal: nothing else is
// shown beside it at start-up, and windows it opens itself without a modal
// loop (the test window) must stay usable. Hiding the window without closing
// it, as a test run does with the main window, does not end the wait.
void runUntilClosed(QWidget* window);
