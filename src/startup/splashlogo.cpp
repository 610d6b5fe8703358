// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/splashlogo.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <cmath>

#include "common/formfont.h"
#include "common/tumbrikicon.h"

namespace {
// The fixed colour table to which splashLogo reduces its picture. The logo is first painted in
// full colour, in logical units that the device pixel ratio scales up, and only then converted, so
// smoothed edges also end up in these colours.
QList<QRgb> sixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}
} // namespace

QImage splashLogo(qreal ratio)
{
    // Rounded up so that no part is cut off: at 1.25 the width 158.75 becomes 159. The small
    // subtraction keeps a product just above a whole number from adding a pixel.
    QImage image(static_cast<int>(std::ceil(127 * ratio - 1e-6)),
                 static_cast<int>(std::ceil(32 * ratio - 1e-6)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0, 128, 0));
    QPainter painter(&image);
    // Made at its final pixel size, 42 at a ratio of 1.5, so that drawing it does not rescale it.
    QImage icon = tumbrikIcon(static_cast<int>(std::lround(28 * ratio)));
    icon.setDevicePixelRatio(ratio);
    painter.drawImage(QRectF(2, 2, 28, 28), icon);

    painter.setFont(formFont(14, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(34, 0, 93, 32), Qt::AlignCenter,
                     QCoreApplication::translate("SplashLogo", "Tým\nTumbrik"));
    painter.end();
    QImage logo =
        image.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither);
    logo.setDevicePixelRatio(ratio);
    return logo;
}
