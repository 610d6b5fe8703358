// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/position/sizedposition.h"
#include "engine/search/control.h"
#include "engine/search/evaluation.h"
#include "engine/search/probcut.h"
#include "engine/search/table.h"

namespace search {

// With this many empty cells or fewer, a move is searched to the end of the game.
constexpr unsigned SolveEmpties = 16;

// The depth of the search whose value foretells that of a node's depth:
// about half as deep, an odd depth for an odd one, as the mover at the
// horizon sways an evaluation.
constexpr int probCutShallow(int depth)
{
    return 2 * (depth / 4) + depth % 2;
}

// The part of the game that a node's prob-cut statistics come from, by the
// stones on the board up to the solve: 0 ... ProbCutStages - 1.
template <unsigned N> constexpr unsigned probCutStage(unsigned empties)
{
    constexpr unsigned span = N * N - 4 - SolveEmpties;
    const unsigned stones = N * N - empties;
    const unsigned stage = (stones - 4) * fitted::ProbCutStages / span;
    return stage < fitted::ProbCutStages ? stage : fitted::ProbCutStages - 1;
}

// One search of one move on an N x N board: iterative deepening of a
// principal-variation alpha-beta search on a node budget.
template <unsigned N> class Tree {
public:
    using Pos = SizedPosition<N>;
    using Set = CellSet<N>;

    // Thread 0 is the search whose move is played; the others, until `done`
    // is set, only fill the table that all of them share.
    Tree(TranspositionTable& table, SearchControl& control, std::uint64_t budget,
         const TreeOptions& options = {}, unsigned thread = 0,
         const std::atomic<bool>* done = nullptr)
        : table_(table), control_(control), budget_(budget), options_(options), thread_(thread),
          done_(done)
    {
        for (unsigned* k : killers_)
            k[0] = k[1] = N * N;
    }

    // The index in rootOrder of the move to play.
    std::size_t bestMove(const Pos& root, const std::vector<unsigned>& rootOrder)
    {
        const unsigned empties = root.emptyCells().count();
        for (std::size_t i = 0; i < rootOrder.size(); ++i)
            order_.push_back(RootMove{rootOrder[i], i});
        // Cheap ordering for the first iteration; ties keep rootOrder.
        std::stable_sort(order_.begin(), order_.end(), [](const RootMove& a, const RootMove& b) {
            return detail::Weights<N>.weight[a.cell] > detail::Weights<N>.weight[b.cell];
        });
        Best best{order_.front().rank, 0};
        // Every other helper thread runs a ply ahead, so that the threads'
        // trees differ.
        for (unsigned depth = 1 + (thread_ % 2);; ++depth) {
            // A few plies for the move order, then straight to the end.
            if (empties <= SolveEmpties && depth > PrepDepth) depth = empties;
            if (options_.maxDepth != 0 && depth > options_.maxDepth && depth > 1) break;
            const bool exact = depth >= empties;
            const bool outcomeOnly = exact && empties <= SolveEmpties;
            Best found{};
            const bool complete = iterate(root, depth, outcomeOnly, found);
            if (found.valid()) {
                // A lost game keeps the move the evaluation liked: the
                // opponent may yet go wrong.
                if (!(outcomeOnly && found.score < 0 && depth > 1)) best = found;
                depthReached_ = depth;
                score_ = found.score;
                if (!outcomeOnly && complete) guess_ = found.score;
            }
            if (!complete) break;
            exact_ = exact;
            // Best first, the rest as they were.
            std::stable_partition(order_.begin(), order_.end(),
                                  [&](const RootMove& m) { return m.rank == best.rank; });
            // Near the end the solve still runs, so that of several winning
            // moves the first in rootOrder is played.
            const bool proven = found.score >= WinScore || found.score <= -WinScore;
            if (exact || (proven && empties > SolveEmpties)) break;
        }
        return best.rank;
    }

    std::uint64_t nodes() const { return nodes_; }
    unsigned depth() const { return depthReached_; }
    bool exact() const { return exact_; }
    int score() const { return score_; }

private:
    static constexpr unsigned PrepDepth = 6;
    // Shallower nodes are too cheap to look up and order by the opponent's replies.
    static constexpr int TableDepth = 2;
    static constexpr int ReplyOrderDepth = 3;
    static constexpr std::uint64_t PollInterval = 256;

    struct RootMove {
        unsigned cell;
        std::size_t rank; // index in rootOrder
    };
    struct Best {
        std::size_t rank = SIZE_MAX;
        int score = 0;
        bool valid() const { return rank != SIZE_MAX; }
    };

    // One iteration over the root moves. `found` is the best move among those
    // searched to the end, the first of equals in rootOrder; with
    // outcomeOnly its score is 1, 0 or -1 for a won, drawn or lost game.
    bool iterate(const Pos& root, unsigned depth, bool outcomeOnly, Best& found)
    {
        const int d = static_cast<int>(depth) - 1;
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const RootMove& m = order_[k];
            const Pos child = root.play(m.cell);
            int score = 0;
            if (k == 0) {
                if (outcomeOnly) {
                    score = outcome(child, d, -1);
                } else if (options_.aspiration && depth > 2 && guess_) {
                    // A window around the last iteration's score; outside it,
                    // the whole range again.
                    const int alpha = *guess_ - AspirationWindow;
                    const int beta = *guess_ + AspirationWindow;
                    score = -search(child, d, -beta, -alpha, 1);
                    if (!aborted_ && (score <= alpha || score >= beta))
                        score = -search(child, d, -Infinity, Infinity, 1);
                } else {
                    score = -search(child, d, -Infinity, Infinity, 1);
                }
                if (aborted_) return false;
            } else {
                // Only a better move, or an equal one earlier in rootOrder,
                // takes the place of the best.
                const int needed = found.score + (m.rank < found.rank ? 0 : 1);
                if (outcomeOnly) {
                    if (needed > 1) continue;
                    score = outcome(child, d, needed);
                    if (aborted_) return false;
                    if (score < needed) continue;
                } else {
                    if (-search(child, d, -needed, -needed + 1, 1) < needed) {
                        if (aborted_) return false;
                        continue;
                    }
                    score = -search(child, d, -Infinity, -needed + 1, 1);
                    if (aborted_) return false;
                    if (score < needed) continue;
                }
            }
            found = Best{m.rank, score};
        }
        return true;
    }

    // Won (1), drawn (0) or lost (-1) for the side that moved into `child`,
    // or a value below `atLeast` when it is below.
    int outcome(const Pos& child, int depth, int atLeast)
    {
        if (atLeast <= 1 && -search(child, depth, -1, 0, 1) >= 1) return 1;
        if (atLeast == 1 || aborted_) return 0;
        if (-search(child, depth, 0, 1, 1) >= 0) return 0;
        return -1;
    }

    bool poll()
    {
        nextPoll_ = nodes_ + PollInterval;
        if (done_) return done_->load(std::memory_order_relaxed);
        control_.permille.store(static_cast<unsigned>(std::min<std::uint64_t>(
                                    1000, nodes_ * 1000 / std::max<std::uint64_t>(budget_, 1))),
                                std::memory_order_relaxed);
        return nodes_ >= budget_ || control_.stop.load(std::memory_order_relaxed);
    }

    int search(const Pos& p, int depth, int alpha, int beta, unsigned ply)
    {
        if (++nodes_ >= nextPoll_ && poll()) aborted_ = true;
        if (aborted_) return 0;
        const Set moves = p.moves();
        if (!moves.any()) {
            if (p.rules() == RuleSet::Tournament && p.opponentCanMove())
                return -search(p.passed(), depth, -beta, -alpha, ply + 1);
            return finalScore(p);
        }
        const Set replies = p.opponentMoves();
        if (!replies.any() && p.rules() == RuleSet::Tumbrik) return finalScore(p);
        if (depth <= 0)
            return options_.fitted ? evaluate(p, moves, replies, options_.weights)
                                   : handEvaluate(p, moves, replies);

        unsigned tableMove = TableEntry::NoCell;
        std::uint64_t key = 0;
        if (depth >= TableDepth) {
            key = positionKey(p.mover(), p.other());
            TableEntry e;
            if (table_.find(key, e)) {
                tableMove = e.move;
                if (e.depth >= depth) {
                    if (e.bound == Bound::Exact) return e.score;
                    if (e.bound == Bound::Lower && e.score >= beta) return e.score;
                    if (e.bound == Bound::Upper && e.score <= alpha) return e.score;
                }
            }
        }

        // Only null-window nodes, so that the scores of the principal line stay whole.
        if (options_.probCut > 0 && depth >= ProbCutMinDepth && beta == alpha + 1) {
            const std::optional<int> cut = probCut(p, depth, alpha, beta, ply);
            if (aborted_) return 0;
            if (cut) return *cut;
        }

        struct Candidate {
            unsigned cell;
            int order;
        };
        Candidate list[N * N];
        unsigned count = 0;
        const unsigned* killers = killers_[std::min<unsigned>(ply, MaxPly - 1)];
        for (const unsigned cell : moves) {
            int order = detail::Weights<N>.weight[cell];
            if (cell == tableMove) {
                order = Infinity;
            } else {
                if (depth >= ReplyOrderDepth)
                    order -= 16 * static_cast<int>(p.play(cell).moves().count());
                if (options_.killers)
                    order += cell == killers[0]   ? KillerBonus
                             : cell == killers[1] ? KillerBonus / 2
                                                  : 0;
                if (options_.history)
                    order += static_cast<int>(history_[cell] * HistoryRange / (historyTop_ + 1));
            }
            list[count++] = Candidate{cell, order};
        }

        const int alphaBefore = alpha;
        int best = -Infinity;
        unsigned bestCell = TableEntry::NoCell;
        for (unsigned i = 0; i < count; ++i) {
            // Selection sort: a cut-off often comes before the list is sorted.
            unsigned pick = i;
            for (unsigned j = i + 1; j < count; ++j)
                if (list[j].order > list[pick].order) pick = j;
            std::swap(list[i], list[pick]);
            const Pos child = p.play(list[i].cell);
            int score;
            if (i == 0) {
                score = -search(child, depth - 1, -beta, -alpha, ply + 1);
            } else {
                score = -search(child, depth - 1, -alpha - 1, -alpha, ply + 1);
                if (score > alpha && score < beta)
                    score = -search(child, depth - 1, -beta, -alpha, ply + 1);
            }
            if (aborted_) return 0;
            if (score > best) {
                best = score;
                bestCell = list[i].cell;
                if (score > alpha) {
                    alpha = score;
                    if (alpha >= beta) {
                        cutBy(bestCell, depth, ply);
                        break;
                    }
                }
            }
        }
        if (depth >= TableDepth) {
            const Bound bound = best >= beta          ? Bound::Lower
                                : best <= alphaBefore ? Bound::Upper
                                                      : Bound::Exact;
            table_.store(key, best, static_cast<unsigned>(depth), bound, bestCell);
        }
        return best;
    }

    // A bound that a search of the node's depth would most likely pass, as
    // told by a shallow null-window probe of the same node; nothing where the
    // statistics or the end of the game are too near.
    std::optional<int> probCut(const Pos& p, int depth, int alpha, int beta, unsigned ply)
    {
        const unsigned empties = p.emptyCells().count();
        if (depth >= static_cast<int>(fitted::ProbCutDepths) ||
            empties <= SolveEmpties + static_cast<unsigned>(depth))
            return {};
        if (alpha <= -WinScore / 2 || beta >= WinScore / 2) return {};
        const fitted::ProbCutLine& line =
            fitted::ProbCut[boardIndex<N>()][probCutStage<N>(empties)][depth];
        if (line.shallow < 0 || line.slope <= 0) return {};
        const double margin = options_.probCut * line.sigma;
        const int high = static_cast<int>(std::ceil((beta + margin - line.intercept) / line.slope));
        if (high < WinScore / 2 && search(p, line.shallow, high - 1, high, ply) >= high)
            return beta;
        if (aborted_) return {};
        const int low =
            static_cast<int>(std::floor((alpha - margin - line.intercept) / line.slope));
        if (low > -WinScore / 2 && search(p, line.shallow, low, low + 1, ply) <= low) return alpha;
        return {};
    }

    // A move that cut off a search: tried early in its siblings, and
    // wherever else it is legal the more, the deeper and more often it cut.
    void cutBy(unsigned cell, int depth, unsigned ply)
    {
        unsigned* killers = killers_[std::min<unsigned>(ply, MaxPly - 1)];
        if (killers[0] != cell) {
            killers[1] = killers[0];
            killers[0] = cell;
        }
        history_[cell] += static_cast<std::uint64_t>(depth) * static_cast<std::uint64_t>(depth);
        historyTop_ = std::max(historyTop_, history_[cell]);
    }

    static constexpr unsigned MaxPly = 2 * N * N;
    static constexpr int KillerBonus = 60;
    static constexpr std::uint64_t HistoryRange = 48;
    static constexpr int AspirationWindow = 40;
    static constexpr int ProbCutMinDepth = 3;

    TranspositionTable& table_;
    SearchControl& control_;
    std::uint64_t budget_;
    TreeOptions options_;
    unsigned thread_;
    const std::atomic<bool>* done_;
    std::uint64_t nodes_ = 0;
    std::uint64_t nextPoll_ = 0;
    bool aborted_ = false;
    std::vector<RootMove> order_;
    unsigned killers_[MaxPly][2]{};
    std::uint64_t history_[N * N]{};
    std::uint64_t historyTop_ = 0;
    std::optional<int> guess_;
    unsigned depthReached_ = 0;
    bool exact_ = false;
    int score_ = 0;
};

} // namespace search
