// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// The number of games a test run plays, as read from the count box.
struct TestCount {
    enum class Status { Ok, NotANumber, OutOfRange };

    Status status = Status::NotANumber;
    std::uint16_t games = 0;

    // An optional sign and decimal digits, nothing else. A count of 0 plays no
    // game and is refused as unreadable; one past 65535 is out of range.
    static TestCount parse(const QString& text);
};
