// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint centredPosition(const QRect& area, const QSize& outer)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

void centreOnScreen(QWidget& window, const QScreen* screen)
{
    if (!screen) return;
    window.move(centredPosition(screen->availableGeometry(), window.frameGeometry().size()));
}

void centreOnPrimaryScreen(QWidget& window)
{
    centreOnScreen(window, QGuiApplication::primaryScreen());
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
    if (anchor.right() + outer.width() <= area.right()) {
        window.move(anchor.right() + 1, top);
    } else if (anchor.left() - outer.width() >= area.left()) {
        window.move(anchor.left() - outer.width(), top);
    }
}
