// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

struct Direction {
    std::int8_t dx;
    std::int8_t dy;
};

// Every walk over the board tries the directions in this order: right, then
// clockwise on the screen (y grows downwards).
inline constexpr Direction Directions[8] = {
    {+1, 0}, {+1, +1}, {0, +1}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1}, {+1, -1},
};
