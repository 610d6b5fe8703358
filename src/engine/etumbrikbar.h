// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>

// The engine's error for states that the cell encoding does not allow.
class ETumbrikBar : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void internalError()
{
    throw ETumbrikBar("Internal error");
}
