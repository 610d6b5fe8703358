// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/linereader.h"

namespace {
// Counts the bytes of a line without its LF, nor a CR directly before that LF.
constexpr std::size_t Limit = 16;

using Reads = std::vector<std::pair<LineRead, std::string>>;

// Every line, and the End, of the input fed in pieces of the given size.
Reads readAll(const std::string& input, std::size_t piece)
{
    LineSplitter splitter(Limit);
    Reads reads;
    // Copies each line into the list, so the splitter may reuse its buffer after the call.
    const auto take = [&reads](LineRead r, const std::string& line) {
        reads.emplace_back(r, line);
    };
    // The last piece is cut to what is left: 9 bytes in pieces of 4 go as 4, 4 and 1. Empty input
    // feeds nothing, and finish alone reports.
    for (std::size_t at = 0; at < input.size(); at += piece)
        splitter.feed(input.data() + at, std::min(piece, input.size() - at), take);
    // Gives a last line that had no LF, then the End.
    splitter.finish(take);
    return reads;
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string input;
    Reads reads;
};

// GoogleTest finds this by the argument's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineReader : public testing::TestWithParam<ReadCase> {};

TEST_P(LineReader, SplitsInputIntoLines)
{
    // One more than the size, so that the whole input goes in a single piece.
    EXPECT_EQ(readAll(GetParam().input, GetParam().input.size() + 1), GetParam().reads);
}

// A read of a pipe may end anywhere, between a CR and its LF too.
TEST_P(LineReader, SplitsInputThatComesByteByByte)
{
    // Every gap between two bytes becomes a boundary between reads, and the result must not
    // change.
    EXPECT_EQ(readAll(GetParam().input, 1), GetParam().reads);
}

const std::string AtLimit(Limit, 'a');

// With the limit of 16, sixteen letters pass and a seventeenth makes the line TooLong, with empty
// text; the rest is dropped up to the LF and the next line arrives whole. Sixteen letters and CR
// LF pass as 17 bytes, CR included. The same CR counts against the limit when another byte or the
// end of input follows it.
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
        ReadCase{
            "CrLfAfterTheLimit",
            AtLimit + "\r\nnext\r\n",
            {{LineRead::Line, AtLimit + "\r"}, {LineRead::Line, "next\r"}, {LineRead::End, ""}}},
        ReadCase{"LoneCrAfterTheLimitCounts",
                 AtLimit + "\rb\nnext\n",
                 {{LineRead::TooLong, ""}, {LineRead::Line, "next"}, {LineRead::End, ""}}},
        ReadCase{"CrAfterTheLimitAtTheEndEndsNoLine",
                 AtLimit + "\r",
                 {{LineRead::TooLong, ""}, {LineRead::End, ""}}},
        ReadCase{"FarPastTheLimitAtTheEnd",
                 std::string(100000, 'x'),
                 {{LineRead::TooLong, ""}, {LineRead::End, ""}}}),
    [](const testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });
} // namespace
