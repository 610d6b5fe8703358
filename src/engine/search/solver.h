// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/control.h"

namespace search {

class SolverTable;

// A move and the exact final margin that it leads to for the side that plays
// it, with best play on both sides.
struct MoveMargin {
    Move move = Move::pass();
    int margin = 0;
};

// What one solve found. Stopped or out of nodes, it is not complete; it may
// still have found a move, the best of those it solved, whose exact margin is
// then at most the position's.
struct Solution {
    bool complete = false;
    bool found = false;
    Move move = Move::pass();
    // For the side to move, under the position's rules.
    int margin = 0;
    std::uint64_t nodes = 0;
};

// The exact solver of the final margin, under the rules of the position it is
// given, on every board size: a search to the end of the game on one or more
// threads. It keeps a table of fixed size, made once with the solver; one
// solver runs one solve at a time, and every solve starts from a clean table,
// so its result depends only on its position.
class Solver {
public:
    static constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();
    static constexpr unsigned MaxThreads = 256;
    // 2^18 buckets of two 16-byte slots: 8 MiB.
    static constexpr unsigned DefaultTableBits = 18;

    // Threads outside 1 ... MaxThreads are refused (std::invalid_argument).
    explicit Solver(unsigned threads = 1, unsigned tableBits = DefaultTableBits);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // The best move for the side to move and its exact margin. `rootOrder`
    // holds the legal moves; of equally good moves the one that comes first
    // there is the answer (empty: the legal moves in scan order). A side that
    // must pass under tournament rules answers Move::pass(). A game that is
    // over, or a rootOrder that is not the legal moves, is refused
    // (std::invalid_argument). It returns once the margin is known, `nodes`
    // are spent, or control.stop is set.
    Solution solve(const Position& position, SearchControl& control,
                   std::uint64_t nodes = Unlimited, const std::vector<Move>& rootOrder = {});

    // The exact margin of every legal move of the side to move, in scan
    // order (a pass alone where the side must pass); empty when stopped or
    // out of nodes. A game that is over is refused (std::invalid_argument).
    std::vector<MoveMargin> analyse(const Position& position, SearchControl& control,
                                    std::uint64_t nodes = Unlimited);

    unsigned threads() const { return threads_; }
    std::size_t tableBytes() const;

private:
    template <unsigned N, RuleSet R>
    Solution solveOf(const Position& position, SearchControl& control, std::uint64_t nodes,
                     const std::vector<Move>& rootOrder);
    template <unsigned N, RuleSet R>
    std::vector<MoveMargin> analyseOf(const Position& position, SearchControl& control,
                                      std::uint64_t nodes);

    unsigned threads_;
    std::unique_ptr<SolverTable> table_;
};

} // namespace search
