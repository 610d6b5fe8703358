// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/centre.h"

namespace {
// A window that stands in front of another, and where moveBeside puts it.
struct Beside {
    const char* name;
    QRect other;  // relative to the screen's available area
    QRect window; // likewise
    // Equals the window's own corner when moveBeside must leave it alone. With other at 430 and
    // 364 wide, the right side would end at 430 + 364 + 249 = 1043 of 800 pixels, so the window
    // goes left, to 430 - 249 = 181.
    QPoint expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const Beside& c, std::ostream* os)
{
    *os << c.name;
}

class MoveBeside : public testing::TestWithParam<Beside> {};

TEST_P(MoveBeside, StandsClearOfTheOtherWhereTheScreenHasRoom)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const Beside& c = GetParam();
    QWidget other;
    other.setGeometry(c.other.translated(area.topLeft()));
    QWidget window;
    window.setGeometry(c.window.translated(area.topLeft()));
    moveBeside(window, other);
    EXPECT_EQ(window.frameGeometry().topLeft(), c.expected + area.topLeft());
    EXPECT_EQ(window.size(), c.window.size());
    // A window that stays may still overlap: 218 + 364 + 249 = 831 is over 800 and 218 - 249 is
    // negative, so clearance is asked only after a move.
    if (c.expected != c.window.topLeft()) {
        EXPECT_FALSE(window.frameGeometry().intersects(other.frameGeometry()));
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    }
}

// The offscreen screen is 800 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Places, MoveBeside,
    testing::Values(
        Beside{"ToTheRight", {0, 100, 364, 240}, {275, 140, 249, 317}, {364, 100}},
        Beside{"ToTheLeftWhenTheRightIsFull", {430, 50, 364, 240}, {400, 60, 249, 317}, {181, 50}},
        Beside{
            "StaysWhereNeitherSideHasRoom", {218, 180, 364, 240}, {275, 140, 249, 317}, {275, 140}},
        Beside{"StaysWhereItCoversNothing", {0, 0, 364, 240}, {500, 250, 249, 317}, {500, 250}}),
    [](const testing::TestParamInfo<Beside>& row) { return std::string(row.param.name); });
TEST(MoveBesideAtTheBottom, StaysOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget other;
    other.setGeometry(area.x(), area.bottom() - 99, 364, 100);
    QWidget window;
    window.setGeometry(area.x() + 100, area.bottom() - 150, 249, 317);
    moveBeside(window, other);
    // QRect::bottom() is the last row inside the area, hence the + 1. Level with the other
    // window's top, this one would hang 217 rows below the screen.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(area.x() + 364, area.bottom() + 1 - 317));
}
} // namespace
