// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/gauge.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

// Keeps a position between 0 and a maximum and paints it as a bar with a percentage. Both setters
// note the old percentage, store the new numbers and hand the old one to changed, which decides
// whether to repaint and whether to tell screen readers.
TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

int TGauge::PercentDone() const
{
    if (max_ <= 0) return 0;
    // Multiplied as long long, since 100 times a large position would overflow int; 2 of 3 gives
    // 66.
    return static_cast<int>(100LL * progress_ / max_);
}

void TGauge::SetMaxValue(int max)
{
    const int oldPercent = PercentDone();
    const int newMax = std::max(0, max);
    const bool maxChanged = newMax != max_;
    max_ = newMax;
    // A lower maximum pulls the position down with it, so the position never exceeds it.
    progress_ = std::min(progress_, max_);
    changed(oldPercent, maxChanged);
}

void TGauge::SetProgress(int progress)
{
    const int oldPercent = PercentDone();
    progress_ = std::clamp(progress, 0, max_);
    changed(oldPercent, false);
}

void TGauge::changed(int oldPercent, bool force)
{
    // A new maximum forces a repaint because the bar can change while the percentage stays: 1 of
    // 200 and 1 of 150 both show 0.
    if ((force || PercentDone() != oldPercent) && isVisible()) repaint();
    // Screen readers hear the percentage, the value the gauge shows.
    if (PercentDone() != oldPercent) {
        QAccessibleValueChangeEvent event(this, PercentDone());
        QAccessible::updateAccessibility(&event);
    }
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(frame);

    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int filled = max_ > 0 ? static_cast<int>(1LL * inside.width() * progress_ / max_) : 0;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, Qt::black);

    // The text is black over white and white over the filled part.
    const QString text = QString::number(PercentDone()) + QLatin1Char('%');
    painter.setClipRect(inside.adjusted(filled, 0, 0, 0));
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter, text);
}
