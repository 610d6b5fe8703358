// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/textfile.h"

// The save that the text file tests kill: writes `lines` lines of `width`
// copies of `letter` to `file` as the program saves a record, and on failure
// prints the message of the error box and ends with 1.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: textfile_savechild FILE LINES WIDTH LETTER\n", stderr);
        return 2;
    }
    try {
        const std::vector<std::string> lines(std::stoul(argv[2]),
                                             std::string(std::stoul(argv[3]), argv[4][0]));
        TextFile::writeLines(QString::fromLocal8Bit(argv[1]), lines);
    } catch (const std::exception& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
