// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/tumbrikicon.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QRectF>
#include <algorithm>

namespace {
const QColor boardGreen(0x2e, 0x8b, 0x46);
const QColor lineGreen(0x0b, 0x3d, 0x1a);
const QColor blueStone(0x00, 0x00, 0xff);
const QColor redStone(0xff, 0x00, 0x00);

void drawStone(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, qreal line)
{
    // A light spot up and to the left makes the disc read as a stone even at 16 pixels.
    QRadialGradient shade(centre - QPointF(radius, radius) * 0.35, radius * 1.4);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(1, colour.darker(130));
    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
}
} // namespace

QImage tumbrikIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal s = size;
    const qreal line = std::max<qreal>(1.0, s / 32);
    const QRectF board(line / 2, line / 2, s - line, s - line);
    painter.setPen(QPen(lineGreen, line));
    painter.setBrush(boardGreen);
    painter.drawRoundedRect(board, s * 0.14, s * 0.14);
    painter.drawLine(QPointF(s / 2, s * 0.08), QPointF(s / 2, s * 0.92));
    painter.drawLine(QPointF(s * 0.08, s / 2), QPointF(s * 0.92, s / 2));

    // The starting position: player 1 (blue) on the diagonal, player 2 (red) across it.
    const qreal radius = s * 0.19;
    const qreal near = s * 0.27;
    const qreal far = s - near;
    drawStone(painter, {near, near}, radius, blueStone, line);
    drawStone(painter, {far, far}, radius, blueStone, line);
    drawStone(painter, {far, near}, radius, redStone, line);
    drawStone(painter, {near, far}, radius, redStone, line);
    return image;
}
