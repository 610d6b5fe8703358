// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "cell.h"
#include "directions.h"

// How far apart the cells of a ray lie in TBoard::data(), per direction.
inline constexpr std::array<int, 8> RayOffsets = [] {
    std::array<int, 8> offsets{};
    for (unsigned d = 0; d < 8; ++d)
        offsets[d] = Directions[d].dx * int(TBoard::Capacity) + Directions[d].dy;
    return offsets;
}();

namespace detail {
// How many cells a walk from (x, y) along d visits before it leaves a board
// of the given size: the same walk as Step, looked up instead of counted.
struct RayLengths {
    std::uint8_t length[TBoard::Capacity + 1][TBoard::Capacity][TBoard::Capacity][8];

    constexpr RayLengths() : length{}
    {
        for (unsigned size = 1; size <= TBoard::Capacity; ++size)
            for (unsigned x = 0; x < size; ++x)
                for (unsigned y = 0; y < size; ++y)
                    for (unsigned d = 0; d < 8; ++d) {
                        unsigned n = TBoard::Capacity;
                        if (Directions[d].dx > 0)
                            n = size - 1 - x;
                        else if (Directions[d].dx < 0)
                            n = x;
                        if (Directions[d].dy > 0)
                            n = std::min(n, size - 1 - y);
                        else if (Directions[d].dy < 0)
                            n = std::min(n, y);
                        length[size][x][y][d] = static_cast<std::uint8_t>(n);
                    }
    }
};
inline constexpr RayLengths Rays{};
} // namespace detail
