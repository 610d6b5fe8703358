// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/control.h"

namespace search {

class Searcher;
class Solver;

// How good a position or a move is for one side, as the searching level
// judges it: the exact final margin where the game is solved, only its outcome
// where the search reached the end without the margin, else its evaluation.
struct Judgement {
    enum class Kind { Margin, Outcome, Estimate };
    Kind kind = Kind::Estimate;
    // Margin: stones; Outcome: 1, 0 or -1 for a won, drawn or lost game;
    // Estimate: the evaluation, about ten to a stone.
    int amount = 0;

    bool exact() const { return kind != Kind::Estimate; }
    // Orders judgements of different kinds as the search orders its scores:
    // any win above every evaluation, a bigger one higher, a draw at 0.
    int rank() const;
    // The same judgement for the other side.
    Judgement flipped() const { return {kind, -amount}; }
    // Roughly stones for the side, for a graph: an outcome counts one stone.
    double stones() const { return kind == Kind::Estimate ? amount / 10.0 : double(amount); }
    friend bool operator==(const Judgement& a, const Judgement& b)
    {
        return a.kind == b.kind && a.amount == b.amount;
    }
};

struct JudgedMove {
    Move move = Move::pass();
    // For the side that plays the move.
    Judgement value;
};

// The first of the moves of the highest rank; nothing when there is none.
std::optional<JudgedMove> bestOf(const std::vector<JudgedMove>& moves);

// The searching level's view of positions, for the hint, the values of the
// moves and the graph of a game: the search and the solver of a level-5 move
// on the same budgets, a move judged by the search of the position after it. One judge runs one
// question at a time; every answer waits for nothing but its own search, and a stop gives up with
// nothing.
// The budget of one question: each move's value is one such search, so the
// values of all the moves come within a few seconds in the background.
constexpr std::uint64_t JudgeNodes = 500'000;

class Judge {
public:
    explicit Judge(std::uint64_t nodes = JudgeNodes);
    ~Judge();
    Judge(const Judge&) = delete;
    Judge& operator=(const Judge&) = delete;

    // The position's value for the side to move; a finished game its margin.
    std::optional<Judgement> position(const Position& p, SearchControl& control);
    // The move of the best value (bestOf the moves), nothing for a finished game.
    std::optional<JudgedMove> best(const Position& p, SearchControl& control);
    // The move that a level-5 search of the position plays, of the legal moves
    // in scan order, with the value that search gives the position: one search
    // instead of one per move.
    std::optional<JudgedMove> choice(const Position& p, SearchControl& control);
    // Every legal move of the side to move, in scan order (a pass alone where
    // it must pass), each with its value; exact by the solver near the end.
    std::optional<std::vector<JudgedMove>> moves(const Position& p, SearchControl& control);

private:
    std::optional<Judgement> searched(const Position& p, SearchControl& control);

    std::uint64_t nodes_;
    std::unique_ptr<Searcher> searcher_;
    std::unique_ptr<Solver> solver_;
};

} // namespace search
