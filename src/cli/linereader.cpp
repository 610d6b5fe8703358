// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/linereader.h"

#include <streambuf>

LineRead readLine(std::istream& in, std::string& line, std::size_t limit)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    using Traits = std::streambuf::traits_type;
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') break;
        if (line.size() < limit)
            line.push_back(Traits::to_char_type(c));
        else
            tooLong = true;
    }
    if (tooLong) {
        line.clear();
        return LineRead::TooLong;
    }
    return LineRead::Line;
}
