// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where a window of this outer size stands when centred in `area` as below.
QPoint centredPosition(const QRect& area, const QSize& outer);

// Moves a window so that its outer frame is centred on the screen's available
// area (the screen without the desktop's panels): edges (area size - window
// size) / 2. A window larger than the area, in either direction, stands at the
// area's top or left edge, so that its title and menu stay on the screen.
void centreOnScreen(QWidget& window, const QScreen* screen);
void centreOnPrimaryScreen(QWidget& window);

// Moves a window's frame to `topLeft`, or as near to it as keeps the frame
// within the available area of the screen that would show most of it.
// False, and the window stays, when no screen would show any of it.
bool placeOnScreen(QWidget& window, QPoint topLeft);

// Moves a window that overlaps another to the other's right, where the
// screen has room, else to its left, level with its top; a window that
// overlaps nothing, or fits on neither side, stays where it is.
void moveBeside(QWidget& window, const QWidget& other);
