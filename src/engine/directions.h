#pragma once

#include <cstdint>
#include <stdexcept>

struct Direction {
    std::int8_t dx;
    std::int8_t dy;
};

// Every walk over the board tries the directions in this order: right, then
// clockwise on the screen (y grows downwards).
inline constexpr Direction Directions[8] = {
    {+1, 0}, {+1, +1}, {0, +1}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1}, {+1, -1},
};

// The engine's error for states that the cell encoding does not allow.
class ETumbrikBar : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void internalError()
{
    throw ETumbrikBar("Internal error");
}
