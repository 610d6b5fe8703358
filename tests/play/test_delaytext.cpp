// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "play/delaytext.h"

namespace {
using Status = DelayInput::Status;

struct Typed {
    const char* text;
    Status status;
    // Compared only when the status is Ok; the 0 in the refused rows is a filler.
    int ms;
};

// The quotes make blank and empty inputs visible in a failure.
void PrintTo(const Typed& t, std::ostream* os)
{
    *os << '"' << t.text << '"';
}

class ReadDelay : public testing::TestWithParam<Typed> {};

TEST_P(ReadDelay, TakesSecondsAndRefusesTheRest)
{
    const DelayInput read = readDelay(GetParam().text);
    EXPECT_EQ(read.status, GetParam().status);
    if (GetParam().status == Status::Ok) {
        EXPECT_EQ(read.ms, GetParam().ms);
    }
}

// A comma is a decimal separator like the point, so "10,000" is ten seconds and not ten thousand.
// Fractions are rounded to whole milliseconds before the range is checked: "0,0996" is 99.6 ms,
// becomes 100 and is accepted, while "0,09" is 90 and refused. Numbers far too large for an int
// must still come out as OutOfRange and not as text.
INSTANTIATE_TEST_SUITE_P(
    Typing, ReadDelay,
    testing::Values(Typed{"1", Status::Ok, 1000}, Typed{"1,5", Status::Ok, 1500},
                    Typed{"0.25", Status::Ok, 250}, Typed{" 2 ", Status::Ok, 2000},
                    Typed{"+3", Status::Ok, 3000}, Typed{"0,1", Status::Ok, 100},
                    Typed{"10", Status::Ok, 10000}, Typed{"10,000", Status::Ok, 10000},
                    Typed{",5", Status::Ok, 500}, Typed{"7,", Status::Ok, 7000},
                    Typed{"0,1234", Status::Ok, 123}, Typed{"0,1235", Status::Ok, 124},
                    Typed{"0,0996", Status::Ok, 100},
                    // Bad input: text, zero, negative, too small, too large, huge.
                    Typed{"abc", Status::NotANumber, 0}, Typed{"", Status::NotANumber, 0},
                    Typed{"   ", Status::NotANumber, 0}, Typed{",", Status::NotANumber, 0},
                    Typed{"1,5 s", Status::NotANumber, 0}, Typed{"1e3", Status::NotANumber, 0},
                    Typed{"1,2,3", Status::NotANumber, 0}, Typed{"--1", Status::NotANumber, 0},
                    Typed{"0x10", Status::NotANumber, 0}, Typed{"½", Status::NotANumber, 0},
                    Typed{"0", Status::OutOfRange, 0}, Typed{"-0", Status::OutOfRange, 0},
                    Typed{"0,0", Status::OutOfRange, 0}, Typed{"-1", Status::OutOfRange, 0},
                    Typed{"0,09", Status::OutOfRange, 0}, Typed{"10,001", Status::OutOfRange, 0},
                    Typed{"11", Status::OutOfRange, 0},
                    Typed{"99999999999999999999999999999", Status::OutOfRange, 0},
                    Typed{"-99999999999999999999999999999", Status::OutOfRange, 0}));

struct Shown {
    int ms;
    // Only for writing; readDelay isn't told which separator was used.
    char separator;
    const char* text;
};

class DelayText : public testing::TestWithParam<Shown> {};

TEST_P(DelayText, UsesAsFewDecimalsAsItNeedsAndReadsBack)
{
    const Shown& s = GetParam();
    EXPECT_EQ(delayText(s.ms, s.separator), s.text);
    // What the program shows must be accepted when it is typed back unchanged, and give the same
    // milliseconds.
    const DelayInput back = readDelay(delayText(s.ms, s.separator));
    ASSERT_EQ(back.status, Status::Ok);
    EXPECT_EQ(back.ms, s.ms);
}

// Trailing zeros are dropped, and the separator with them when nothing follows: 2050 gives "2,05"
// and 1000 just "1". The values 100 and 10000 are the ends of the accepted range.
INSTANTIATE_TEST_SUITE_P(Values, DelayText,
                         testing::Values(Shown{1000, ',', "1"}, Shown{1500, ',', "1,5"},
                                         Shown{250, ',', "0,25"}, Shown{100, '.', "0.1"},
                                         Shown{10000, ',', "10"}, Shown{1234, '.', "1.234"},
                                         Shown{2050, ',', "2,05"}));
} // namespace
