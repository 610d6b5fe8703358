// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// In an area 1000 wide starting at 0, a window of 400 stands at 300. One of 1200 would give -100,
// which is raised to 0, the area's edge.
QPoint centredPosition(const QRect& area, const QSize& outer)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

void centreOnScreen(QWidget& window, const QScreen* screen)
{
    if (!screen) return;
    // Uses the frame's size, title bar and borders included, because move() places the frame.
    window.move(centredPosition(screen->availableGeometry(), window.frameGeometry().size()));
}

void centreOnPrimaryScreen(QWidget& window)
{
    centreOnScreen(window, QGuiApplication::primaryScreen());
}

bool placeOnScreen(QWidget& window, QPoint topLeft)
{
    const QSize outer = window.frameGeometry().size();
    const QRect wanted(topLeft, outer);
    const QScreen* best = nullptr;
    qint64 shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->availableGeometry().intersected(wanted);
        const qint64 area = qint64(part.width()) * part.height();
        // Strictly larger, so of two screens showing equal parts the first one listed is kept.
        if (!part.isEmpty() && area > shown) {
            best = screen;
            shown = area;
        }
    }
    if (!best) return false;
    const QRect area = best->availableGeometry();
    // QRect's right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a window
    // of 500 may start at 1420 at most. The max keeps the upper bound from falling below the lower
    // for an oversized window, which clamp does not allow.
    window.move(std::clamp(topLeft.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - outer.width())),
                std::clamp(topLeft.y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - outer.height())));
    return true;
}

void moveBeside(QWidget& window, const QWidget& other)
{
    const QScreen* screen = other.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect anchor = other.frameGeometry();
    const QRect outer = window.frameGeometry();
    if (!outer.intersects(anchor)) return;
    const int top = std::clamp(anchor.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - outer.height()));
    // The window would cover anchor.right() + 1 to anchor.right() + its width: beside a frame
    // ending at 799, a window of 300 takes 800 to 1099.
    if (anchor.right() + outer.width() <= area.right()) {
        window.move(anchor.right() + 1, top);
    } else if (anchor.left() - outer.width() >= area.left()) {
        window.move(anchor.left() - outer.width(), top);
    }
}
