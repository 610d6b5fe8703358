// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <gtest/gtest.h>
#include <tuple>

#include "mainwindow/canvas.h"

namespace {
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;
constexpr TColor Background = 0x123456;

class CanvasTest : public testing::Test {
protected:
    CanvasTest() : image(40, 30, QImage::Format_RGB32), canvas(image)
    {
        canvas.setBrushColor(Background);
        canvas.fillRect(0, 0, 40, 30);
    }

    TColor at(int x, int y) const { return Canvas::fromRgb(image.pixel(x, y)); }

    // How many pixels of the image have the colour.
    int count(TColor color) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += at(x, y) == color;
        return n;
    }

    QImage image;
    Canvas canvas;
};

TEST(CanvasColour, KeepsTheBgrLayoutUpToThePixels)
{
    EXPECT_EQ(Canvas::toRgb(0x00FF0000), qRgb(0, 0, 255));
    EXPECT_EQ(Canvas::toRgb(0x000000FF), qRgb(255, 0, 0));
    EXPECT_EQ(Canvas::toRgb(0x00D0D0FF), qRgb(255, 208, 208));
    EXPECT_EQ(Canvas::fromRgb(qRgb(1, 2, 3)), 0x030201u);
}

TEST_F(CanvasTest, FreshCanvasHasBlackPenAndSolidWhiteBrush)
{
    QImage other(4, 4, QImage::Format_RGB32);
    const Canvas fresh(other);
    EXPECT_EQ(fresh.penColor(), 0x000000u);
    EXPECT_EQ(fresh.brushColor(), 0xFFFFFFu);
    EXPECT_EQ(fresh.brushStyle(), BrushStyle::Solid);
}

TEST_F(CanvasTest, FillRectExcludesRightAndBottom)
{
    canvas.setPenColor(Green);
    canvas.setBrushColor(Red);
    canvas.fillRect(2, 3, 7, 5);
    EXPECT_EQ(count(Red), 5 * 2);
    EXPECT_EQ(at(2, 3), Red);
    EXPECT_EQ(at(6, 4), Red);
    EXPECT_EQ(at(7, 4), Background);
    EXPECT_EQ(at(6, 5), Background);
    EXPECT_EQ(count(Green), 0) << "the pen takes no part in a fill";
}

TEST_F(CanvasTest, FillRectIgnoresTheClearStyle)
{
    canvas.setBrushColor(Red);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.fillRect(0, 0, 3, 3);
    EXPECT_EQ(count(Red), 9);
}

TEST_F(CanvasTest, FillRectIsClippedToTheImage)
{
    canvas.setBrushColor(Red);
    canvas.fillRect(-5, -5, 2, 100);
    EXPECT_EQ(count(Red), 2 * 30);
    canvas.setBrushColor(Blue);
    canvas.fillRect(-1, -1, 41, 31);
    EXPECT_EQ(count(Blue), 40 * 30) << "past every edge";
}

TEST_F(CanvasTest, RectangleOutlinesLastColumnAndRowInside)
{
    canvas.setPenColor(Blue);
    canvas.setBrushColor(Red);
    canvas.rectangle(5, 5, 10, 9);
    for (int x = 5; x < 10; ++x) {
        EXPECT_EQ(at(x, 5), Blue) << x;
        EXPECT_EQ(at(x, 8), Blue) << x;
        EXPECT_EQ(at(x, 9), Background) << x;
    }
    for (int y = 5; y < 9; ++y) {
        EXPECT_EQ(at(5, y), Blue) << y;
        EXPECT_EQ(at(9, y), Blue) << y;
        EXPECT_EQ(at(10, y), Background) << y;
    }
    EXPECT_EQ(count(Red), 3 * 2);
    EXPECT_EQ(at(6, 6), Red);
    EXPECT_EQ(at(8, 7), Red);
}

TEST_F(CanvasTest, RectangleWithClearBrushLeavesTheInside)
{
    canvas.setPenColor(Blue);
    canvas.setBrushColor(Red);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(0, 0, 6, 6);
    EXPECT_EQ(count(Blue), 20);
    EXPECT_EQ(count(Red), 0);
    EXPECT_EQ(at(3, 3), Background);
}

TEST_F(CanvasTest, StateLastsFromOneCallToTheNext)
{
    canvas.setPenColor(Green);
    canvas.setBrushColor(Red);
    canvas.rectangle(0, 0, 4, 4);
    canvas.rectangle(10, 10, 14, 14);
    EXPECT_EQ(at(10, 10), Green);
    EXPECT_EQ(at(11, 11), Red);
    EXPECT_EQ(canvas.penColor(), Green);
}

// Ellipse boxes of the stones on every board size, and a wide and a tall one.
class EllipseTest : public CanvasTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EllipseTest, FillsItsBoxSymmetricallyWithAOnePixelOutline)
{
    const auto [w, h] = GetParam();
    const int l = 3;
    const int t = 2;
    canvas.setPenColor(Blue);
    canvas.setBrushColor(Red);
    canvas.ellipse(l, t, l + w, t + h);

    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = at(x, y);
            if (c == Background) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // Mirror images across both axes of the box.
            EXPECT_EQ(at(2 * l + w - 1 - x, y), c) << x << "," << y;
            EXPECT_EQ(at(x, 2 * t + h - 1 - y), c) << x << "," << y;
            if (c == Red) {
                // The inside touches only the outline or itself.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(at(x + dx, y + dy), Background) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(minX, l);
    EXPECT_EQ(maxX, l + w - 1);
    EXPECT_EQ(minY, t);
    EXPECT_EQ(maxY, t + h - 1);
    EXPECT_EQ(at(l + w / 2, t + h / 2), Red);
    EXPECT_EQ(at(l, t + h / 2), Blue);
    EXPECT_EQ(at(l + w / 2, t), Blue);
    EXPECT_EQ(at(l, t), Background) << "the corners of the box stay outside";
    EXPECT_GT(count(Red), w * h / 2);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseTest,
                         testing::Values(std::tuple{21, 21}, std::tuple{16, 16}, std::tuple{14, 14},
                                         std::tuple{25, 11}, std::tuple{9, 20}));

TEST_F(CanvasTest, EllipseOutlineUsesThePenInside)
{
    canvas.setPenColor(Green);
    canvas.setBrushColor(Blue);
    canvas.ellipse(0, 0, 21, 21);
    // A thin ring: far fewer outline pixels than inside pixels.
    EXPECT_GT(count(Green), 40);
    EXPECT_LT(count(Green), 90);
    EXPECT_EQ(at(10, 10), Blue);
}

TEST_F(CanvasTest, CopyRectCopiesEveryPixel)
{
    QImage sourceImage(40, 30, QImage::Format_RGB32);
    Canvas source(sourceImage);
    source.setBrushColor(Green);
    source.fillRect(0, 0, 40, 30);
    source.setBrushColor(Red);
    source.fillRect(39, 29, 40, 30);
    const QRect whole(0, 0, 40, 30);
    canvas.copyRect(whole, source, whole);
    EXPECT_EQ(image, sourceImage);

    canvas.setBrushColor(Background);
    canvas.fillRect(0, 0, 40, 30);
    canvas.copyRect(QRect(10, 10, 5, 5), source, QRect(35, 25, 5, 5));
    EXPECT_EQ(at(14, 14), Red);
    EXPECT_EQ(at(10, 10), Green);
    EXPECT_EQ(count(Green), 24);
    EXPECT_EQ(at(9, 9), Background);
}
} // namespace
