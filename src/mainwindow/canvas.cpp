// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/canvas.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {
// Direct access to the pixels for the time of one operation: the image is
// detached once, not on every row.
class Pixels {
public:
    explicit Pixels(QImage& image)
        : base_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / 4),
          width_(image.width()), height_(image.height())
    {
    }

    // One row of pixels l <= x < r, clipped to the image.
    void span(int y, int l, int r, QRgb rgb) const
    {
        if (y < 0 || y >= height_) return;
        l = std::max(l, 0);
        r = std::min(r, width_);
        if (l >= r) return;
        QRgb* line = base_ + y * stride_;
        std::fill(line + l, line + r, rgb);
    }

    // Pixels l <= x < r, t <= y < b, clipped to the image.
    void block(int l, int t, int r, int b, QRgb rgb) const
    {
        for (int y = std::max(t, 0); y < std::min(b, height_); ++y)
            span(y, l, r, rgb);
    }

private:
    QRgb* base_;
    qsizetype stride_;
    int width_;
    int height_;
};

// The device pixels of a scaled image. Logical pixel v begins at edge(v). An
// outline is lineWidth device pixels wide, which no logical pixel is narrower
// than; a fill begins where an outline on the logical pixel before it ends, so
// that neither ever covers a part of the other and every line keeps its width.
struct DeviceGrid {
    explicit DeviceGrid(qreal pixelRatio)
        : ratio(pixelRatio), lineWidth(std::max(1, static_cast<int>(std::floor(pixelRatio + 1e-6))))
    {
    }
    int edge(int v) const { return static_cast<int>(std::floor(v * ratio + 0.5)); }
    int fillStart(int v) const { return edge(v - 1) + lineWidth; }

    qreal ratio;
    int lineWidth;
};
} // namespace

Canvas::Canvas(QImage& image) : image_(&image)
{
    if (image_->format() != QImage::Format_RGB32)
        *image_ = image_->convertToFormat(QImage::Format_RGB32);
}

QRgb Canvas::toRgb(TColor color)
{
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor Canvas::fromRgb(QRgb rgb)
{
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

int Canvas::width() const
{
    return static_cast<int>(image_->width() / ratio() + 1e-6);
}

int Canvas::height() const
{
    return static_cast<int>(image_->height() / ratio() + 1e-6);
}

void Canvas::fillRect(int l, int t, int r, int b)
{
    const QRgb rgb = toRgb(brush_);
    // Every drawing of the board starts with the whole image; QImage fills it
    // with wide stores, the row loop below one pixel at a time.
    if (l <= 0 && t <= 0 && r >= width() && b >= height()) {
        image_->fill(rgb);
        return;
    }
    if (scaled()) {
        scaledFill(l, t, r, b, rgb);
        return;
    }
    const Pixels pixels(*image_);
    const int bottom = std::min(b, height());
    for (int y = std::max(t, 0); y < bottom; ++y)
        pixels.span(y, l, r, rgb);
}

void Canvas::rectangle(int l, int t, int r, int b)
{
    if (r <= l || b <= t) return;
    if (scaled()) {
        scaledRectangle(l, t, r, b);
        return;
    }
    const Pixels pixels(*image_);
    const QRgb pen = toRgb(pen_);
    if (style_ == BrushStyle::Solid && r - l > 2 && b - t > 2) {
        const QRgb brush = toRgb(brush_);
        for (int y = t + 1; y < b - 1; ++y)
            pixels.span(y, l + 1, r - 1, brush);
    }
    pixels.span(t, l, r, pen);
    pixels.span(b - 1, l, r, pen);
    for (int y = t + 1; y < b - 1; ++y) {
        pixels.span(y, l, l + 1, pen);
        pixels.span(y, r - 1, r, pen);
    }
}

void Canvas::ellipse(int l, int t, int r, int b)
{
    const int w = r - l;
    const int h = b - t;
    if (w <= 0 || h <= 0) return;
    if (scaled()) {
        scaledEllipse(l, t, r, b);
        return;
    }
    // Row i covers the pixel centres inside the ellipse, from left[i] to
    // w - 1 - left[i]; both halves are mirrored so the shape is symmetric.
    QVarLengthArray<int, 64> left(h);
    const double a = w / 2.0;
    const double bRadius = h / 2.0;
    for (int i = 0; i <= (h - 1) / 2; ++i) {
        const double dy = (i + 0.5 - bRadius) / bRadius;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int from = std::clamp(static_cast<int>(std::ceil(a - half - 0.5)), 0, (w - 1) / 2);
        left[static_cast<qsizetype>(i)] = from;
        left[static_cast<qsizetype>(h - 1 - i)] = from;
    }
    const Pixels pixels(*image_);
    const QRgb pen = toRgb(pen_);
    const QRgb brush = toRgb(brush_);
    const bool fill = style_ == BrushStyle::Solid;
    for (int i = 0; i < h; ++i) {
        const int from = left[static_cast<qsizetype>(i)];
        const int to = w - 1 - from;
        // A pixel is on the outline when one of its four neighbours is outside.
        const int above = i > 0 ? left[static_cast<qsizetype>(i - 1)] : w;
        const int below = i + 1 < h ? left[static_cast<qsizetype>(i + 1)] : w;
        const int inner = std::max({from + 1, above, below});
        const int y = t + i;
        if (inner > w - 1 - inner) {
            pixels.span(y, l + from, l + to + 1, pen);
            continue;
        }
        pixels.span(y, l + from, l + inner, pen);
        if (fill) pixels.span(y, l + inner, l + w - inner, brush);
        pixels.span(y, l + w - inner, l + to + 1, pen);
    }
}

void Canvas::scaledFill(int l, int t, int r, int b, QRgb rgb)
{
    const DeviceGrid grid(ratio());
    Pixels(*image_).block(grid.fillStart(l), grid.fillStart(t), grid.edge(r), grid.edge(b), rgb);
}

void Canvas::scaledRectangle(int l, int t, int r, int b)
{
    const DeviceGrid grid(ratio());
    const int w = grid.lineWidth;
    const int x0 = grid.edge(l);
    const int x1 = grid.edge(r - 1) + w;
    const int y0 = grid.edge(t);
    const int y1 = grid.edge(b - 1) + w;
    const Pixels pixels(*image_);
    if (style_ == BrushStyle::Solid && r - l > 2 && b - t > 2)
        pixels.block(x0 + w, y0 + w, x1 - w, y1 - w, toRgb(brush_));
    const QRgb pen = toRgb(pen_);
    pixels.block(x0, y0, x1, y0 + w, pen);
    pixels.block(x0, y1 - w, x1, y1, pen);
    pixels.block(x0, y0 + w, x0 + w, y1 - w, pen);
    pixels.block(x1 - w, y0 + w, x1, y1 - w, pen);
}

void Canvas::scaledEllipse(int l, int t, int r, int b)
{
    // The box falls on whole device pixels, so that the outline is sharp where
    // it runs along them; it lies inside the box, as the raster ellipse's does.
    const DeviceGrid grid(ratio());
    const qreal pen = grid.lineWidth / ratio();
    const QRectF box(QPointF(grid.edge(l), grid.edge(t)) / ratio(),
                     QPointF(grid.edge(r), grid.edge(b)) / ratio());
    QPainter painter(image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(toRgb(pen_)), pen));
    if (style_ == BrushStyle::Solid)
        painter.setBrush(QColor(toRgb(brush_)));
    else
        painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}

void Canvas::copyRect(const QRect& logicalDest, const Canvas& source, const QRect& logicalSrc)
{
    if (logicalDest.size() == logicalSrc.size() && logicalDest == QRect(0, 0, width(), height()) &&
        logicalSrc == QRect(0, 0, source.width(), source.height()) &&
        image_->size() == source.image().size()) {
        std::memcpy(image_->bits(), source.image().constBits(),
                    static_cast<std::size_t>(image_->sizeInBytes()));
        return;
    }
    const auto device = [](const QRect& rect, qreal ratio) {
        if (ratio == 1.0) return rect;
        const DeviceGrid grid(ratio);
        const int l = grid.edge(rect.left());
        const int t = grid.edge(rect.top());
        return QRect(l, t, grid.edge(rect.left() + rect.width()) - l,
                     grid.edge(rect.top() + rect.height()) - t);
    };
    const QRect dest = device(logicalDest, ratio());
    const QRect src = device(logicalSrc, source.ratio());
    if (dest.isEmpty() || src.isEmpty()) return;
    for (int y = 0; y < dest.height(); ++y) {
        const int dy = dest.top() + y;
        const int sy = src.top() + y * src.height() / dest.height();
        if (dy < 0 || dy >= height() || sy < 0 || sy >= source.height()) continue;
        auto* to = reinterpret_cast<QRgb*>(image_->scanLine(dy));
        const auto* from = reinterpret_cast<const QRgb*>(source.image().constScanLine(sy));
        for (int x = 0; x < dest.width(); ++x) {
            const int dx = dest.left() + x;
            const int sx = src.left() + x * src.width() / dest.width();
            if (dx >= 0 && dx < width() && sx >= 0 && sx < source.width()) to[dx] = from[sx];
        }
    }
}
