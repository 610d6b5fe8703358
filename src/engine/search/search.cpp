// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/search/search.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#endif

#include "engine/search/solver.h"
#include "engine/search/table.h"
#include "engine/search/tree.h"

namespace search {

namespace {
// The helpers are named apart from the thread that started them, whose name
// they would otherwise take, so that process lists tell them apart.
void nameThisThread()
{
#ifdef __linux__
    pthread_setname_np(pthread_self(), Searcher::HelperName);
#endif
}

// 2^19 buckets of two 16-byte entries: 16 MiB, far more than a move's budget fills.
constexpr unsigned TableBucketBits = 19;
} // namespace

Searcher::Searcher() : table_(std::make_unique<TranspositionTable>(TableBucketBits)) {}
Searcher::~Searcher() = default;

std::size_t Searcher::tableBytes() const
{
    return table_->bytes();
}

unsigned Searcher::maxThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

void Searcher::setThreads(unsigned threads)
{
    if (threads == 0 || threads > std::min(maxThreads(), Solver::MaxThreads))
        throw std::invalid_argument("The search runs on 1 to " + std::to_string(maxThreads()) +
                                    " threads");
    if (threads != threads_) solver_.reset();
    threads_ = threads;
}

void Searcher::newGame()
{
    table_->newGame();
}

void Searcher::keepTable(bool keep)
{
    table_->keepBetweenMoves(keep);
}

Move Searcher::bestMove(const Position& position, const std::vector<Move>& rootOrder,
                        std::uint64_t nodes, SearchControl& control)
{
    if (rootOrder.empty()) throw std::invalid_argument("Search without a legal move");
    stats_ = SearchStats{};
    control.permille = 0;
    Move best = rootOrder.front();
    if (rootOrder.size() > 1) {
        if (position.size() == 8)
            best = bestMoveOf<8>(position, rootOrder, nodes, control);
        else if (position.size() == 10)
            best = bestMoveOf<10>(position, rootOrder, nodes, control);
        else
            best = bestMoveOf<12>(position, rootOrder, nodes, control);
    }
    control.nodes = stats_.nodes;
    control.depth = stats_.exact ? 0 : stats_.depth;
    control.permille = 1000;
    return best;
}

template <unsigned N>
Move Searcher::bestMoveOf(const Position& position, const std::vector<Move>& rootOrder,
                          std::uint64_t nodes, SearchControl& control)
{
    const SizedPosition<N> root = position.sized<N>();
    const CellSet<N> legal = root.moves();
    std::vector<unsigned> cells;
    cells.reserve(rootOrder.size());
    for (const Move m : rootOrder) {
        const unsigned cell = m.isPass() ? N * N : m.cell(N);
        if (cell >= N * N || !legal.contains(cell))
            throw std::invalid_argument("Root move that is not legal");
        cells.push_back(cell);
    }
    if (root.emptyCells().count() <= solveEmpties(N, nodes)) {
        if (!solver_) solver_ = std::make_unique<Solver>(threads_);
        // The solve counts the nodes of all its threads.
        const std::uint64_t times = solveNodesPerSearchNode(N) * threads_;
        const std::uint64_t budget =
            nodes > Solver::Unlimited / times ? Solver::Unlimited : nodes * times;
        const Solution s = solver_->solve(position, control, budget, rootOrder);
        stats_.nodes = s.nodes;
        if (s.complete) {
            stats_.depth = root.emptyCells().count();
            stats_.exact = stats_.solved = true;
            stats_.margin = s.margin;
            stats_.score = (s.margin > 0) - (s.margin < 0);
            return s.move;
        }
        // Given up with its game, any legal move will do. Out of nodes, a
        // move proven to win beats the search's guess; one proven to draw or
        // lose was only the first in the solve's order.
        if (control.stop) return rootOrder.front();
        if (s.found && s.margin > 0) return s.move;
    }
    table_->newSearch();
    TreeOptions options = options_.value_or(TreeOptions::forSize(N));
    if (maxDepth_ != 0) options.maxDepth = maxDepth_;
    Tree<N> tree(*table_, control, nodes, options);
    std::atomic<bool> done{false};
    std::vector<std::thread> helpers;
    std::vector<std::uint64_t> helperNodes(threads_, 0);
    try {
        for (unsigned t = 1; t < threads_; ++t)
            helpers.emplace_back([&, t] {
                nameThisThread();
                try {
                    Tree<N> helper(*table_, control, nodes, options, t, &done);
                    helper.bestMove(root, cells);
                    helperNodes[t] = helper.nodes();
                } catch (const std::bad_alloc&) {
                    // A helper short of memory leaves the search to the others.
                }
            });
    } catch (const std::system_error&) {
        // Fewer helpers search as well, only less far.
    }
    std::size_t rank = 0;
    try {
        rank = tree.bestMove(root, cells);
    } catch (...) {
        done = true;
        for (std::thread& t : helpers)
            t.join();
        throw;
    }
    done = true;
    for (std::thread& t : helpers)
        t.join();
    stats_.nodes += tree.nodes();
    for (const std::uint64_t n : helperNodes)
        stats_.nodes += n;
    stats_.depth = tree.depth();
    stats_.exact = tree.exact();
    stats_.score = tree.score();
    return rootOrder[rank];
}

} // namespace search
