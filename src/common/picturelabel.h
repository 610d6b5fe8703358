// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QLabel>
#include <functional>

// A label that shows a picture drawn for the pixel ratio of its screen, and
// draws it again when its window moves to a screen of another ratio.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    // Draws the picture for a device pixel ratio; the image carries that ratio.
    using Source = std::function<QImage(qreal ratio)>;

    explicit PictureLabel(QWidget* parent = nullptr);

    void setSource(Source source);
    // The ratio the picture shown was drawn for; 0 before the first.
    qreal pictureRatio() const { return ratio_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Source source_;
    qreal ratio_ = 0;
};

// A small picture of pixel art at a device pixel ratio: every pixel a sharp
// square, scaled without smoothing at whole ratios; between them the squares'
// edges are shared in proportion to the area they cover.
QImage crispImage(const QImage& source, qreal ratio);
