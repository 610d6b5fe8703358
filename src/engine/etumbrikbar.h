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
