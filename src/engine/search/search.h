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

class TranspositionTable;
class Solver;

// What the last search did.
struct SearchStats {
    std::uint64_t nodes = 0;
    // The deepest iteration that searched at least the first move.
    unsigned depth = 0;
    // True when the last complete iteration reached the end of the game.
    bool exact = false;
    // For the side to move: the evaluation, or with `exact` from few empty
    // cells 1, 0 or -1 for a won, drawn or lost game.
    int score = 0;
    // True when the exact solver found the final margin, for the side to move.
    bool solved = false;
    int margin = 0;
};

// A level-5 move with this many empty cells or fewer is solved to the exact
// final margin: on 8 x 8 from 20 on. The larger boards have more moves to a position
// and a node costs five and ten times as much there, so they start later, to
// keep a move to the same time.
constexpr unsigned solveEmpties(unsigned size)
{
    return size == 8 ? 20 : size == 10 ? 16 : 14;
}
// The solve's node budget as so many times the move's search budget, about
// the same time on every size and, at the default budgets, within two
// seconds on a loaded machine.
constexpr std::uint64_t solveNodesPerSearchNode(unsigned size)
{
    return size == 8 ? 20 : size == 10 ? 6 : 4;
}
// Where a move of `nodes` starts to solve: solveEmpties(size) from the
// size's default budget on, one empty cell later for each third of it less, since a
// solve costs about three times as much per empty cell. A solve that cannot
// finish in its budget would only waste it.
constexpr unsigned solveEmpties(unsigned size, std::uint64_t nodes)
{
    unsigned empties = solveEmpties(size);
    for (std::uint64_t enough = defaultNodes(size); nodes < enough && empties > 0; enough /= 3)
        --empties;
    return empties;
}

// The searching level. It keeps a transposition table of fixed size, made once
// with the searcher; one searcher runs one search at a time.
class Searcher {
public:
    Searcher();
    ~Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // The move to play for the side to move in `position`, whose game must go
    // on. `rootOrder` holds its legal moves; among moves found equally good,
    // the one that comes first there is played. Returns once `nodes` are spent,
    // the result is known exactly, or control.stop is set. Near the end
    // (solveEmpties) it plays the move of the best final margin, if a solve
    // of solveNodesPerSearchNode times `nodes` finds it; a solve that runs
    // out plays a move it has proven to win, or else leaves the move to the
    // search.
    Move bestMove(const Position& position, const std::vector<Move>& rootOrder, std::uint64_t nodes,
                  SearchControl& control);

    const SearchStats& lastSearch() const { return stats_; }
    std::size_t tableBytes() const;

    // The threads of the searches that follow: the one that calls bestMove
    // and threads - 1 helpers, each of which spends the move's budget again
    // in the same time. Outside 1 ... maxThreads() it is refused
    // (std::invalid_argument).
    void setThreads(unsigned threads);
    unsigned threads() const { return threads_; }
    // The threads of the machine, at least one.
    static unsigned maxThreads();
    // The name of the helper threads.
    static constexpr const char* HelperName = "tumbrik-helper";
    // A new game: the table forgets the positions of the last one.
    void newGame();
    // For the benchmark that weighs each heuristic, and the fit that must
    // not depend on them; unset, each size's own (TreeOptions::forSize).
    void setOptions(const TreeOptions& options) { options_ = options; }
    // The deepest iteration of the searches that follow (0: no limit).
    void setMaxDepth(unsigned depth) { maxDepth_ = depth; }
    void keepTable(bool keep);

private:
    template <unsigned N>
    Move bestMoveOf(const Position& position, const std::vector<Move>& rootOrder,
                    std::uint64_t nodes, SearchControl& control);

    std::unique_ptr<TranspositionTable> table_;
    // Made with the first solve.
    std::unique_ptr<Solver> solver_;
    SearchStats stats_;
    unsigned threads_ = 1;
    std::optional<TreeOptions> options_;
    unsigned maxDepth_ = 0;
};

} // namespace search
