// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mainwindow/canvas.h"

namespace {
// Colours hold blue in the high byte and red in the low one, the reverse of Qt's order.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;
// Has a different value in each channel and equals none of the drawing colours, so untouched
// pixels can be told from painted ones.
constexpr TColor Background = 0x123456;

class CanvasTest : public testing::Test {
protected:
    // A new QImage has undefined pixels, so the whole image is filled before each test. The brush
    // keeps this colour afterwards.
    CanvasTest() : image(40, 30, QImage::Format_RGB32), canvas(image)
    {
        canvas.setBrushColor(Background);
        canvas.fillRect(0, 0, 40, 30);
    }

    // Pixels of an RGB32 image carry a full alpha byte; fromRgb drops it, so the result compares
    // with the constants above.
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

    // Declared before the canvas, which is constructed on it: members are initialised in this
    // order.
    QImage image;
    Canvas canvas;
};

TEST(CanvasColour, KeepsTheBgrLayoutUpToThePixels)
{
    EXPECT_EQ(Canvas::toRgb(0x00FF0000), qRgb(0, 0, 255));
    EXPECT_EQ(Canvas::toRgb(0x000000FF), qRgb(255, 0, 0));
    // The low byte FF is red, and the two D0 bytes are 208 each for green and blue. Swapping red
    // and blue would show here.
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
    // Columns 2 to 6 and rows 3 to 4: 5 * 2 = 10 pixels.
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
    // The clear style matters for the inside of a rectangle, as a later test shows; a fill paints
    // regardless.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.fillRect(0, 0, 3, 3);
    EXPECT_EQ(count(Red), 9);
}

TEST_F(CanvasTest, FillRectIsClippedToTheImage)
{
    canvas.setBrushColor(Red);
    // Only columns 0 and 1 of -5 to 1 lie in the image, over all 30 rows.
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
    // The right and bottom edges are exclusive here too, so the outline's last column is 9 and its
    // last row 8. That leaves columns 6 to 8 and rows 6 to 7 for the brush: 3 * 2 pixels.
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
    // 36 pixels less the 4 x 4 inside leave an outline of 20.
    EXPECT_EQ(count(Blue), 20);
    EXPECT_EQ(count(Red), 0);
    EXPECT_EQ(at(3, 3), Background);
}

TEST_F(CanvasTest, StateLastsFromOneCallToTheNext)
{
    canvas.setPenColor(Green);
    canvas.setBrushColor(Red);
    canvas.rectangle(0, 0, 4, 4);
    // No colour is set again between the two calls, so the second rectangle depends on the state
    // that the first one left.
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

    // The starting values lie outside the image, so an ellipse that paints nothing fails the
    // checks of its edges below.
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
    // An ellipse covers about 78 percent of its box, so more than half remains even without the
    // outline.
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
    // A single pixel in the far corner shows whether the last column and row are copied.
    source.fillRect(39, 29, 40, 30);
    const QRect whole(0, 0, 40, 30);
    canvas.copyRect(whole, source, whole);
    EXPECT_EQ(image, sourceImage);

    canvas.setBrushColor(Background);
    canvas.fillRect(0, 0, 40, 30);
    // Columns 35 to 39 and rows 25 to 29 land on 10 to 14, so the red corner arrives at (14, 14)
    // and 25 - 1 = 24 green pixels remain.
    canvas.copyRect(QRect(10, 10, 5, 5), source, QRect(35, 25, 5, 5));
    EXPECT_EQ(at(14, 14), Red);
    EXPECT_EQ(at(10, 10), Green);
    EXPECT_EQ(count(Green), 24);
    EXPECT_EQ(at(9, 9), Background);
}

// A canvas on an image of 40 x 30 logical pixels at a device pixel ratio.
class ScaledCanvasTest : public testing::TestWithParam<double> {
protected:
    // Rounding up gives partly covered logical pixels a device pixel: at 1.25, 30 rows become 37.5
    // and so 38. The comma expression sets the ratio on the image before the canvas is constructed
    // on it, as the canvas takes its logical size from there.
    ScaledCanvasTest()
        : image(static_cast<int>(std::ceil(40 * ratio())),
                static_cast<int>(std::ceil(30 * ratio())), QImage::Format_RGB32),
          canvas((image.setDevicePixelRatio(ratio()), image))
    {
        canvas.setBrushColor(Background);
        canvas.fillRect(0, 0, 40, 30);
    }

    static double ratio() { return GetParam(); }
    // Takes device pixels, while the drawing calls take logical ones; the tests convert between
    // them by the ratio.
    TColor at(int x, int y) const { return Canvas::fromRgb(image.pixel(x, y)); }
    // The lengths of the runs of a colour along device row y.
    std::vector<int> runsInRow(int y, TColor color) const
    {
        std::vector<int> runs;
        int n = 0;
        // Goes one step past the last pixel, so that a run reaching the right edge is closed and
        // stored too.
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && at(x, y) == color) {
                ++n;
            } else if (n) {
                runs.push_back(n);
                n = 0;
            }
        }
        return runs;
    }

    QImage image;
    Canvas canvas;
};

TEST_P(ScaledCanvasTest, KeepsLogicalCoordinates)
{
    EXPECT_EQ(canvas.width(), 40);
    EXPECT_EQ(canvas.height(), 30);
    EXPECT_EQ(canvas.ratio(), ratio());
    canvas.setBrushColor(Red);
    // At 1.25 the last device row is only half covered by the 30 logical rows, yet it must be
    // fully red, with no blend.
    canvas.fillRect(-1, -1, 41, 31);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(at(x, y), Red)
                << x << "," << y << ": the whole image, to its last device pixel";
}

// A row of cells as the grid look draws them, each outlined and then tinted
// inside its lines: every line keeps the same width, and neither the tints nor
// the next cell's inside ever cover a part of it.
TEST_P(ScaledCanvasTest, GridLinesKeepOneWidthBesideTheirFills)
{
    canvas.setPenColor(Blue);
    // Cells are 8 wide but start 7 apart, so neighbours share a line: the first covers columns 0
    // to 7 and the second begins at 7. The tint runs from l + 1 to l + 6, and being drawn after
    // the rectangle it must hide all of the green.
    for (int i = 0; i < 5; ++i) {
        const int l = i * 7;
        canvas.setBrushColor(Green);
        canvas.rectangle(l, 2, l + 8, 10);
        canvas.setBrushColor(Red);
        canvas.fillRect(l + 1, 3, l + 7, 9);
    }
    // Lines take the whole part of the ratio, at least 1: 1 device pixel at 1.25 and 1.5, 2 at 2.0
    // and 3 at 3.0.
    const int width = std::max(1, static_cast<int>(std::floor(ratio())));
    // A row inside the tints, away from the horizontal lines: at 1.25, 38 / 5 = 7 is logical row
    // 5.6, between 3 and 9.
    const int y = image.height() / 5;
    const std::vector<int> lines = runsInRow(y, Blue);
    ASSERT_EQ(lines.size(), 6u) << "five cells share six lines";
    for (int w : lines)
        EXPECT_EQ(w, width);
    for (int w : runsInRow(y, Red))
        EXPECT_GE(w, static_cast<int>(std::floor(6 * ratio())) - 1) << "a tint fills its cell";
    EXPECT_TRUE(runsInRow(y, Green).empty()) << "no gap between a line and its tint";
}

// Neighbouring fills leave no gap, whatever the fraction of the ratio.
TEST_P(ScaledCanvasTest, FillsSideBySideLeaveNoGap)
{
    for (int i = 0; i < 8; ++i) {
        // Alternating colours keep each fill a run of its own; equal neighbours would merge and
        // hide where they meet.
        canvas.setBrushColor(i % 2 ? Red : Green);
        canvas.fillRect(i * 5, 0, i * 5 + 5, 30);
    }
    for (int x = 0; x < image.width(); ++x)
        EXPECT_NE(at(x, 3), Background) << x;
    std::vector<int> widths = runsInRow(3, Red);
    for (int w : runsInRow(3, Green))
        widths.push_back(w);
    ASSERT_EQ(widths.size(), 8u);
    // A fill of 5 logical pixels at 1.25 is 6.25 device pixels, so widths of 6 and 7 both pass.
    for (int w : widths)
        EXPECT_LE(std::abs(w - 5 * ratio()), 1.0) << "each as wide as its logical pixels";
}

TEST_P(ScaledCanvasTest, ClearRectangleLeavesItsInside)
{
    canvas.setPenColor(Blue);
    canvas.setBrushColor(Red);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(5, 5, 20, 20);
    // Logical 12 lies well inside the box from 5 to 20, so the row crosses just the left and right
    // lines.
    const int middle = static_cast<int>(12 * ratio());
    EXPECT_EQ(at(middle, middle), Background);
    EXPECT_EQ(runsInRow(middle, Blue).size(), 2u);
    EXPECT_EQ(runsInRow(middle, Red).size(), 0u);
}

// A stone: an antialiased disc, round and symmetric, with intermediate
// colours on its edge and its outline as wide as a grid line.
TEST_P(ScaledCanvasTest, EllipseIsAntialiasedAndSymmetric)
{
    canvas.setPenColor(0x000000);
    canvas.setBrushColor(0xFFFFFF);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.ellipse(5, 2, 26, 23);

    std::set<TColor> colours;
    int minX = image.width(), maxX = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(x, y) == Background) continue;
            colours.insert(at(x, y));
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    // Outline and inside alone would give two colours; the rest must come from blending.
    EXPECT_GT(colours.size(), 6u) << "blends of outline, inside and ground on the edge";
    const double left = 5 * ratio();
    const double right = 26 * ratio();
    EXPECT_NEAR(minX, left, 1.0);
    // The right edge is exclusive, hence maxX + 1.
    EXPECT_NEAR(maxX + 1, right, 1.0);
    // The box of 21 x 21 from (5, 2) has its middle at (15.5, 12.5), in logical pixels.
    const int cy = static_cast<int>(12.5 * ratio());
    const int cx = static_cast<int>(15.5 * ratio());
    EXPECT_EQ(at(cx, cy), 0xFFFFFFu);
    EXPECT_EQ(at(static_cast<int>(left + 1), static_cast<int>(2 * ratio() + 1)), Background)
        << "the corner of the box stays outside";
    // Mirror images across the box's middle, but for the rasteriser's rounding.
    const auto grey = [this](int x, int y) { return qGray(image.pixel(x, y)); };
    int minY = image.height(), maxY = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(x, y) != Background) minY = std::min(minY, y), maxY = std::max(maxY, y);
    // Mirrors about the painted extent rather than the ideal box, as its edges may be off by up to
    // a pixel. Grey levels may differ by 12 of 255.
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            ASSERT_NEAR(grey(x, y), grey(minX + maxX - x, y), 12) << x << "," << y;
    // The outline is about as wide as a grid line: dark pixels on each side of the middle row.
    int dark = 0;
    // Stops at the middle, so only the left side of the outline is counted. Blended pixels count
    // when darker than half, hence the one extra pixel allowed: at most 2 at 1.25 and 4 at 3.0.
    for (int x = minX; x < cx; ++x)
        dark += grey(x, cy) < 128;
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, static_cast<int>(std::floor(ratio())) + 1);
}

TEST_P(ScaledCanvasTest, CopyRectCopiesEveryDevicePixel)
{
    QImage sourceImage(image.size(), QImage::Format_RGB32);
    sourceImage.setDevicePixelRatio(ratio());
    Canvas source(sourceImage);
    source.setBrushColor(Green);
    source.fillRect(0, 0, 40, 30);
    source.setBrushColor(Red);
    // The ellipse brings blended edge pixels into the source, so resampling or shifting during the
    // copy would show in the comparison.
    source.ellipse(3, 3, 20, 20);
    const QRect whole(0, 0, 40, 30);
    canvas.copyRect(whole, source, whole);
    EXPECT_EQ(image, sourceImage);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledCanvasTest, testing::Values(1.25, 1.5, 2.0, 3.0),
                         [](const testing::TestParamInfo<double>& row) {
                             // Test names may not contain a point, so the ratio is given in
                             // hundredths: 1.25 becomes "Ratio125".
                             return "Ratio" + std::to_string(static_cast<int>(row.param * 100));
                         });
} // namespace
