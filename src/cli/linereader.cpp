// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/linereader.h"

void LineSplitter::feed(const char* bytes, std::size_t size, const Sink& take)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            take(tooLong_ ? LineRead::TooLong : LineRead::Line, line_);
            line_.clear();
            started_ = false;
            tooLong_ = false;
            continue;
        }
        started_ = true;
        if (tooLong_) continue;
        // One more byte, the carriage return of a CR LF, fits past the limit.
        if (line_.size() < limit_ || (line_.size() == limit_ && c == '\r')) {
            line_.push_back(c);
        } else {
            tooLong_ = true;
            line_.clear();
        }
    }
}

void LineSplitter::finish(const Sink& take)
{
    if (started_) {
        // A carriage return that no line feed follows ends nothing.
        const bool tooLong = tooLong_ || line_.size() > limit_;
        take(tooLong ? LineRead::TooLong : LineRead::Line, tooLong ? std::string() : line_);
    }
    line_.clear();
    started_ = false;
    tooLong_ = false;
    take(LineRead::End, line_);
}
