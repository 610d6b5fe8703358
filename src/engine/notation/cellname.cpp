// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/notation/cellname.h"

#include <stdexcept>

namespace notation {

// Row numbers run against y: on a board of 8, x = 4, y = 4 is "e4", while y = 0 is row 8.
std::string cellName(Move m, unsigned size)
{
    if (m.isPass() || m.x() >= size || m.y() >= size)
        throw std::out_of_range("Cell outside the board has no name");
    return std::string(1, static_cast<char>('a' + m.x())) + std::to_string(size - m.y());
}

std::optional<Move> parseCellName(std::string_view text, unsigned size)
{
    // One letter and at most two digits, so the row stays below 100 and cannot overflow.
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    const char letter = text[0];
    unsigned x = 0;
    if (letter >= 'a' && letter <= 'z')
        x = static_cast<unsigned>(letter - 'a');
    else if (letter >= 'A' && letter <= 'Z')
        x = static_cast<unsigned>(letter - 'A');
    else
        return std::nullopt;
    unsigned row = 0;
    for (const char digit : text.substr(1)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        row = 10 * row + static_cast<unsigned>(digit - '0');
    }
    // "e04" is no name: a row number has no leading zero.
    if (text[1] == '0' || x >= size || row < 1 || row > size) return std::nullopt;
    // Undoes cellName: "e4" on a board of 8 gives y = 8 - 4 = 4. With row held to 1 to size, y
    // stays within 0 to size - 1.
    return Move::at(x, size - row);
}

} // namespace notation
