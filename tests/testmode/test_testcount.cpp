// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "testmode/testcount.h"

namespace {
// Feeds texts as a user could type them to TestCount::parse and checks the status and the number
// that come back, one parameterised test for each text. Every refused text is expected to give 0
// games, whether it is no number or out of range.
struct CountCase {
    const char* text;
    TestCount::Status status;
    int games;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; without it a failure shows raw bytes.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TestCountParse : public testing::TestWithParam<CountCase> {};

TEST_P(TestCountParse, ReadsTheCountBox)
{
    const CountCase& c = GetParam();
    const TestCount count = TestCount::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(count.status, c.status);
    EXPECT_EQ(count.games, c.games);
}

using S = TestCount::Status;
// 0, -0 and 000 are expected as no number, while -1 is out of range. 4294967297 is 2^32 + 1, which
// would pass as 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Counts, TestCountParse,
    testing::Values(CountCase{"100", S::Ok, 100}, CountCase{"1", S::Ok, 1},
                    CountCase{"+7", S::Ok, 7}, CountCase{"007", S::Ok, 7},
                    CountCase{"65535", S::Ok, 65535}, CountCase{"abc", S::NotANumber, 0},
                    CountCase{"", S::NotANumber, 0}, CountCase{"12x", S::NotANumber, 0},
                    CountCase{"x12", S::NotANumber, 0}, CountCase{" 12", S::NotANumber, 0},
                    CountCase{"12 ", S::NotANumber, 0}, CountCase{"1.5", S::NotANumber, 0},
                    CountCase{"+", S::NotANumber, 0}, CountCase{"-", S::NotANumber, 0},
                    CountCase{"+-1", S::NotANumber, 0}, CountCase{"$10", S::NotANumber, 0},
                    CountCase{"0x10", S::NotANumber, 0}, CountCase{"١٢", S::NotANumber, 0},
                    CountCase{"0", S::NotANumber, 0}, CountCase{"-0", S::NotANumber, 0},
                    CountCase{"000", S::NotANumber, 0}, CountCase{"65536", S::OutOfRange, 0},
                    CountCase{"70000", S::OutOfRange, 0}, CountCase{"-1", S::OutOfRange, 0},
                    CountCase{"4294967297", S::OutOfRange, 0},
                    CountCase{"99999999999999999999999", S::OutOfRange, 0}));
} // namespace
