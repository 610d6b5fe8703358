// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/solver.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "engine/search/endgame.h"
#include "engine/search/solvertable.h"

namespace search {

namespace {
// Runs `work` on this thread, with the other threads of the solve helping it
// at its split points; they share the table. False when stopped or out of
// nodes: the result is then what `work` had found so far.
template <unsigned N, RuleSet R, typename Result, typename Work>
bool withHelpers(endgame::Shared<N>& shared, Result& result, const Work& work)
{
    std::vector<std::thread> helpers;
    // The helpers end with the solve, also when it fails.
    auto endHelpers = [&] {
        // Set before the joins, which would otherwise wait for helpers not yet told that the solve
        // is over.
        shared.finished = true;
        for (std::thread& t : helpers)
            t.join();
    };
    try {
        // Number 0 is the calling thread, so four threads start helpers 1, 2 and 3, and a single
        // thread starts none.
        for (unsigned t = 1; t < shared.threads; ++t)
            helpers.emplace_back([&shared, t] {
                // Each thread has its own engine and meets the others through `shared`. The helper
                // hands in its node count before it ends, so the count is complete once it is
                // joined.
                endgame::Endgame<N, R> helper(shared, t);
                helper.help();
                helper.flushNodes();
            });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still find the same answer.
    }
    endgame::Endgame<N, R> search(shared, 0);
    try {
        result = work(search);
    } catch (...) {
        // Destroying a thread that is still joinable ends the program, and the helpers use
        // `shared`, which belongs to the caller. So they are joined before the exception leaves.
        endHelpers();
        throw;
    }
    search.flushNodes();
    endHelpers();
    // Read only after this thread has flushed its count and the helpers are joined; earlier, nodes
    // could be missing from the total.
    shared.control.nodes = shared.nodes.load();
    shared.control.permille = 1000;
    return !search.aborted();
}

// Turns moves into cell numbers in the same order. It refuses passes and coordinates off the
// board, but leaves occupied, illegal or repeated cells to the caller's checks.
template <unsigned N> std::vector<unsigned> cellsOf(const std::vector<Move>& order)
{
    std::vector<unsigned> cells;
    for (const Move m : order) {
        if (m.isPass() || m.x() >= N || m.y() >= N)
            throw std::invalid_argument("Root move that is not legal");
        cells.push_back(m.cell(N));
    }
    return cells;
}
} // namespace

// The table is made last, once both arguments are accepted, so that a refused argument allocates
// nothing.
Solver::Solver(unsigned threads, unsigned tableBits) : threads_(threads), table_()
{
    if (threads == 0 || threads > MaxThreads)
        throw std::invalid_argument("The solver runs on 1 to " + std::to_string(MaxThreads) +
                                    " threads");
    if (tableBits < 4 || tableBits > 32)
        throw std::invalid_argument("Solver table of 2^4 to 2^32 buckets");
    table_ = std::make_unique<SolverTable>(tableBits);
}

Solver::~Solver() = default;

std::size_t Solver::tableBytes() const
{
    return table_->bytes();
}

// Turns the size and rules known at run time into template arguments. A size that is neither 8 nor
// 10 is taken as 12.
Solution Solver::solve(const Position& position, SearchControl& control, std::uint64_t nodes,
                       const std::vector<Move>& rootOrder)
{
    const bool tumbrik = position.rules() == RuleSet::Tumbrik;
    if (position.size() == 8)
        return tumbrik ? solveOf<8, RuleSet::Tumbrik>(position, control, nodes, rootOrder)
                       : solveOf<8, RuleSet::Tournament>(position, control, nodes, rootOrder);
    if (position.size() == 10)
        return tumbrik ? solveOf<10, RuleSet::Tumbrik>(position, control, nodes, rootOrder)
                       : solveOf<10, RuleSet::Tournament>(position, control, nodes, rootOrder);
    return tumbrik ? solveOf<12, RuleSet::Tumbrik>(position, control, nodes, rootOrder)
                   : solveOf<12, RuleSet::Tournament>(position, control, nodes, rootOrder);
}

// Where solve gives one move, this gives the margin of every legal move, in the order of their
// cells. An empty result means that the analysis was stopped or ran out of nodes.
std::vector<MoveMargin> Solver::analyse(const Position& position, SearchControl& control,
                                        std::uint64_t nodes)
{
    const bool tumbrik = position.rules() == RuleSet::Tumbrik;
    if (position.size() == 8)
        return tumbrik ? analyseOf<8, RuleSet::Tumbrik>(position, control, nodes)
                       : analyseOf<8, RuleSet::Tournament>(position, control, nodes);
    if (position.size() == 10)
        return tumbrik ? analyseOf<10, RuleSet::Tumbrik>(position, control, nodes)
                       : analyseOf<10, RuleSet::Tournament>(position, control, nodes);
    return tumbrik ? analyseOf<12, RuleSet::Tumbrik>(position, control, nodes)
                   : analyseOf<12, RuleSet::Tournament>(position, control, nodes);
}

template <unsigned N, RuleSet R>
Solution Solver::solveOf(const Position& position, SearchControl& control, std::uint64_t nodes,
                         const std::vector<Move>& rootOrder)
{
    using Engine = endgame::Endgame<N, R>;
    const SizedPosition<N> root = position.sized<N>();
    // With finished games refused here, having no legal move further down can only mean a pass.
    if (root.isOver()) throw std::invalid_argument("The game is over");
    const CellSet<N> own = root.mover(), opp = root.other();
    const CellSet<N> legal = root.moves();
    table_->newSolve();
    endgame::Shared<N> shared(*table_, control, nodes, threads_);
    control.permille = 0;
    Solution s;
    // The pass is the only move, so `rootOrder` may be empty or hold just that pass.
    if (!legal.any()) {
        if (!rootOrder.empty() && (rootOrder.size() != 1 || !rootOrder.front().isPass()))
            throw std::invalid_argument("Root move that is not legal");
        int value = 0;
        s.complete = s.found = withHelpers<N, R>(shared, value, [&](Engine& e) {
            // After the pass the opponent is to move, so the sides are swapped and the value is
            // the opponent's: a value of 6 becomes a margin of -6. The window from Worst to Best
            // leaves no value cut off.
            return e.value(opp, own, Engine::Worst, Engine::Best);
        });
        s.margin = s.complete ? -value : 0;
        s.nodes = shared.nodes;
        return s;
    }
    std::vector<unsigned> cells;
    if (rootOrder.empty()) {
        for (const unsigned cell : legal)
            cells.push_back(cell);
    } else {
        cells = cellsOf<N>(rootOrder);
        // Rejecting repeats here and comparing with `legal` afterwards makes the order hold each
        // legal move exactly once. With legal cells 3, 4 and 5, the order 3, 4, 4 fails at the
        // repeat and 3, 4 at the comparison.
        CellSet<N> seen;
        for (const unsigned cell : cells) {
            if (!legal.contains(cell) || seen.contains(cell))
                throw std::invalid_argument("Root move that is not legal");
            seen |= CellSet<N>::single(cell);
        }
        if (seen != legal) throw std::invalid_argument("Root moves without every legal move");
    }
    std::vector<endgame::RootMove> moves;
    // The rank ties each move to its place in the order, wherever it stands in the vector.
    for (std::size_t i = 0; i < cells.size(); ++i)
        moves.push_back(endgame::RootMove{cells[i], i});
    // No real rank reaches SIZE_MAX, so it marks that no move has been found yet.
    struct Found {
        endgame::RootMove move{0, SIZE_MAX};
        int margin = 0;
    } found;
    s.complete = withHelpers<N, R>(shared, found, [&](Engine& e) {
        Found f;
        f.move = e.bestOf(own, opp, moves, f.margin);
        return f;
    });
    // A solve that ran out can have a move without being complete. Searcher::bestMoveOf plays such
    // a move only if its margin is above zero.
    s.found = found.move.rank != SIZE_MAX;
    if (s.found) {
        s.move = Move::ofCell(found.move.cell, N);
        s.margin = found.margin;
    }
    s.nodes = shared.nodes;
    return s;
}

template <unsigned N, RuleSet R>
std::vector<MoveMargin> Solver::analyseOf(const Position& position, SearchControl& control,
                                          std::uint64_t nodes)
{
    using Engine = endgame::Endgame<N, R>;
    const SizedPosition<N> root = position.sized<N>();
    if (root.isOver()) throw std::invalid_argument("The game is over");
    const CellSet<N> own = root.mover(), opp = root.other();
    const CellSet<N> legal = root.moves();
    table_->newSolve();
    endgame::Shared<N> shared(*table_, control, nodes, threads_);
    control.permille = 0;
    if (!legal.any()) {
        int value = 0;
        // An unfinished value is dropped, unlike in solveOf, which reports what it had found. The
        // empty list cannot be mistaken for an answer, as a game that goes on has at least the
        // pass.
        if (!withHelpers<N, R>(shared, value, [&](Engine& e) {
                return e.value(opp, own, Engine::Worst, Engine::Best);
            }))
            return {};
        return {MoveMargin{Move::pass(), -value}};
    }
    std::vector<unsigned> cells;
    for (const unsigned cell : legal)
        cells.push_back(cell);
    std::vector<int> margins;
    if (!withHelpers<N, R>(shared, margins,
                           [&](Engine& e) { return e.marginsOf(own, opp, cells); }))
        return {};
    std::vector<MoveMargin> result;
    // Margin i belongs to cell i, so `cells` must keep its order between the search and this loop.
    for (std::size_t i = 0; i < cells.size(); ++i)
        result.push_back(MoveMargin{Move::ofCell(cells[i], N), margins[i]});
    return result;
}

} // namespace search
