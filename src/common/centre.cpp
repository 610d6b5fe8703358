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
