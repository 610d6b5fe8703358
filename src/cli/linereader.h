// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <istream>
#include <string>

enum class LineRead {
    Line,    // `line` holds the next line, without its end
    TooLong, // the line was longer than the limit; all of it was skipped
    End,     // nothing was left to read
};

// Reads up to the next line feed. A line longer than `limit` is read to its
// end and dropped, so that no input can make the reader hold more than that.
// The last line may lack its line feed.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit);
