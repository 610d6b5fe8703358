// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>

enum class LineRead {
    Line,    // the line, without its line feed
    TooLong, // the line was longer than the limit; all of it was skipped
    End,     // nothing was left to read
};

// Cuts input into lines at line feeds, as it comes. A line longer than the
// limit is read to its end and dropped, so that no input can make the
// splitter hold more than that. A carriage return before the line feed stays
// in the line but is not counted: a line may end with CR LF or LF alike.
class LineSplitter {
public:
    using Sink = std::function<void(LineRead read, const std::string& line)>;

    explicit LineSplitter(std::size_t limit) : limit_(limit) {}

    // Hands every line that these bytes complete to `take`.
    void feed(const char* bytes, std::size_t size, const Sink& take);
    // The input has ended: a last line without its line feed is handed over.
    void finish(const Sink& take);

private:
    std::size_t limit_;
    std::string line_;
    bool started_ = false;
    bool tooLong_ = false;
};
