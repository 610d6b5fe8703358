// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/notation/ggf.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/notation/cellname.h"

namespace notation {
namespace {

using Kind = NotationError::Kind;

// The cast matters for UTF-8 text: its bytes above 127 may be negative as char, and std::isspace
// is undefined for such values.
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The result is a view into the caller's characters, so those must outlive it. Blank text gives an
// empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Compares byte by byte without regard to case. The length test comes first so that b[i] stays in
// range.
bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A property value may hold any text; "]" and "\" are escaped with "\".
std::string escaped(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        // "a]b" becomes "a\]b"; properties() takes the backslash out again.
        if (c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The board of BO as the format draws it: rows from row 1 to the last, each
// from column a, "*" black (player 1), "O" white, "-" empty; then who moves.
std::string boardText(const Position& p)
{
    const unsigned n = p.size();
    std::string text = std::to_string(n);
    for (unsigned row = 1; row <= n; ++row) {
        text += ' ';
        for (unsigned x = 0; x < n; ++x) {
            // Row 1 is the bottom of the board, as in cellName: with n = 8, row 1 reads y = 7 and
            // row 8 reads y = 0.
            const Player owner = p.owner(x, n - row);
            text += owner == Player::First ? '*' : owner == Player::Second ? 'O' : '-';
        }
    }
    text += p.toMove() == Player::First ? " *" : " O";
    return text;
}

std::string withoutSpaces(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (!isSpace(c)) out += c;
    return out;
}

struct Property {
    std::string name;
    std::string value;
};

// The properties of the one game that `text` holds, from "(;" to ";)", in
// order; a ";)" inside a value (a player's name) does not end the game.
std::vector<Property> properties(std::string_view text)
{
    // substr clamps its length, so a text shorter than two characters fails the comparison here.
    // Past this line i = 2 is within the text, and i never passes text.size(), which the substr(i)
    // calls below rely on.
    if (text.substr(0, 2) != "(;") throw NotationError(Kind::NotOneGame, "The text is not a game");
    std::vector<Property> list;
    std::size_t i = 2;
    while (true) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (text.substr(i, 2) == ";)") {
            if (!trimmed(text.substr(i + 2)).empty())
                throw NotationError(Kind::NotOneGame, "The text holds more than one game");
            return list;
        }
        Property p;
        while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i])))
            p.name += text[i++];
        // A text that ends without ";)" also lands here, with an empty name.
        if (p.name.empty() || i == text.size() || text[i] != '[')
            throw NotationError(Kind::NotOneGame, "Not a game of the Generic Game Format");
        ++i;
        while (i < text.size() && text[i] != ']') {
            // The backslash is dropped and the character after it taken as it is, so "\]" adds a
            // "]" and does not close the value.
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            p.value += text[i++];
        }
        if (i == text.size())
            throw NotationError(Kind::NotOneGame, "A property of the game is not closed");
        ++i;
        list.push_back(std::move(p));
    }
}

// Only the three exact sizes pass, so std::stoul cannot throw and something like "8r" is refused.
unsigned boardSizeOf(std::string_view type)
{
    const std::string digits = withoutSpaces(type);
    if (digits == "8" || digits == "10" || digits == "12") return std::stoul(digits);
    throw NotationError(Kind::BoardSize, "The game's board size is not 8, 10 or 12");
}

void checkStart(std::string_view board, unsigned size)
{
    // Both sides lose all their spaces, so the layout of the rows does not matter, but size,
    // cells, letter case and side to move must agree.
    if (withoutSpaces(board) != withoutSpaces(boardText(Position::start(size))))
        throw NotationError(Kind::StartPosition, "The game does not begin at the start position");
}

std::optional<int> marginOf(std::string_view result)
{
    // "+4.000", "-10.00:r" (resigned), "?" for a game that goes on.
    const std::string text(trimmed(result.substr(0, result.find(':'))));
    // An unknown result is not an error: the game is read without a margin.
    if (text.empty() || text == "?") return std::nullopt;
    char* end = nullptr;
    const double margin = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    // The cast cuts the fraction off towards zero: "-10.00:r" loses ":r" above, reads as -10.0 and
    // gives -10.
    return static_cast<int>(margin);
}

} // namespace

std::string writeGgf(const GgfGame& game)
{
    std::string text = "(;GM[Othello]PC[" + escaped(game.place) + "]DT[" + escaped(game.date) +
                       "]PB[" + escaped(game.black) + "]PW[" + escaped(game.white) + "]";
    if (game.blackMargin) {
        // Just enough for any 32-bit int: a sign and ten digits, ".000" and the closing null make
        // 16.
        char result[16];
        std::snprintf(result, sizeof result, "%+d.000", *game.blackMargin);
        text += "RE[" + std::string(result) + "]";
    }
    text +=
        "TY[" + std::to_string(game.size) + "]BO[" + boardText(Position::start(game.size)) + "]";
    // Colours alternate strictly, a pass taking its turn like any move; readGgf checks the same
    // order.
    bool black = true;
    for (const Move m : game.moves) {
        text += black ? "B[" : "W[";
        text += m.isPass() ? "PA" : cellName(m, game.size);
        text += "]";
        black = !black;
    }
    return text + ";)";
}

GgfGame readGgf(std::string_view text)
{
    GgfGame game;
    std::optional<unsigned> type;
    std::optional<std::string> board;
    std::vector<Property> moves;
    bool othello = false;
    // Moves are set aside until the loop ends, because their cells can be checked only once the
    // size is known and TY or BO may come after them. Of a repeated property other than a move the
    // last one counts; unknown names are skipped.
    for (Property& p : properties(trimmed(text))) {
        if (p.name == "GM")
            othello = sameLetters(trimmed(p.value), "Othello");
        else if (p.name == "TY")
            type = boardSizeOf(p.value);
        else if (p.name == "BO")
            board = p.value;
        else if (p.name == "PC")
            game.place = p.value;
        else if (p.name == "DT")
            game.date = p.value;
        else if (p.name == "PB")
            game.black = p.value;
        else if (p.name == "PW")
            game.white = p.value;
        else if (p.name == "RE")
            game.blackMargin = marginOf(p.value);
        else if (p.name == "B" || p.name == "W")
            moves.push_back(std::move(p));
    }
    if (!othello) throw NotationError(Kind::NotOthello, "The game is not a game of Othello");
    if (board) {
        const std::string_view b = trimmed(*board);
        // BO begins with its size: "8 -------- ..." gives "8". It stands in for a missing TY and
        // must agree with one that is there.
        const unsigned size = boardSizeOf(b.substr(0, b.find(' ')));
        if (type && *type != size)
            throw NotationError(Kind::BoardSize, "The board does not have the game's size");
        type = size;
    }
    // With neither TY nor BO the board is taken as 8 x 8.
    game.size = type.value_or(8);
    if (board) checkStart(*board, game.size);
    for (const Property& p : moves) {
        const unsigned number = static_cast<unsigned>(game.moves.size()) + 1;
        // Whatever follows the first slash is left out: "f5/1.2" gives "f5".
        const std::string cell(trimmed(p.value.substr(0, p.value.find('/'))));
        // Passes are stored in game.moves too, so an even count means black is to move.
        const bool blackToMove = game.moves.size() % 2 == 0;
        if ((p.name == "B") != blackToMove)
            throw NotationError(Kind::OutOfTurn, "A move out of turn", number,
                                p.name + "[" + cell + "]");
        // Passes must be caught before parseCellName, which gives nothing for them and would make
        // them bad moves.
        if (sameLetters(cell, "PA") || sameLetters(cell, "pass")) {
            game.moves.push_back(Move::pass());
            continue;
        }
        const std::optional<Move> m = parseCellName(cell, game.size);
        if (!m)
            throw NotationError(Kind::BadMove, "A move names no cell of the board", number, cell);
        game.moves.push_back(*m);
    }
    return game;
}

std::string writeMoveString(const std::vector<Move>& moves)
{
    std::string text;
    for (const Move m : moves)
        if (!m.isPass()) text += cellName(m, 8);
    return text;
}

std::vector<Move> readMoveString(std::string_view text)
{
    std::vector<Move> moves;
    const std::string cells = withoutSpaces(text);
    if (cells.empty()) throw NotationError(Kind::NotOneGame, "The text holds no move");
    // Names on an 8 x 8 board are two characters long. A leftover one is refused as a bad move:
    // "f5d6c" fails at move 3 with the token "c". Since passes are not in the string, that number
    // counts cells only.
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        const std::string cell = cells.substr(i, 2);
        const std::optional<Move> m = parseCellName(cell, 8);
        if (!m)
            throw NotationError(Kind::BadMove, "A move names no cell of the board",
                                static_cast<unsigned>(moves.size()) + 1, cell);
        moves.push_back(*m);
    }
    return moves;
}

} // namespace notation
