// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Moves a window so that its outer frame is centred on the primary screen:
// edges (screen size - window size) / 2, negative for a window larger than
// the screen.
void centreOnPrimaryScreen(QWidget& window);

// Moves a window that overlaps another to the other's right, where the
// screen has room, else to its left, level with its top; a window that
// overlaps nothing, or fits on neither side, stays where it is.
void moveBeside(QWidget& window, const QWidget& other);
