// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/enums.h"
#include "engine/position/cellset.h"
#include "engine/position/movegen.h"

// A position on an N x N board (N = 8, 10 or 12): the stones of the side to
// move and of the other side, who moves, and the rules the game is played
// by, which every position after it keeps. Copying it copies 2 to 6 words,
// so a search keeps no undo list: `for (unsigned cell : p.moves())` and
// search p.play(cell). Cells are indexes x + N * y; the caller keeps to legal
// ones (the runtime Position checks).
template <unsigned N> class SizedPosition {
public:
    using Set = CellSet<N>;
    static_assert(N == 8 || N == 10 || N == 12, "the game's three board sizes");

    SizedPosition() = default;
    SizedPosition(const Set& first, const Set& second, Player toMove,
                  RuleSet rules = RuleSet::Tumbrik)
        : mover_(toMove == Player::First ? first : second),
          other_(toMove == Player::First ? second : first), side_(toMove), rules_(rules)
    {
    }

    // The four stones in the middle, player 1 on the falling diagonal, and
    // player 1 to move: the game's start.
    static SizedPosition start(RuleSet rules = RuleSet::Tumbrik)
    {
        constexpr unsigned h = N / 2;
        const Set first = Set::single(h - 1, h - 1) | Set::single(h, h);
        const Set second = Set::single(h, h - 1) | Set::single(h - 1, h);
        return SizedPosition(first, second, Player::First, rules);
    }

    Player toMove() const { return side_; }
    RuleSet rules() const { return rules_; }
    // Kept relative to the side to move, so play() needs no branch.
    const Set& mover() const { return mover_; }
    const Set& other() const { return other_; }
    const Set& stones(Player p) const { return p == side_ ? mover_ : other_; }
    unsigned stoneCount(Player p) const { return stones(p).count(); }
    Set emptyCells() const { return ~(mover_ | other_); }

    // Legal cells of the side to move and of the other side. Each costs one
    // generation; a caller that needs them twice keeps them.
    Set moves() const { return rules::movesOf(mover_, other_); }
    Set opponentMoves() const { return rules::movesOf(other_, mover_); }
    Set legalMoves(Player p) const { return p == side_ ? moves() : opponentMoves(); }
    // Cheaper than testing the sets above for emptiness.
    bool canMove() const { return rules::hasMoves(mover_, other_); }
    bool opponentCanMove() const { return rules::hasMoves(other_, mover_); }

    // Stones that p would turn by a stone on the empty `cell`: none when it
    // is not a legal move for p.
    Set flips(unsigned cell, Player p) const
    {
        return p == side_ ? rules::flipsOf(cell, mover_, other_)
                          : rules::flipsOf(cell, other_, mover_);
    }

    // The side to move places a stone on `cell`, which must be a legal move.
    SizedPosition play(unsigned cell) const
    {
        const Set turned = rules::flipsOf(cell, mover_, other_);
        SizedPosition next;
        next.mover_ = other_ ^ turned;
        next.other_ = mover_ | turned | Set::single(cell);
        next.side_ = opponent(side_);
        next.rules_ = rules_;
        return next;
    }
    // The side to move gives up its turn: at will under the program's rule,
    // under tournament rules only when it has no move (the caller keeps to it).
    SizedPosition passed() const
    {
        SizedPosition next;
        next.mover_ = other_;
        next.other_ = mover_;
        next.side_ = opponent(side_);
        next.rules_ = rules_;
        return next;
    }

    // Under the program's rule the game ends as soon as either side has no
    // legal move; under tournament rules when neither has one.
    bool isOver() const
    {
        return rules_ == RuleSet::Tumbrik ? !canMove() || !opponentCanMove()
                                          : !canMove() && !opponentCanMove();
    }
    // Tournament rules only: the side to move has no move, and the other has.
    bool mustPass() const
    {
        return rules_ == RuleSet::Tournament && !canMove() && opponentCanMove();
    }

    // Who has more stones; meaningful once isOver().
    GameResult score() const
    {
        const unsigned a = stoneCount(Player::First), b = stoneCount(Player::Second);
        return a > b ? GameResult::FirstWins : b > a ? GameResult::SecondWins : GameResult::Draw;
    }
    // The final margin for the side to move, meaningful once isOver(): its
    // stones less the other side's, and under tournament rules the empty
    // cells added to the winner's side.
    int margin() const
    {
        const int diff = static_cast<int>(mover_.count()) - static_cast<int>(other_.count());
        if (rules_ == RuleSet::Tumbrik || diff == 0) return diff;
        const int empty = static_cast<int>(N * N) - static_cast<int>((mover_ | other_).count());
        return diff > 0 ? diff + empty : diff - empty;
    }

    friend bool operator==(const SizedPosition& a, const SizedPosition& b)
    {
        return a.side_ == b.side_ && a.rules_ == b.rules_ && a.mover_ == b.mover_ &&
               a.other_ == b.other_;
    }
    friend bool operator!=(const SizedPosition& a, const SizedPosition& b) { return !(a == b); }

private:
    Set mover_;
    Set other_;
    Player side_ = Player::First;
    RuleSet rules_ = RuleSet::Tumbrik;
};
