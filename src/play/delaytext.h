// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The delay of "Po časové prodlevě..." as a person types it: seconds, with a
// decimal comma or point ("1,5", "0.25", "10").
struct DelayInput {
    enum class Status {
        Ok,
        NotANumber,
        OutOfRange, // a number, but not from 0.1 to 10 seconds
    };
    Status status = Status::NotANumber;
    int ms = 0; // with Ok: the delay, rounded to a millisecond
};

// Blanks around the number and a sign before it are allowed; an exponent,
// a unit or any other character is not. A number too long to hold, a
// negative one and 0 are out of range.
DelayInput readDelay(std::string_view text);

// The delay in seconds with as few decimals as it needs, the decimal
// separator given: 1000 is "1", 1500 "1,5", 250 "0,25".
std::string delayText(int ms, char decimalSeparator);
