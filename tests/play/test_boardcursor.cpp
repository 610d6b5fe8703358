// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "play/boardcursor.h"

namespace {
using Step = BoardCursor::Step;

// Turns the cell into a pair, which GoogleTest can compare and print without further help.
std::optional<std::pair<unsigned, unsigned>> at(const BoardCursor& cursor, unsigned size)
{
    const auto cell = cursor.cell(size);
    if (!cell) return std::nullopt;
    return std::pair<unsigned, unsigned>(cell->x, cell->y);
}

// Steps written as letters: l, r, u, d.
void walk(BoardCursor& cursor, const std::string& steps, unsigned size)
{
    // Any letter other than l, r and u counts as down.
    for (const char c : steps)
        cursor.move(c == 'l'   ? Step::Left
                    : c == 'r' ? Step::Right
                    : c == 'u' ? Step::Up
                               : Step::Down,
                    size);
}

struct Walk {
    const char* name;
    unsigned size;
    const char* steps;
    unsigned x, y;
};

void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class Walks : public testing::TestWithParam<Walk> {};

TEST_P(Walks, EndWhereTheyLead)
{
    BoardCursor cursor;
    walk(cursor, GetParam().steps, GetParam().size);
    EXPECT_EQ(at(cursor, GetParam().size),
              (std::pair<unsigned, unsigned>(GetParam().x, GetParam().y)));
}

// The first step only shows the cursor, at size / 2 - 1 in both directions: 3 on a board of 8, 5
// on one of 12. So "rrdl" goes (3,3), (4,3), (4,4), (3,4). Steps against an edge are not saved up:
// after ten r the cursor is at 7, and a single l brings it to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, Walks,
    testing::Values(Walk{"FirstStepOnlyShowsItInTheMiddle", 8, "r", 3, 3},
                    Walk{"FirstStepOfAnyDirection", 8, "u", 3, 3},
                    Walk{"MiddleOfTen", 10, "l", 4, 4}, Walk{"MiddleOfTwelve", 12, "d", 5, 5},
                    Walk{"OneCellAStep", 8, "rrdl", 3, 4},
                    Walk{"StopsAtTheLeftAndTop", 8, "lllllllllluuuuuuuuuu", 0, 0},
                    Walk{"StopsAtTheRightAndBottom", 8, "rrrrrrrrrrdddddddddd", 7, 7},
                    Walk{"StopsAtTheEdgeOfTwelve", 12, "rrrrrrrrrrrrrrdddddddddddddd", 11, 11},
                    Walk{"BackFromTheEdgeAtOnce", 8, "rrrrrrrrrrl", 6, 3}),
    [](const testing::TestParamInfo<Walk>& row) { return std::string(row.param.name); });

TEST(BoardCursor, IsNoneUntilTheFirstStep)
{
    const BoardCursor cursor;
    EXPECT_EQ(cursor.cell(8), std::nullopt);
}

TEST(BoardCursor, BelongsToTheSizeItWasMovedOn)
{
    BoardCursor cursor;
    walk(cursor, "rrr", 8);
    EXPECT_EQ(cursor.cell(10), std::nullopt) << "another board: not shown";
    // The first step on the other size starts in its middle and does not carry over the old place.
    // It also drops the old board's cursor, as the check for 8 shows.
    walk(cursor, "r", 10);
    EXPECT_EQ(at(cursor, 10), (std::pair<unsigned, unsigned>(4, 4))) << "starts again";
    EXPECT_EQ(cursor.cell(8), std::nullopt);
}

TEST(BoardCursor, NoBoardNoCursor)
{
    BoardCursor cursor;
    // With size 0 there is no cell to start on, so the step must leave the cursor unset.
    cursor.move(Step::Right, 0);
    EXPECT_EQ(cursor.cell(0), std::nullopt);
}
} // namespace
