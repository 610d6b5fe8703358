// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/cell.h"
#include "engine/enums.h"
#include "engine/position/sizedposition.h"

class TGame;

// A stone on cell (x, y), or a pass: a person may give up a turn with the
// right mouse button, so a pass is a move like any other.
class Move {
public:
    static constexpr Move pass() { return Move(PassMark, PassMark); }
    static constexpr Move at(unsigned x, unsigned y)
    {
        if (x >= TBoard::Capacity || y >= TBoard::Capacity)
            throw std::out_of_range("Move outside every board");
        return Move(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    }

    // Between a cell move and the cell index x + size * y that bit sets use,
    // on a board of `size` cells a side.
    static constexpr Move ofCell(unsigned cell, unsigned size)
    {
        return at(cell % size, cell / size);
    }
    constexpr unsigned cell(unsigned size) const { return x_ + size * y_; }

    constexpr bool isPass() const { return x_ == PassMark; }
    constexpr unsigned x() const { return x_; }
    constexpr unsigned y() const { return y_; }

    friend constexpr bool operator==(Move a, Move b) { return a.x_ == b.x_ && a.y_ == b.y_; }
    friend constexpr bool operator!=(Move a, Move b) { return !(a == b); }

private:
    static constexpr std::uint8_t PassMark = 0xFF;
    constexpr Move(std::uint8_t x, std::uint8_t y) : x_(x), y_(y) {}

    std::uint8_t x_;
    std::uint8_t y_;
};

// A set of cells of a board of any of the three sizes, as the runtime
// Position returns it. Range-for gives the cells as moves in the game's scan
// order (rows top to bottom, each left to right), the order in which the
// computer levels take the k-th legal cell.
class BoardCells {
public:
    static constexpr unsigned MaxWords = CellSet<12>::Words;

    BoardCells() = default;
    template <unsigned N> explicit BoardCells(const CellSet<N>& set) : size_(N)
    {
        for (unsigned i = 0; i < CellSet<N>::Words; ++i)
            words_[i] = set.word(i);
    }
    // No cell yet of a board of `size` cells a side, up to TGame's 13.
    explicit BoardCells(unsigned size) : size_(size)
    {
        if (size > TBoard::Capacity) throw std::out_of_range("Board larger than any game's");
    }

    // Adds a cell of the board; a pass or a cell off the board is refused.
    void insert(Move m)
    {
        if (m.isPass() || m.x() >= size_ || m.y() >= size_)
            throw std::out_of_range("Cell outside the game's board");
        const unsigned cell = m.cell(size_);
        words_[cell / 64] |= std::uint64_t{1} << (cell % 64);
    }

    unsigned boardSize() const { return size_; }
    bool any() const { return (words_[0] | words_[1] | words_[2]) != 0; }
    unsigned count() const
    {
        return bitops::popcount(words_[0]) + bitops::popcount(words_[1]) +
               bitops::popcount(words_[2]);
    }
    // False for a pass and for a cell outside the board.
    bool contains(Move m) const
    {
        if (m.isPass() || m.x() >= size_ || m.y() >= size_) return false;
        const unsigned cell = m.cell(size_);
        return (words_[cell / 64] >> (cell % 64)) & 1;
    }
    template <unsigned N> CellSet<N> sized() const { return CellSet<N>::fromWords(words_); }

    friend bool operator==(const BoardCells& a, const BoardCells& b)
    {
        return a.size_ == b.size_ && a.words_[0] == b.words_[0] && a.words_[1] == b.words_[1] &&
               a.words_[2] == b.words_[2];
    }
    friend bool operator!=(const BoardCells& a, const BoardCells& b) { return !(a == b); }

    class Iterator {
    public:
        Iterator(const std::uint64_t* words, unsigned size) : size_(size)
        {
            for (unsigned i = 0; i < MaxWords; ++i)
                rest_[i] = words[i];
        }
        Move operator*() const { return Move::ofCell(first(), size_); }
        Iterator& operator++()
        {
            for (std::uint64_t& w : rest_)
                if (w != 0) {
                    w &= w - 1;
                    break;
                }
            return *this;
        }
        bool operator!=(const Iterator&) const { return (rest_[0] | rest_[1] | rest_[2]) != 0; }

    private:
        unsigned first() const
        {
            unsigned i = 0;
            while (rest_[i] == 0)
                ++i;
            return 64 * i + bitops::lowest(rest_[i]);
        }
        std::uint64_t rest_[MaxWords];
        unsigned size_;
    };
    Iterator begin() const { return Iterator(words_, size_); }
    Iterator end() const { return Iterator(Empty, size_); }

private:
    static constexpr std::uint64_t Empty[MaxWords] = {};
    std::uint64_t words_[MaxWords]{};
    unsigned size_ = 0;
};

// One position of a game on a board of 8, 10 or 12 cells a side: the stones,
// who moves, and the rules the game is played by. A value without a view and without side effects:
// it is the rules as the search, perft and the checks of TGame see them. Each operation runs the
// SizedPosition of its size; a search that knows the size at compile time takes sized<N>() once and
// stays there.
class Position {
public:
    // The game's start position. Any size but 8, 10 or 12 is refused
    // (std::invalid_argument).
    static Position start(unsigned size, RuleSet rules = RuleSet::Tumbrik);

    // The position of a game, played by `rules`. A board that the engine
    // could not have made (owner 3, a mark on a stone or a missing or extra
    // mark, a stone or legal-move counter out of step with the board, a size
    // or player it does not know) raises ETumbrikBar "Internal error", as the
    // engine does.
    static Position from(const TGame& game, RuleSet rules = RuleSet::Tumbrik);

    template <unsigned N>
    Position(const SizedPosition<N>& p) : size_(N), side_(p.toMove()), rules_(p.rules())
    {
        store(0, p.stones(Player::First));
        store(1, p.stones(Player::Second));
    }

    // The same position with the size fixed at compile time; N must be size().
    template <unsigned N> SizedPosition<N> sized() const
    {
        if (N != size_) throw std::logic_error("Position of another board size");
        return SizedPosition<N>(CellSet<N>::fromWords(words_[0]), CellSet<N>::fromWords(words_[1]),
                                side_, rules_);
    }

    unsigned size() const { return size_; }
    Player toMove() const { return side_; }
    RuleSet rules() const { return rules_; }
    // Player::None for an empty cell; a cell outside the board is refused.
    Player owner(unsigned x, unsigned y) const;
    BoardCells stones(Player p) const;
    unsigned stoneCount(Player p) const { return stones(p).count(); }

    // Cells where p may place a stone (p need not be the side to move, so
    // both marks of a TGame cell can be checked).
    BoardCells legalMoves(Player p) const;
    // Stones that p's stone on m would turn, in no particular order: none for
    // a pass or a cell that is not legal for p.
    BoardCells flips(Move m, Player p) const;
    // The position after the side to move plays m. A cell that is not a
    // legal move is refused (std::invalid_argument), and so is a pass under
    // tournament rules while the side to move has a legal move; under the
    // program's rule a pass is always allowed.
    Position play(Move m) const;

    // Under the program's rule the game is over as soon as either side has
    // no legal move, whoever is to move; under tournament rules when neither
    // has one.
    bool isOver() const;
    // GameResult::Open while the game goes on, else who has more stones, as
    // TGame::CheckEnd decides.
    GameResult result() const;
    // The final margin for p of a game that is over: p's stones less the
    // other side's, with the empty cells added to the winner's side under
    // tournament rules. A game that goes on is refused (std::logic_error).
    int margin(Player p) const;

    // The cells as TGame keeps them: owner, or for an empty cell the marks of
    // the players who may move there. Cells past size() are 0.
    TBoard board() const;
    // Puts the position into a game's plain data: BoardSize, the board's
    // cells, both counters and CurrentPlayer. Nothing is drawn or heard, and
    // the rest of the game (result, busy, players, record) stays as it is.
    void writeTo(TGame& game) const;
    // True when the game holds exactly this position: its size, the player
    // to move, every cell with its marks and both pairs of counters.
    bool matches(const TGame& game) const;

    friend bool operator==(const Position& a, const Position& b);
    friend bool operator!=(const Position& a, const Position& b) { return !(a == b); }

private:
    Position() = default;
    template <unsigned N> void store(unsigned player, const CellSet<N>& set)
    {
        for (unsigned i = 0; i < CellSet<N>::Words; ++i)
            words_[player][i] = set.word(i);
    }
    // Calls f with sized<N>() for this size.
    template <typename F> decltype(auto) visit(F&& f) const
    {
        if (size_ == 8) return f(sized<8>());
        if (size_ == 10) return f(sized<10>());
        return f(sized<12>());
    }
    // The cell index of m; refuses a pass or a cell off the board.
    unsigned cellOf(Move m) const;

    std::uint64_t words_[2][BoardCells::MaxWords]{};
    std::uint8_t size_ = 0;
    Player side_ = Player::First;
    RuleSet rules_ = RuleSet::Tumbrik;
};
