// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QGuiApplication>
#include <QLocale>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "mainwindow/mainwindow.h"
#include "startup/application.h"
#include "startup/splashwindow.h"
#include "testmode/testwindow.h"

// Every window that the program places in the middle of the screen, on a
// screen smaller than most of them, as an old netbook's or a phone's is.
namespace {
// Used both for the screen file and for the check that the screen is the one asked for.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;

// Inside the screen's available area in each direction where the window
// fits; where it does not, its top or left edge on the area's.
void expectOnTheScreen(const QWidget& window, const char* name)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    SCOPED_TRACE(name);
    if (frame.width() <= area.width()) {
        EXPECT_GE(frame.left(), area.left());
        // QRect's right edge is left + width - 1, for the window as for the area: on a screen 320
        // wide starting at 0, both may be at most 319.
        EXPECT_LE(frame.right(), area.right());
    } else {
        EXPECT_EQ(frame.left(), area.left()) << "the left edge, and the title, off the screen";
    }
    if (frame.height() <= area.height()) {
        EXPECT_GE(frame.top(), area.top());
        EXPECT_LE(frame.bottom(), area.bottom());
    } else {
        EXPECT_EQ(frame.top(), area.top()) << "the title bar off the screen";
    }
}

TEST(SmallScreen, IsTheScreenOfTheTest)
{
    // If the screen file were ignored, the windows would stand on some other, perhaps larger
    // screen and the other tests would prove little.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenWidth, ScreenHeight));
}

TEST(SmallScreen, MainWindowLargerThanTheScreenStandsAtItsTopLeft)
{
    TForm1 form;
    form.show();
    ASSERT_GT(form.frameGeometry().width(), ScreenWidth) << "the case needs a larger window";
    expectOnTheScreen(form, "main window");
}

TEST(SmallScreen, HelpViewerStandsAtItsTopLeftAndComesBackThereFromMaximised)
{
    TForm5 form;
    form.show();
    expectOnTheScreen(form, "help viewer");
    form.hide();

    TForm5 maximisedFirst;
    // Set before show, so the window first appears maximised and has not yet stood anywhere in its
    // normal size when it is restored.
    maximisedFirst.setWindowState(Qt::WindowMaximized);
    maximisedFirst.show();
    maximisedFirst.setWindowState(Qt::WindowNoState);
    // Lets the events of the change of state be handled before the frame is measured.
    QCoreApplication::processEvents();
    expectOnTheScreen(maximisedFirst, "help viewer restored");
}

TEST(SmallScreen, TestWindowTallerThanTheScreenStandsAtItsTop)
{
    TForm6 form;
    form.show();
    expectOnTheScreen(form, "test window");
}

TEST(SmallScreen, SplashAboutBoxAndNameDialogStayOnTheScreen)
{
    TForm2 splash;
    splash.show();
    expectOnTheScreen(splash, "splash");
    TForm3 about;
    about.show();
    expectOnTheScreen(about, "about box");
    TForm7 name;
    name.show();
    expectOnTheScreen(name, "name dialog");
}

// The offscreen platform takes its screens from a file named in its options.
std::string writeScreenFile()
{
    // A writable array, because mkstemp puts the real name in place of the X's.
    char path[] = "/tmp/tumbrik-screen-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return {};
    // With a pixel ratio of 1 and equal logical and base resolutions nothing is scaled, so Qt
    // reports the width and height as written here.
    const std::string json =
        "{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": " +
        std::to_string(ScreenWidth) + ", \"height\": " + std::to_string(ScreenHeight) +
        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    const bool written = ::write(fd, json.data(), json.size()) == ssize_t(json.size());
    ::close(fd);
    // A partial write counts as a failure too, and main takes the empty name as the sign of it.
    return written ? path : std::string();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string screens = writeScreenFile();
    if (screens.empty()) {
        std::fputs("cannot write the screen file\n", stderr);
        return 1;
    }
    // Must be set before the application object is made, as its constructor loads the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    int result = 1;
    {
        // The block destroys the application before the screen file is deleted. It is made before
        // the test library starts because the tests create widgets.
        TApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    ::unlink(screens.c_str());
    return result;
}
