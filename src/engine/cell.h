// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// One board cell: bits 0-1 the owner (0 empty, 1 or 2), value 4 the legal-move
// mark of player 1, value 8 that of player 2. Only empty cells carry marks.
using Cell = std::uint8_t;

constexpr Cell OwnerMask = 3;
constexpr Cell MarkMask = 12;

constexpr Cell markOf(unsigned player)
{
    return static_cast<Cell>(4 * player);
}
constexpr unsigned ownerOf(Cell c)
{
    return c & OwnerMask;
}

// 32-bit colour laid out as 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

// The board array of the game, [x][y]. Room for 13 x 13 cells; a game uses
// the first BoardSize of each. Outside callers go through the checked accessor.
class TBoard {
public:
    static constexpr unsigned Capacity = 13;

    Cell& operator()(unsigned x, unsigned y) { return cells_[checked(x)][checked(y)]; }
    Cell operator()(unsigned x, unsigned y) const { return cells_[checked(x)][checked(y)]; }

    // For walks that Step has already kept on the board.
    Cell& raw(unsigned x, unsigned y) { return cells_[x][y]; }
    Cell raw(unsigned x, unsigned y) const { return cells_[x][y]; }

    // Cell (x, y) is data()[index(x, y)]; ray walks step through it by a
    // fixed offset per direction.
    static constexpr std::size_t index(std::size_t x, std::size_t y) { return x * Capacity + y; }
    Cell* data() { return &cells_[0][0]; }
    const Cell* data() const { return &cells_[0][0]; }

private:
    static unsigned checked(unsigned i)
    {
        if (i >= Capacity) throw std::out_of_range("Cell index outside the board");
        return i;
    }

    Cell cells_[Capacity][Capacity]{};
};
