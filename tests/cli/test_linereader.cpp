// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/linereader.h"

namespace {
constexpr std::size_t Limit = 16;

using Reads = std::vector<std::pair<LineRead, std::string>>;

// Every read up to and including the first End.
Reads readAll(const std::string& input)
{
    std::istringstream in(input);
    Reads reads;
    std::string line;
    for (;;) {
        const LineRead r = readLine(in, line, Limit);
        reads.emplace_back(r, line);
        if (r == LineRead::End || reads.size() > 10) return reads;
    }
}

struct ReadCase {
    const char* name;
    std::string input;
    Reads reads;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineReader : public testing::TestWithParam<ReadCase> {};

TEST_P(LineReader, SplitsInputIntoLines)
{
    EXPECT_EQ(readAll(GetParam().input), GetParam().reads);
}

const std::string AtLimit(Limit, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReader,
    testing::Values(
        ReadCase{"Nothing", "", {{LineRead::End, ""}}},
        ReadCase{"TwoLines",
                 "one\ntwo\n",
                 {{LineRead::Line, "one"}, {LineRead::Line, "two"}, {LineRead::End, ""}}},
        ReadCase{"LastLineWithoutEnd",
                 "one\ntwo",
                 {{LineRead::Line, "one"}, {LineRead::Line, "two"}, {LineRead::End, ""}}},
        ReadCase{"EmptyLines",
                 "\n\n",
                 {{LineRead::Line, ""}, {LineRead::Line, ""}, {LineRead::End, ""}}},
        ReadCase{"CarriageReturnKept", "one\r\n", {{LineRead::Line, "one\r"}, {LineRead::End, ""}}},
        ReadCase{"NulByteKept",
                 std::string("a\0b\n", 4),
                 {{LineRead::Line, std::string("a\0b", 3)}, {LineRead::End, ""}}},
        ReadCase{"AtTheLimit", AtLimit + "\n", {{LineRead::Line, AtLimit}, {LineRead::End, ""}}},
        ReadCase{"OnePastTheLimit",
                 AtLimit + "b\nnext\n",
                 {{LineRead::TooLong, ""}, {LineRead::Line, "next"}, {LineRead::End, ""}}},
        ReadCase{"FarPastTheLimitAtTheEnd",
                 std::string(100000, 'x'),
                 {{LineRead::TooLong, ""}, {LineRead::End, ""}}}),
    [](const testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });
} // namespace
