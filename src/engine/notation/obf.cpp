// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/notation/obf.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/notation/cellname.h"

namespace notation {
namespace {

// The result is a view into the line, which must stay alive while it is used.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The drawing's cells on this program's board, a1 first, as cellName names them.
template <unsigned N> Position positionOf(std::string_view cells, Player toMove)
{
    CellSet<N> black, white;
    for (unsigned i = 0; i < N * N; ++i) {
        const std::string name =
            std::string(1, static_cast<char>('a' + i % N)) + std::to_string(i / N + 1);
        // Goes through the name so that the rows are turned over in one place: for N = 8, i = 0 is
        // "a1", x = 0 and y = 7, the bottom left cell. The name is always on the board, so the
        // optional always holds a move.
        const unsigned cell = parseCellName(name, N)->cell(N);
        if (cells[i] == 'X')
            black |= CellSet<N>::single(cell);
        else if (cells[i] == 'O')
            white |= CellSet<N>::single(cell);
        else if (cells[i] != '-')
            throw std::invalid_argument("Board cell that is not X, O or -");
    }
    return SizedPosition<N>(black, white, toMove, RuleSet::Tournament);
}

// The sign is required even for a draw, "+0".
int parseMargin(std::string_view text)
{
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-'))
        throw std::invalid_argument("Score without its sign");
    int value = 0;
    for (const char digit : text.substr(1)) {
        // Testing value before the next digit is added keeps the result at 10009 or less, so it
        // cannot overflow.
        if (digit < '0' || digit > '9' || value > 1000)
            throw std::invalid_argument("Score that is not a number");
        value = 10 * value + (digit - '0');
    }
    return text[0] == '-' ? -value : value;
}

} // namespace

// Relies on the best move standing first, as the margins are compared with the first one only.
// With no scored moves the loop does not run, front() is not called and the result is empty.
std::vector<Move> ObfPosition::bestMoves() const
{
    std::vector<Move> best;
    for (const ScoredMove& m : moves)
        if (m.margin == moves.front().margin) best.push_back(m.move);
    return best;
}

// Splits off the cells, then the side to move, and then reads the scored moves one by one. The
// first fault throws, so a position is never returned half read.
ObfPosition readObf(std::string_view line)
{
    line = trimmed(line);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) throw std::invalid_argument("No side to move");
    const std::string_view cells = line.substr(0, space);
    std::string_view rest = trimmed(line.substr(space + 1));
    if (rest.empty() || (rest[0] != 'X' && rest[0] != 'O'))
        throw std::invalid_argument("Side to move that is not X or O");
    const Player toMove = rest[0] == 'X' ? Player::First : Player::Second;
    rest.remove_prefix(1);

    ObfPosition p;
    // The number of cells alone decides the board size, and it guarantees the N * N characters
    // that positionOf reads.
    if (cells.size() == 64)
        p.position = positionOf<8>(cells, toMove);
    else if (cells.size() == 100)
        p.position = positionOf<10>(cells, toMove);
    else if (cells.size() == 144)
        p.position = positionOf<12>(cells, toMove);
    else
        throw std::invalid_argument("Board of another size than 8, 10 or 12 cells a side");
    const unsigned size = p.position.size();

    // Each round takes one ";" and the scored move after it. Any text straight after the side to
    // move that does not begin with ";" is refused.
    while (!(rest = trimmed(rest)).empty()) {
        if (rest[0] != ';') throw std::invalid_argument("Scored moves not parted by ;");
        rest = trimmed(rest.substr(1));
        // A ";" at the end of the line is allowed; two in a row are not, as the empty item between
        // them has no colon.
        if (rest.empty()) break;
        const std::size_t end = rest.find(';');
        const std::string_view item = trimmed(rest.substr(0, end));
        // The next ";" stays in rest, because the following round expects to begin with it.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("Move without its score");
        const std::optional<Move> move = parseCellName(trimmed(item.substr(0, colon)), size);
        if (!move) throw std::invalid_argument("Move that names no cell");
        // Legality is judged for the side to move under the tournament rules that positionOf set.
        if (!p.position.legalMoves(p.position.toMove()).contains(*move))
            throw std::invalid_argument("Scored move that is not legal");
        // The moves keep the order of the line and are not sorted here; bestMoves() depends on
        // that order.
        p.moves.push_back(ScoredMove{*move, parseMargin(trimmed(item.substr(colon + 1)))});
    }
    return p;
}

} // namespace notation
