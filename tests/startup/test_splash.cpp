// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "common/gauge.h"
#include "dialogs/helpwindow.h"
#include "formparts.h"
#include "loopwatch.h"
#include "startup/linklabel.h"
#include "startup/splashlogo.h"
#include "startup/splashwindow.h"

namespace {
// Checks the splash window by itself: its frame, layout, texts and start state, the logo at two
// pixel ratios, and the ways from the splash into the help and the game. The first tests build a
// fresh TForm2 and read its components by object name. The SplashFlow tests add a plain main
// window and a real help viewer, which reach the splash through setWindows(). A click, key or tick
// that opens such a window returns after the window is closed, so a test sets its watch first,
// then acts, then reads the flags the watch left.
struct Place {
    const char* name;
    QRect rect;
};

// Searches the splash's descendants by object name and gives null for a name not found, so the
// caller must check. Asking for QWidget lets one call serve labels, button and gauge alike, but
// leaves out Timer1, which is no widget.
QWidget* component(TForm2& splash, const char* name)
{
    return splash.findChild<QWidget*>(QString::fromLatin1(name));
}

TEST(Splash, BorderlessCentredWindowOfItsSize)
{
    TForm2 splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.size(), QSize(326, 172));
    splash.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() rounds, so one pixel of difference is allowed: on a screen 801 wide, a
    // window starting at (801 - 326) / 2 = 237 has its centre at 399, the screen at 400.
    EXPECT_LE(std::abs(splash.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(splash.geometry().center().y() - screen.center().y()), 1);
}

TEST(Splash, EveryComponentInItsPlace)
{
    TForm2 splash;
    // The numbers are x, y, width and height within the parent. Bevel1 leaves a margin of 2 pixels
    // all round: 2 + 322 + 2 = 326 and 2 + 168 + 2 = 172.
    const Place places[] = {
        {"Bevel1", {2, 2, 322, 168}},       {"Image1", {8, 8, 127, 32}},
        {"StaticText5", {144, 8, 162, 41}}, {"StaticText3", {8, 48, 296, 17}},
        {"StaticText2", {88, 64, 141, 17}}, {"Button1", {232, 80, 81, 25}},
        {"StaticText6", {8, 88, 91, 17}},   {"StaticText1", {8, 120, 305, 20}},
        {"Gauge1", {10, 144, 305, 17}},
    };
    for (const Place& place : places) {
        QWidget* widget = component(splash, place.name);
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.rect) << place.name;
    }
}

TEST(Splash, TextsAndStartState)
{
    TForm2 splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Načítá se..."));
    EXPECT_EQ(partsOf(splash).StaticText5->text(), QStringLiteral("TUMBRIK"));
    // pixelSize() is -1 for a font set in points, so this also checks that the size was given in
    // pixels.
    EXPECT_EQ(partsOf(splash).StaticText5->font().pixelSize(), 35);
    EXPECT_TRUE(partsOf(splash).StaticText5->font().bold());
    EXPECT_FALSE(partsOf(splash).StaticText3->text().isEmpty());
    EXPECT_EQ(partsOf(splash).StaticText2->text(), QStringLiteral("Vítejte v maturitním programu"));
    EXPECT_EQ(partsOf(splash).Button1->text(), QStringLiteral("Dokončit >>"));
    EXPECT_FALSE(partsOf(splash).Button1->isEnabled());
    EXPECT_TRUE(partsOf(splash).Button1->isDefault());
    EXPECT_EQ(partsOf(splash).StaticText1->text(), QStringLiteral("Inicializace..."));
    EXPECT_EQ(partsOf(splash).StaticText1->font().pixelSize(), 13);
    EXPECT_EQ(partsOf(splash).Gauge1->Progress(), 0);
    EXPECT_EQ(partsOf(splash).Gauge1->MaxValue(), 100);
    EXPECT_EQ(partsOf(splash).Timer1->interval(), 5000);
    // Qt lets a coarse timer stray by about 5 percent, which for 5000 ms makes 250 ms.
    EXPECT_EQ(partsOf(splash).Timer1->timerType(), Qt::PreciseTimer)
        << "a coarse timer may open the game a quarter of a second early or late";
    // Creating the splash sets the interval but does not start the timer; SplashFlow::SetUp()
    // starts it by hand.
    EXPECT_FALSE(partsOf(splash).Timer1->isActive());
    EXPECT_FALSE(partsOf(splash).Image1->pixmap().isNull());
    EXPECT_EQ(partsOf(splash).Image1->pixmap().size(), QSize(127, 32));
}

// At a device pixel ratio of 2 the logo has the screen's pixels, in the same
// sixteen colours, and shows the same picture: wherever the logo of ratio 1
// is one colour around a pixel, the sharp one is that colour there too, but
// for a few pixels of the icon's edges, drawn anew at that size.
TEST(SplashLogo, AtRatioTwoHasTheScreensPixelsInTheSameColours)
{
    const QImage plain = splashLogo();
    const QImage sharp = splashLogo(2);
    EXPECT_EQ(plain.size(), QSize(127, 32));
    EXPECT_EQ(plain.devicePixelRatio(), 1.0);
    // The loops below read up to pixel (253, 63), so a wrong size has to end the test here.
    ASSERT_EQ(sharp.size(), QSize(254, 64));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.format(), QImage::Format_Indexed8);
    EXPECT_EQ(sharp.colorTable(), plain.colorTable());
    std::set<QRgb> used;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 254; ++x)
            used.insert(sharp.pixel(x, y));
    EXPECT_GT(used.size(), 3u) << "the green ground, the white text and the stones";
    int compared = 0;
    int differ = 0;
    // The outermost pixels are left out so that the 3 by 3 neighbourhood stays inside the plain
    // logo: x runs from 1 to 125 and reads columns 0 to 126.
    for (int y = 1; y < 31; ++y) {
        for (int x = 1; x < 126; ++x) {
            const QRgb c = plain.pixel(x, y);
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    uniform = uniform && plain.pixel(x + dx, y + dy) == c;
            if (!uniform) continue;
            ++compared;
            // Pixel (x, y) becomes a block of 2 by 2 in the sharp logo, and two opposite corners
            // stand for it: (10, 5) is held against (20, 10) and (21, 11). A block counts once
            // even if both corners differ.
            differ += sharp.pixel(2 * x, 2 * y) != c || sharp.pixel(2 * x + 1, 2 * y + 1) != c;
        }
    }
    // 4064 / 3 is 1354, so at least 1355 of the 125 * 30 = 3750 pixels visited must have been
    // compared; with too few, the next check would prove little.
    EXPECT_GT(compared, 127 * 32 / 3);
    // Integer division sets the limit: with 1500 pixels compared it is 15, so at most 14 may
    // differ.
    EXPECT_LT(differ, compared / 100);
}

TEST(Splash, LinkLabelLooksLikeALink)
{
    TForm2 splash;
    const LinkLabel* link = partsOf(splash).StaticText6;
    EXPECT_FALSE(link->text().isEmpty());
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

// The splash with stand-ins for the windows its handlers open: a main window
// that a test closes from inside the modal showing, and the help viewer.
class SplashFlow : public ::testing::Test {
protected:
    // The timer has to run before the tests can show that a click or tick stops it. Its 5000 ms
    // leave time to call Timer1Timer() directly instead of waiting.
    void SetUp() override
    {
        splash.show();
        partsOf(splash).Timer1->start();
    }

    // Kept out of SetUp() so that a test can also use the splash before it knows the other
    // windows.
    void setWindows() { splash.setWindows(&game, &help); }

    // Closes the game as soon as it is shown, noting that it was.
    void closeGameWhenShown()
    {
        watch([this] { return game.isVisible(); },
              [this] {
                  gameShown = true;
                  splashVisibleDuringGame = splash.isVisible();
                  // Comes last, because closing the game lets the call that opened it return to
                  // the test.
                  game.close();
              });
    }

    // The splash owns the timer behind the watch, so a watch whose condition never came true ends
    // with the splash.
    void watch(std::function<bool()> condition, std::function<void()> action)
    {
        actWhen(&splash, std::move(condition), std::move(action));
    }

    TForm2 splash;
    QMainWindow game;
    TForm5 help;
    bool gameShown = false;
    // Starts as true, so the test passes only if the watch ran and saw the splash hidden.
    bool splashVisibleDuringGame = true;
};

TEST_F(SplashFlow, ButtonHidesTheSplashShowsTheGameAndClosingItFinishes)
{
    setWindows();
    partsOf(splash).Button1->setEnabled(true);
    closeGameWhenShown();
    QTest::mouseClick(partsOf(splash).Button1, Qt::LeftButton);
    EXPECT_TRUE(gameShown);
    EXPECT_FALSE(splashVisibleDuringGame);
    EXPECT_FALSE(partsOf(splash).Timer1->isActive());
    EXPECT_TRUE(splash.isFinished());
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(SplashFlow, EnterPressesTheEnabledButton)
{
    setWindows();
    partsOf(splash).Button1->setEnabled(true);
    closeGameWhenShown();
    // The key goes to the window, not to the button, so the window itself must turn Enter into a
    // press of its default button.
    QTest::keyClick(&splash, Qt::Key_Return);
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(splash.isFinished());
}

TEST_F(SplashFlow, EnterAndEscapeDoNothingWhileTheButtonIsDisabled)
{
    // With the windows set, the disabled button is what keeps the game shut.
    setWindows();
    QTest::keyClick(&splash, Qt::Key_Return);
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(game.isVisible());
    EXPECT_FALSE(splash.isFinished());
}

TEST_F(SplashFlow, CloseRequestBeforeTheGameIsRefused)
{
    // close() returns false when the window ignores the close event.
    EXPECT_FALSE(splash.close());
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(SplashFlow, TickWhileTheButtonIsDisabledOnlyStopsTheTimer)
{
    setWindows();
    splash.Timer1Timer();
    EXPECT_FALSE(partsOf(splash).Timer1->isActive());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(gameShown);
}

TEST_F(SplashFlow, TickWhileWaitingStartsTheGame)
{
    setWindows();
    // The enabled button is the one difference from the test before, and it decides whether the
    // tick opens the game.
    partsOf(splash).Button1->setEnabled(true);
    closeGameWhenShown();
    splash.Timer1Timer();
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(splash.isFinished());
}

TEST_F(SplashFlow, LinkOpensTheHelpMaximisedOnItsPageThenTheGame)
{
    setWindows();
    partsOf(splash).Button1->setEnabled(true);
    help.Go(QStringLiteral("pravidla.htm"));
    help.Go(QStringLiteral("help.htm"));
    bool helpMaximised = false;
    QString helpPage;
    watch([this] { return help.isVisible(); },
          [&] {
              helpMaximised = help.isMaximized();
              helpPage = partsOf(help).WebBrowser1->source().fileName();
              EXPECT_FALSE(partsOf(splash).Timer1->isActive());
              EXPECT_FALSE(game.isVisible()) << "the game waits until the help is closed";
              // Must be set before the help closes: the game opens within the same click, and
              // without this watch nothing would close it and the click would not return.
              closeGameWhenShown();
              help.close();
          });
    QTest::mouseClick(partsOf(splash).StaticText6, Qt::LeftButton);
    EXPECT_TRUE(helpMaximised);
    EXPECT_EQ(helpPage, QStringLiteral("help.htm"));
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(splash.isFinished());
    EXPECT_TRUE(help.isMaximized()) << "the state stays for later showings";
}

TEST_F(SplashFlow, LinkBeforeTheWindowsExistIsKeptForLater)
{
    QTest::mouseClick(partsOf(splash).StaticText6, Qt::LeftButton);
    EXPECT_TRUE(splash.linkPending());
    // The timer stops although nothing opens yet, so a tick cannot start the game ahead of the
    // help asked for.
    EXPECT_FALSE(partsOf(splash).Timer1->isActive());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(help.isVisible());
}
} // namespace
