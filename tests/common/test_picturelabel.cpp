// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

#include "common/picturelabel.h"

namespace {
// A figure of pixel art: a 1-pixel frame and a 2 x 2 block on a transparent ground.
QImage figure()
{
    QImage art(8, 8, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (int i = 0; i < 8; ++i) {
        art.setPixel(i, 0, qRgb(0, 0, 255));
        art.setPixel(0, i, qRgb(0, 0, 255));
    }
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x)
            art.setPixel(x, y, qRgb(255, 0, 0));
    return art;
}

double alphaSum(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

TEST(CrispImage, AtAWholeRatioEveryPixelIsASquare)
{
    const QImage art = figure();
    for (const int ratio : {1, 2, 3}) {
        const QImage crisp = crispImage(art, ratio).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(crisp.size(), art.size() * ratio);
        EXPECT_EQ(crisp.devicePixelRatio(), ratio);
        for (int y = 0; y < crisp.height(); ++y)
            for (int x = 0; x < crisp.width(); ++x)
                ASSERT_EQ(crisp.pixel(x, y), art.pixel(x / ratio, y / ratio)) << ratio;
    }
}

// Between whole ratios each pixel covers its share of the screen's pixels:
// the figure keeps its area and its colours, and only pixels cut by a square's
// edge are partly covered.
TEST(CrispImage, BetweenWholeRatiosEdgesAreSharedByArea)
{
    const QImage art = figure();
    const QImage crisp = crispImage(art, 1.5).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(crisp.size(), QSize(12, 12));
    EXPECT_EQ(crisp.devicePixelRatio(), 1.5);
    EXPECT_NEAR(alphaSum(crisp), alphaSum(art) * 1.5 * 1.5, 0.05 * alphaSum(art));
    // The block of 2 x 2 pixels covers device pixels 4.5 to 7.5: 5 and 6 wholly.
    EXPECT_EQ(crisp.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(crisp.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_NEAR(qAlpha(crisp.pixel(4, 5)), 128, 8) << "half covered";
    EXPECT_EQ(qAlpha(crisp.pixel(3, 5)), 0);
    EXPECT_EQ(crisp.pixel(0, 6), qRgb(0, 0, 255)) << "the frame's first device pixel";
}

TEST(PictureLabel, ShowsThePictureDrawnForItsRatioOnce)
{
    PictureLabel label;
    std::vector<qreal> asked;
    label.setSource([&asked](qreal ratio) {
        asked.push_back(ratio);
        return crispImage(figure(), ratio);
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), label.devicePixelRatioF());
    EXPECT_EQ(label.pictureRatio(), label.devicePixelRatioF());
    EXPECT_EQ(label.pixmap().devicePixelRatio(), label.devicePixelRatioF());
    label.show();
    label.repaint();
    EXPECT_EQ(asked.size(), 1u) << "drawn again only for another ratio";
}
} // namespace
