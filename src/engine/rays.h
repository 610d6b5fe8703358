#pragma once

#include <algorithm>
#include <cstdint>

#include "cell.h"
#include "directions.h"

// How far apart the cells of a ray lie in TBoard::data(), per direction.
inline constexpr int RayOffsets[8] = {
    Directions[0].dx * int(TBoard::Capacity) + Directions[0].dy,
    Directions[1].dx* int(TBoard::Capacity) + Directions[1].dy,
    Directions[2].dx* int(TBoard::Capacity) + Directions[2].dy,
    Directions[3].dx* int(TBoard::Capacity) + Directions[3].dy,
    Directions[4].dx* int(TBoard::Capacity) + Directions[4].dy,
    Directions[5].dx* int(TBoard::Capacity) + Directions[5].dy,
    Directions[6].dx* int(TBoard::Capacity) + Directions[6].dy,
    Directions[7].dx* int(TBoard::Capacity) + Directions[7].dy,
};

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
