// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>

#include "engine/cell.h"

enum class BrushStyle { Solid, Clear };

// A raster canvas on a QImage with the drawing state and pixel rules the board
// renderer was designed for: a one-pixel pen, a brush with a colour and a
// style, rectangles with exclusive right and bottom edges. The state lasts
// from one call to the next. Colours are 0x00BBGGRR values.
//
// Coordinates are the image's logical pixels. On an image with a device pixel
// ratio above 1 the same operations paint at the image's own resolution: the
// edges of fills and outlines fall on whole device pixels, every outline is
// equally wide (the ratio rounded down), and ellipses are antialiased.
class Canvas {
public:
    // A fresh canvas has a black pen and a solid white brush. The image must
    // outlive the canvas; it is converted to RGB32 if needed, and it may be
    // replaced by another image of that format between operations.
    explicit Canvas(QImage& image);

    QImage& image() { return *image_; }
    const QImage& image() const { return *image_; }
    // The size in logical pixels.
    int width() const;
    int height() const;
    qreal ratio() const { return image_->devicePixelRatio(); }

    TColor penColor() const { return pen_; }
    TColor brushColor() const { return brush_; }
    BrushStyle brushStyle() const { return style_; }
    void setPenColor(TColor color) { pen_ = color; }
    void setBrushColor(TColor color) { brush_ = color; }
    void setBrushStyle(BrushStyle style) { style_ = style; }

    // Pixels l <= x < r, t <= y < b in the brush colour, whatever its style.
    void fillRect(int l, int t, int r, int b);
    // Outline in the pen colour on columns l, r - 1 and rows t, b - 1; the
    // inside in the brush colour unless the brush is clear.
    void rectangle(int l, int t, int r, int b);
    // The ellipse inscribed in the pixels l ... r - 1, t ... b - 1: a one-pixel
    // outline in the pen colour, the inside in the brush colour unless clear.
    void ellipse(int l, int t, int r, int b);
    // Copies the source rectangle of another canvas onto the destination rectangle.
    void copyRect(const QRect& dest, const Canvas& source, const QRect& src);

    static QRgb toRgb(TColor color);
    static TColor fromRgb(QRgb rgb);

private:
    bool scaled() const { return image_->devicePixelRatio() != 1.0; }
    void scaledFill(int l, int t, int r, int b, QRgb rgb);
    void scaledRectangle(int l, int t, int r, int b);
    void scaledEllipse(int l, int t, int r, int b);

    QImage* image_;
    TColor pen_ = 0x000000;
    TColor brush_ = 0xFFFFFF;
    BrushStyle style_ = BrushStyle::Solid;
};
