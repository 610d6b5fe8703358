// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "formparts.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/canvas.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "mainwindowfixture.h"

// The main window on screens of three pixel ratios (screens.json): it opens
// on the first, of ratio 2, and is moved to one of 1 and one of 1.5.
namespace {
QScreen* screenOfRatio(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    ADD_FAILURE() << "no screen of ratio " << ratio;
    return QGuiApplication::primaryScreen();
}

class HiDpiTest : public ShownMainWindow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0)
            << "run with QT_QPA_PLATFORM=offscreen:configfile=screens.json";
        ShownMainWindow::SetUp();
    }
    const QImage& picture() { return image()->picture(); }
    // Moves the window to the screen and lets it settle.
    void moveTo(qreal ratio)
    {
        form->windowHandle()->setScreen(screenOfRatio(ratio));
        QTest::qWait(50);
        ASSERT_EQ(form->devicePixelRatioF(), ratio);
    }
    // The board as this window draws it at ratio 1.
    QImage boardAtRatioOne()
    {
        QImage plain(201, 201, QImage::Format_RGB32);
        Canvas canvas(plain);
        renderBoard(canvas, game(), {true, false, false});
        return plain;
    }
};

TEST_F(HiDpiTest, BoardIsDrawnAtTheScreensResolution)
{
    EXPECT_EQ(picture().size(), QSize(402, 402));
    EXPECT_EQ(picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(form->BufImage.size(), QSize(402, 402));
    EXPECT_EQ(image()->size(), QSize(201, 201)) << "the same place in the window";
    EXPECT_EQ(form->BoardImageWidth(), 201);
    EXPECT_EQ(game().CellSize, 25);
    // On screen, one pixel of the picture is one pixel of the screen.
    const QImage shown = image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(402, 402));
    EXPECT_EQ(shown, picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HiDpiTest, ClicksStillFindTheirCells)
{
    const QPoint cell = cellCentre(4, 2);
    click(cell);
    EXPECT_EQ(ownerOf(game().Board(4, 2)), 1u);
}

TEST_F(HiDpiTest, EmblemsAreTheFigureWithEveryPixelDoubled)
{
    const QImage figure =
        QImage(QStringLiteral(":/icons/player1.xpm")).convertToFormat(QImage::Format_ARGB32);
    const QPixmap pixmap = ui().Image2->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    const QImage emblem = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(emblem.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(emblem.pixel(x, y), figure.pixel(x / 2, y / 2)) << x << "," << y;
}

// Moved to a screen of another ratio, the board, the emblems and all follow;
// at ratio 1 the board is again exactly the picture of ratio 1.
TEST_F(HiDpiTest, MovedToAnotherScreenItDrawsForThatScreen)
{
    moveTo(1.0);
    EXPECT_EQ(picture().size(), QSize(201, 201));
    EXPECT_EQ(picture().devicePixelRatio(), 1.0);
    EXPECT_EQ(picture(), boardAtRatioOne());
    EXPECT_EQ(ui().Image2->pixmap().size(), QSize(16, 16));

    moveTo(1.5);
    EXPECT_EQ(picture().size(), QSize(302, 302));
    EXPECT_EQ(picture().devicePixelRatio(), 1.5);
    EXPECT_EQ(form->BufImage.size(), QSize(302, 302));
    EXPECT_EQ(ui().Image2->pixmap().size(), QSize(24, 24));
    EXPECT_EQ(ui().Image3->pixmap().devicePixelRatio(), 1.5);

    moveTo(2.0);
    EXPECT_EQ(picture().size(), QSize(402, 402));
}
} // namespace
