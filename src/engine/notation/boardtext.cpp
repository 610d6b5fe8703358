// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/notation/boardtext.h"

#include "engine/checked.h"
#include "engine/tgame.h"

namespace notation {

namespace {
// Owner 3 is never stored; a damaged board shows it, and the reader refuses it.
constexpr char Symbols[] = ".123";

// Quotes a printable ASCII character and gives any other as its number, so a tab reads "byte 9"
// and the message stays on one line whatever the text holds.
std::string shown(char c)
{
    // Where char is signed, the byte 0xC3 would be negative and print as -61; through unsigned
    // char it prints as 195.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return "byte " + std::to_string(byte);
    return std::string("'") + c + "'";
}

// The owners index Symbols unchecked, so each must be 0 to 3, and there must be size * size of
// them.
std::vector<std::string> rowsOf(unsigned size, const std::vector<std::uint8_t>& owners)
{
    std::vector<std::string> result(size, std::string(size, '.'));
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            result[y][x] = Symbols[owners[x + size * y]];
    return result;
}

// N must be the size the owners were read with, since N * N of them are read. An owner other than
// 1 or 2 leaves its cell empty.
template <unsigned N> Position positionOf(const std::vector<std::uint8_t>& owners, Player toMove)
{
    CellSet<N> first, second;
    for (unsigned cell = 0; cell < N * N; ++cell) {
        if (owners[cell] == 1) first |= CellSet<N>::single(cell);
        if (owners[cell] == 2) second |= CellSet<N>::single(cell);
    }
    return SizedPosition<N>(first, second, toMove);
}

std::string joined(const std::vector<std::string>& rowList)
{
    std::string text;
    for (const std::string& row : rowList)
        text += row + '\n';
    return text;
}
} // namespace

// Both forms are first brought to one word of size * size characters, so that the cells are
// checked and converted in one place.
std::vector<std::uint8_t> readOwners(std::string_view text, unsigned size)
{
    const std::size_t cells = std::size_t{size} * size;
    std::string word;
    word.reserve(cells);
    // A single line end anywhere selects the form of lines. A word of 64 cells with a line end
    // after it is therefore taken as one row and refused: "row 0 has 64 cells, not 8".
    if (text.find('\n') == std::string_view::npos) {
        word = std::string(text);
    } else {
        // One row a line: every line as long as the board is wide.
        std::size_t lines = 0;
        std::size_t start = 0;
        // A line end at the very end leaves start at text.size(), so it opens no further row. An
        // empty line anywhere else is a row of 0 cells and is refused.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            if (line.size() != size)
                throw BoardTextError("row " + std::to_string(lines) + " has " +
                                     std::to_string(line.size()) + " cells, not " +
                                     std::to_string(size));
            word += line;
            ++lines;
            start = end + 1;
        }
        if (lines != size)
            throw BoardTextError("board has " + std::to_string(lines) + " rows, not " +
                                 std::to_string(size));
    }
    // Only the one-word form can fail here: size lines of size characters always add up to cells.
    if (word.size() != cells)
        throw BoardTextError("board of " + std::to_string(size) + " x " + std::to_string(size) +
                             " needs " + std::to_string(cells) + " cells, not " +
                             std::to_string(word.size()));
    std::vector<std::uint8_t> owners(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const char c = word[i];
        // The message gives column, then row, both from 0: on a board of 8, i = 19 is "cell 3 2".
        if (c != '.' && c != '1' && c != '2')
            throw BoardTextError("cell " + std::to_string(i % size) + " " +
                                 std::to_string(i / size) + " is " + shown(c) +
                                 ", not '.', '1' or '2'");
        owners[i] = c == '.' ? 0 : static_cast<std::uint8_t>(c - '0');
    }
    return owners;
}

// The size is checked before the text is read, so the last return can only mean 12.
Position readPosition(std::string_view text, unsigned size, Player toMove)
{
    if (size != 8 && size != 10 && size != 12)
        throw BoardTextError("board size must be 8, 10 or 12");
    checkedPlayer(raw(toMove));
    const std::vector<std::uint8_t> owners = readOwners(text, size);
    if (size == 8) return positionOf<8>(owners, toMove);
    if (size == 10) return positionOf<10>(owners, toMove);
    return positionOf<12>(owners, toMove);
}

// The size is bounded before readOwners allocates by it. The text is read in full before
// SetUpStones is called, so refused text leaves the game as it was.
void readGame(TGame& game, std::string_view text, unsigned size, Player toMove)
{
    if (size == 0 || size > TBoard::Capacity) throw BoardTextError("board size out of range");
    game.SetUpStones(size, readOwners(text, size), raw(toMove));
}

// Since joined() ends each row with a line end, the text takes the form of lines, and each row's
// length is checked against the number of rows. An empty list gives size 0 and is refused.
void readGame(TGame& game, const std::vector<std::string>& rowList, Player toMove)
{
    readGame(game, joined(rowList), static_cast<unsigned>(rowList.size()), toMove);
}

std::vector<std::string> rows(const Position& position)
{
    const unsigned size = position.size();
    std::vector<std::uint8_t> owners(std::size_t{size} * size);
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            owners[x + size * y] = raw(position.owner(x, y));
    return rowsOf(size, owners);
}

std::vector<std::string> rows(const TGame& game)
{
    const unsigned size = game.BoardSize;
    std::vector<std::uint8_t> owners(std::size_t{size} * size);
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            // A cell of the game also carries marks for legal moves, so only its owner may go on
            // to rowsOf, which uses the value as an index.
            owners[x + size * y] = static_cast<std::uint8_t>(ownerOf(game.Board(x, y)));
        }
    }
    return rowsOf(size, owners);
}

std::string writeBoard(const Position& position)
{
    return joined(rows(position));
}

std::string writeBoard(const TGame& game)
{
    return joined(rows(game));
}

} // namespace notation
