// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enums.h"
#include "engine/position/position.h"

class TGame;

// The board as text, as tumbrik-engine's showboard prints it: one row a line,
// row 0 (the top) first, each row from column 0, '.' an empty cell, '1' and
// '2' the players' stones. The same cells may stand in one word, row after
// row, as setboard takes them. Only stones are written: the marks and counters
// follow from them.
namespace notation {

// Text that is not a board of the size asked for; the message says why, in
// a line fit for an answer of the protocol.
class BoardTextError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The owners (0, 1 or 2) of a size x size board, read as x + size * y, from
// either of the two forms above: size x size characters in one word, or size
// lines of size characters, the last line with or without its line end.
std::vector<std::uint8_t> readOwners(std::string_view text, unsigned size);

// A position of one of the game's sizes (8, 10 or 12).
Position readPosition(std::string_view text, unsigned size, Player toMove);
// A game on those stones, with toMove to move and no move made yet; the size
// may be any that TGame holds, so tests can use small boards.
void readGame(TGame& game, std::string_view text, unsigned size, Player toMove);
// The same from a list of rows, one string each, the size their number.
void readGame(TGame& game, const std::vector<std::string>& rows, Player toMove);

// The rows, top row first.
std::vector<std::string> rows(const Position& position);
std::vector<std::string> rows(const TGame& game);
// The rows with a line end after each, as showboard prints them.
std::string writeBoard(const Position& position);
std::string writeBoard(const TGame& game);

} // namespace notation
