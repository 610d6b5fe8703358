// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/picturelabel.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <cmath>
#include <utility>

// Shows a picture drawn for the current device pixel ratio, and scales pixel art to such ratios.
// Setting a source, showing the label, a change of screen and painting can all lead to refresh,
// which asks the source for an image only when the ratio differs from the one last drawn.
PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {}

void PictureLabel::setSource(Source source)
{
    source_ = std::move(source);
    // Without this, refresh would take a new source at an unchanged ratio for one already drawn.
    ratio_ = 0;
    refresh();
}

void PictureLabel::refresh()
{
    const qreal ratio = devicePixelRatioF();
    if (!source_ || ratio == ratio_) return;
    ratio_ = ratio;
    QImage image = source_(ratio);
    image.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(image));
}

bool PictureLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) refresh();
    return QLabel::event(event);
}

// The refresh waits for the event loop, so that the pixmap is not replaced in the middle of
// painting; the timer's context drops it if the label is destroyed first.
void PictureLabel::paintEvent(QPaintEvent* event)
{
    // A ratio that changed without a change of screen shows here.
    if (source_ && devicePixelRatioF() != ratio_)
        QTimer::singleShot(0, this, [this] { refresh(); });
    QLabel::paintEvent(event);
}

QImage crispImage(const QImage& source, qreal ratio)
{
    const QImage art = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize size(static_cast<int>(std::lround(art.width() * ratio)),
                     static_cast<int>(std::lround(art.height() * ratio)));
    QImage result;
    if (std::abs(ratio - std::round(ratio)) < 1e-6) {
        result = art.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        // Blown up by a whole factor first, then averaged down by area.
        const int whole = 4 * static_cast<int>(std::ceil(ratio));
        // At ratio 1.5 a side of 16 pixels grows by 8 to 128 and is then averaged down to 24.
        result = art.scaled(art.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    result.setDevicePixelRatio(ratio);
    return result;
}
