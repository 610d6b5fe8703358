// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

// A 16-bit unsigned counter that refuses to wrap: a counter that goes wrong
// must stop the game with an error, not quietly show 65535 stones.
class Counter16 {
public:
    constexpr Counter16(std::uint16_t value = 0) : value_(value) {}
    constexpr operator std::uint16_t() const { return value_; }

    Counter16& operator++()
    {
        if (value_ == std::numeric_limits<std::uint16_t>::max())
            throw std::range_error("Counter overflow");
        ++value_;
        return *this;
    }
    Counter16& operator--()
    {
        if (value_ == 0) throw std::range_error("Counter underflow");
        --value_;
        return *this;
    }

private:
    std::uint16_t value_;
};

inline unsigned checkedPlayer(unsigned p)
{
    if (p != 1 && p != 2) throw std::out_of_range("Player number out of range");
    return p;
}

// A pair of values indexed by player number, [1] and [2], as the game names them.
template <typename T> class PerPlayer {
public:
    T& operator[](unsigned p) { return values_[checkedPlayer(p) - 1]; }
    const T& operator[](unsigned p) const { return values_[checkedPlayer(p) - 1]; }

private:
    T values_[2]{};
};

// Converts a value to a narrower unsigned type, refusing what does not fit.
template <typename To, typename From> To checkedNarrow(From value)
{
    if (value < 0 || static_cast<unsigned long long>(value) > std::numeric_limits<To>::max())
        throw std::range_error("Value out of range");
    return static_cast<To>(value);
}
