// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/splashlogo.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QPainter>
#include <QRect>

#include "common/formfont.h"
#include "common/tumbrikicon.h"

namespace {
QList<QRgb> sixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}
} // namespace

QImage splashLogo()
{
    QImage image(127, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    QPainter painter(&image);
    painter.drawImage(QRect(2, 2, 28, 28), tumbrikIcon(28));

    painter.setFont(formFont(14, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(34, 0, 93, 32), Qt::AlignCenter,
                     QCoreApplication::translate("SplashLogo", "Tým\nTumbrik"));
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither);
}
