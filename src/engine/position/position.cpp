// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "position.h"

#include <type_traits>

#include "engine/checked.h"
#include "engine/etumbrikbar.h"
#include "engine/tgame.h"

// Keeps a game state whose board size is known only at run time: a bit set of stones for each
// player, the side to move and the rule set. Questions about moves, flips and the end of the game
// go through `visit` to code built for the one board size, after players, cells and moves have
// been checked here. A move doesn't change the position it is played on but gives a new one. The
// state also converts to and from a `TGame`, whose marks and counters are worked out from the
// stones and compared with them.
Position Position::start(unsigned size, RuleSet rules)
{
    // The size is a template argument of `SizedPosition`, so the run-time value has to be matched
    // against each size in turn.
    if (size == 8) return SizedPosition<8>::start(rules);
    if (size == 10) return SizedPosition<10>::start(rules);
    if (size == 12) return SizedPosition<12>::start(rules);
    throw std::invalid_argument("Board size must be 8, 10 or 12");
}

// Takes only the size, the side to move and the stones from `game`; the rule set comes from the
// caller. Size and side are checked first, since the loops and `matches` build on them.
Position Position::from(const TGame& game, RuleSet rules)
{
    const unsigned size = game.BoardSize;
    if (size != 8 && size != 10 && size != 12) internalError();
    if (game.CurrentPlayer != raw(Player::First) && game.CurrentPlayer != raw(Player::Second))
        internalError();
    Position p;
    p.size_ = static_cast<std::uint8_t>(size);
    p.side_ = static_cast<Player>(game.CurrentPlayer);
    p.rules_ = rules;
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            const unsigned owner = ownerOf(game.Board(x, y));
            // Cells count row by row: on 10 x 10, x = 3 and y = 7 give cell 73, which is bit 9 of
            // word 1.
            const unsigned cell = x + size * y;
            if (owner == 1 || owner == 2)
                p.words_[owner - 1][cell / 64] |= std::uint64_t{1} << (cell % 64);
        }
    }
    // Owners alone make the position; every mark and counter must then agree
    // with it, so a cell of owner 3 or a stray mark shows up here too.
    if (!p.matches(game)) internalError();
    return p;
}

unsigned Position::cellOf(Move m) const
{
    if (m.isPass() || m.x() >= size_ || m.y() >= size_)
        throw std::out_of_range("Cell outside the game's board");
    return m.cell(size_);
}

Player Position::owner(unsigned x, unsigned y) const
{
    // Both coordinates need the test: on 8 x 8, x = 8 and y = 0 would give cell 8, which is x = 0
    // and y = 1.
    if (x >= size_ || y >= size_) throw std::out_of_range("Cell outside the game's board");
    const unsigned cell = x + size_ * y;
    for (unsigned player = 0; player < 2; ++player)
        if ((words_[player][cell / 64] >> (cell % 64)) & 1)
            return player == 0 ? Player::First : Player::Second;
    return Player::None;
}

BoardCells Position::stones(Player p) const
{
    checkedPlayer(raw(p));
    return visit([p](const auto& sized) { return BoardCells(sized.stones(p)); });
}

// `p` need not be the side to move; `board` asks for both players.
BoardCells Position::legalMoves(Player p) const
{
    checkedPlayer(raw(p));
    return visit([p](const auto& sized) { return BoardCells(sized.legalMoves(p)); });
}

BoardCells Position::flips(Move m, Player p) const
{
    checkedPlayer(raw(p));
    // A pass, a cell off the board or a taken cell turns nothing and doesn't throw, unlike in
    // `play`. The bounds come before `owner`, which throws outside the board.
    if (m.isPass() || m.x() >= size_ || m.y() >= size_ || owner(m.x(), m.y()) != Player::None)
        return visit([](const auto& sized) {
            return BoardCells(typename std::decay_t<decltype(sized)>::Set());
        });
    const unsigned cell = cellOf(m);
    return visit([cell, p](const auto& sized) { return BoardCells(sized.flips(cell, p)); });
}

Position Position::play(Move m) const
{
    if (m.isPass()) {
        // Only under the Tournament rules does a pass need a side without legal moves; otherwise
        // it is accepted at any time.
        if (rules_ == RuleSet::Tournament && legalMoves(side_).any())
            throw std::invalid_argument("Pass while a move is legal");
        return visit([](const auto& sized) { return Position(sized.passed()); });
    }
    // Comes before the legality test, so a cell off the board throws `out_of_range` and an illegal
    // one on it `invalid_argument`.
    const unsigned cell = cellOf(m);
    if (!legalMoves(side_).contains(m)) throw std::invalid_argument("Move is not legal");
    return visit([cell](const auto& sized) { return Position(sized.play(cell)); });
}

bool Position::isOver() const
{
    return visit([](const auto& sized) { return sized.isOver(); });
}

GameResult Position::result() const
{
    return visit(
        [](const auto& sized) { return sized.isOver() ? sized.score() : GameResult::Open; });
}

int Position::margin(Player p) const
{
    checkedPlayer(raw(p));
    if (!isOver()) throw std::logic_error("The game goes on");
    const int margin = visit([](const auto& sized) { return sized.margin(); });
    // The sized margin is seen from the side to move: if that is 6, the other player gets -6.
    return p == side_ ? margin : -margin;
}

TBoard Position::board() const
{
    TBoard b;
    const BoardCells first = legalMoves(Player::First);
    const BoardCells second = legalMoves(Player::Second);
    for (unsigned y = 0; y < size_; ++y) {
        for (unsigned x = 0; x < size_; ++x) {
            const Player o = owner(x, y);
            const Move m = Move::at(x, y);
            // An empty cell holds the sum of the marks of the players who may move there: both
            // marks, one, or 0 for neither.
            b(x, y) = o != Player::None ? raw(o)
                                        : static_cast<Cell>(markOf(1) * first.contains(m) +
                                                            markOf(2) * second.contains(m));
        }
    }
    return b;
}

// Fills the fields that `matches` compares. Cells beyond the board's size and entry 0 of the
// counters keep their old values.
void Position::writeTo(TGame& game) const
{
    const TBoard b = board();
    game.BoardSize = size_;
    for (unsigned y = 0; y < size_; ++y)
        for (unsigned x = 0; x < size_; ++x)
            game.Board(x, y) = b(x, y);
    game.StoneCount[1] = static_cast<std::uint16_t>(stoneCount(Player::First));
    game.StoneCount[2] = static_cast<std::uint16_t>(stoneCount(Player::Second));
    game.LegalCount[1] = static_cast<std::uint16_t>(legalMoves(Player::First).count());
    game.LegalCount[2] = static_cast<std::uint16_t>(legalMoves(Player::Second).count());
    game.CurrentPlayer = raw(side_);
}

// The rule set isn't compared, nor are cells beyond the board's size.
bool Position::matches(const TGame& game) const
{
    if (game.BoardSize != size_ || game.CurrentPlayer != raw(side_)) return false;
    const TBoard b = board();
    for (unsigned y = 0; y < size_; ++y)
        for (unsigned x = 0; x < size_; ++x)
            if (game.Board(x, y) != b(x, y)) return false;
    return game.StoneCount[1] == stoneCount(Player::First) &&
           game.StoneCount[2] == stoneCount(Player::Second) &&
           game.LegalCount[1] == legalMoves(Player::First).count() &&
           game.LegalCount[2] == legalMoves(Player::Second).count();
}

// Equal stones under different rule sets are different positions. All `MaxWords` words are
// compared on every size, so words a small board doesn't use must agree too.
bool operator==(const Position& a, const Position& b)
{
    if (a.size_ != b.size_ || a.side_ != b.side_ || a.rules_ != b.rules_) return false;
    for (unsigned p = 0; p < 2; ++p)
        for (unsigned i = 0; i < BoardCells::MaxWords; ++i)
            if (a.words_[p][i] != b.words_[p][i]) return false;
    return true;
}
