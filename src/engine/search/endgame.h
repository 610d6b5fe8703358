// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/search/control.h"
#include "engine/search/lastcells.h"
#include "engine/search/solvertable.h"
#include "engine/search/splitpoint.h"
#include "engine/search/stability.h"
#include "engine/search/table.h"

// The exact solve of the final margin on an N x N board under rules R: a
// principal-variation alpha-beta search to the end of the game, fastest-first
// move order (the move that leaves the opponent the fewest replies first),
// a transposition table, and LastCells for the last few empty cells.
namespace search::endgame {

// What the threads of one solve share.
template <unsigned N> struct Shared {
    Shared(SolverTable& t, SearchControl& c, std::uint64_t b, unsigned n)
        : table(t), control(c), budget(b), threads(n)
    {
    }
    SolverTable& table;
    SearchControl& control;
    std::uint64_t budget;
    unsigned threads;
    // Nodes of all threads, added up at every poll.
    std::atomic<std::uint64_t> nodes{0};
    // Set once the first thread has the answer: the helpers stop.
    std::atomic<bool> finished{false};
    Splits<N> splits;
};

// A root move: its cell and its index in the caller's order.
struct RootMove {
    unsigned cell;
    std::size_t rank;
};

template <unsigned N, RuleSet R> class Endgame {
public:
    using Set = CellSet<N>;
    static constexpr int Worst = -static_cast<int>(N * N);
    static constexpr int Best = static_cast<int>(N * N);

    Endgame(Shared<N>& shared, unsigned thread) : shared_(shared), thread_(thread), last_(nodes_) {}

    // The exact margin of the position for the side to move, within alpha ...
    // beta (fail-soft).
    int value(const Set& own, const Set& opp, int alpha, int beta)
    {
        const Set empty = ~(own | opp);
        return search(own, opp, alpha, beta, empty.count(), parityOf<N>(empty));
    }

    // The best of `moves` (legal moves of the side to move) and its exact
    // margin: of equally good moves the one of lowest rank. Stopped, it gives
    // the best so far, or a rank of SIZE_MAX when not even one is known.
    RootMove bestOf(const Set& own, const Set& opp, std::vector<RootMove> moves, int& margin)
    {
        const Set empty = ~(own | opp);
        const unsigned empties = empty.count();
        const unsigned parity = parityOf<N>(empty);
        sortRoot(own, opp, moves);
        RootMove best{0, SIZE_MAX};
        int bestScore = Worst - 1;
        margin = bestScore;
        for (const RootMove& m : moves) {
            const Set turned = turnedBy(m.cell, own, opp);
            const Set nextOwn = opp ^ turned;
            const Set nextOpp = own | turned | Set::single(m.cell);
            const unsigned nextParity = parity ^ RegionsOf<N>.bit[m.cell];
            if (best.rank == SIZE_MAX) {
                const int score = -search(nextOwn, nextOpp, Worst, Best, empties - 1, nextParity);
                if (aborted_) return best;
                best = m;
                margin = bestScore = score;
                continue;
            }
            // Only a better move, or an equal one of lower rank, takes the place.
            const int needed = bestScore + (m.rank < best.rank ? 0 : 1);
            if (needed > Best) continue;
            int score = -search(nextOwn, nextOpp, -needed, -needed + 1, empties - 1, nextParity);
            if (!aborted_ && score >= needed)
                score = -search(nextOwn, nextOpp, Worst, -needed + 1, empties - 1, nextParity);
            if (aborted_) return best;
            if (score < needed) continue;
            best = m;
            margin = bestScore = score;
        }
        return best;
    }

    // The exact margin of each of `moves`, in their order.
    std::vector<int> marginsOf(const Set& own, const Set& opp, const std::vector<unsigned>& moves)
    {
        const Set empty = ~(own | opp);
        const unsigned empties = empty.count();
        const unsigned parity = parityOf<N>(empty);
        std::vector<int> margins;
        for (const unsigned cell : moves) {
            const Set turned = turnedBy(cell, own, opp);
            margins.push_back(-search(opp ^ turned, own | turned | Set::single(cell), Worst, Best,
                                      empties - 1, parity ^ RegionsOf<N>.bit[cell]));
            if (aborted_) break;
        }
        return margins;
    }

    // A helper thread's life: the moves of split points, until the solve ends.
    void help()
    {
        Splits<N>& splits = shared_.splits;
        splits.idle.fetch_add(1);
        while (!shared_.finished.load(std::memory_order_relaxed) && !aborted_) {
            SplitPoint<N>* sp = splits.join(nullptr);
            if (!sp) {
                std::this_thread::yield();
                continue;
            }
            splits.idle.fetch_sub(1);
            work(*sp);
            splits.idle.fetch_add(1);
        }
        splits.idle.fetch_sub(1);
    }

    bool aborted() const { return aborted_; }
    // Adds the nodes not yet counted to the shared total.
    void flushNodes()
    {
        shared_.nodes.fetch_add(nodes_ - reported_, std::memory_order_relaxed);
        reported_ = nodes_;
    }

private:
    // About a millisecond: a stop is seen well within 50 ms.
    static constexpr std::uint64_t PollInterval = 1 << 14;
    // From this many empty cells on the table is asked and written; below,
    // a position is cheaper to search again than to look up.
    static constexpr unsigned TableEmpties = 9;
    // From here on a node's moves may be shared out among threads.
    static constexpr unsigned SplitEmpties = 12;
    // From here on the table is asked for each reply before any is searched.
    static constexpr unsigned EtcEmpties = 12;
    // From here on the stable stones are counted, when they could cut.
    static constexpr unsigned StableEmpties = 8;

    // Plain words rather than a Set, so that the list of a node is not
    // cleared on every visit.
    struct Candidate {
        unsigned cell;
        int order;
        std::uint64_t turned[Set::Words];
        std::uint64_t key;
    };

    bool poll()
    {
        flushNodes();
        nextPoll_ = nodes_ + PollInterval;
        const std::uint64_t total = shared_.nodes.load(std::memory_order_relaxed);
        if (thread_ == 0 && shared_.budget != UINT64_MAX)
            shared_.control.permille.store(static_cast<unsigned>(std::min<std::uint64_t>(
                                               1000, total / (shared_.budget / 1000 + 1))),
                                           std::memory_order_relaxed);
        return total >= shared_.budget || shared_.control.stop.load(std::memory_order_relaxed) ||
               shared_.finished.load(std::memory_order_relaxed);
    }

    // Fewer replies first; a corner reply counts twice, a move into a quarter
    // of odd parity a little less.
    int orderOf(const Set& nextOwn, const Set& nextOpp, unsigned cell, unsigned parity) const
    {
        const Set replies = rules::movesOf(nextOwn, nextOpp);
        const Regions<N>& r = RegionsOf<N>;
        int order = -16 * static_cast<int>(countOf(replies) + countOf(replies & r.corners));
        if (parity & r.bit[cell]) order += 4;
        if (r.corners.contains(cell)) order += 8;
        return order;
    }

    void sortRoot(const Set& own, const Set& opp, std::vector<RootMove>& moves) const
    {
        const Set empty = ~(own | opp);
        const unsigned parity = parityOf<N>(empty);
        std::vector<std::pair<int, RootMove>> scored;
        for (const RootMove& m : moves) {
            const Set turned = turnedBy(m.cell, own, opp);
            scored.push_back(
                {orderOf(opp ^ turned, own | turned | Set::single(m.cell), m.cell, parity), m});
        }
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < moves.size(); ++i)
            moves[i] = scored[i].second;
    }

    int search(const Set& own, const Set& opp, int alpha, int beta, unsigned empties,
               unsigned parity)
    {
        if (empties <= LastCells<N, R>::MaxEmpties) {
            if (empties == 0) return finalMargin<N, R>(own, 0);
            if (empties == 1) return last_.lastOne(own, opp, (~(own | opp)).first());
            return last_.solve(own, opp, alpha, beta, empties, parity);
        }
        if (++nodes_ >= nextPoll_ && poll()) aborted_ = true;
        if (stopped()) return 0;
        const bool tabled = empties >= TableEmpties;
        const std::uint64_t key = tabled ? positionKey(own, opp) : 0;
        if (tabled) shared_.table.prefetch(key);
        const Set moves = rules::movesOf(own, opp);
        if (!moves.any()) {
            if (R == RuleSet::Tournament && rules::hasMoves(opp, own))
                return -search(opp, own, -beta, -alpha, empties, parity);
            return finalMargin<N, R>(own, empties);
        }
        if (R == RuleSet::Tumbrik && !rules::hasMoves(opp, own))
            return finalMargin<N, R>(own, empties);

        // The other side's stones that can never turn cap the margin.
        if (empties >= StableEmpties) {
            if (alpha >= Best - 2 * static_cast<int>(countOf(opp))) {
                const int most =
                    Best - 2 * static_cast<int>(countOf(stableStones(opp, ~(own | opp))));
                if (most <= alpha) return most;
            }
        }

        unsigned tableMove = SolvedBounds::NoCell;
        if (tabled) {
            SolvedBounds b;
            if (shared_.table.find(key, b)) {
                if (b.lower >= beta) return b.lower;
                if (b.upper <= alpha) return b.upper;
                if (b.lower == b.upper) return b.lower;
                alpha = std::max(alpha, b.lower);
                beta = std::min(beta, b.upper);
                tableMove = b.move;
            }
        }

        const int alphaBefore = alpha;
        int best = Worst - 1;
        unsigned bestCell = SolvedBounds::NoCell;
        auto tryMove = [&](unsigned cell, const Set& turned) {
            const Set nextOwn = opp ^ turned;
            const Set nextOpp = own | turned | Set::single(cell);
            const unsigned nextParity = parity ^ RegionsOf<N>.bit[cell];
            int score;
            if (best < Worst) {
                score = -search(nextOwn, nextOpp, -beta, -alpha, empties - 1, nextParity);
            } else {
                score = -search(nextOwn, nextOpp, -alpha - 1, -alpha, empties - 1, nextParity);
                if (score > alpha && score < beta)
                    score = -search(nextOwn, nextOpp, -beta, -alpha, empties - 1, nextParity);
            }
            if (score > best) {
                best = score;
                bestCell = cell;
                if (score > alpha) alpha = score;
            }
        };
        auto stored = [&]() {
            if (tabled) {
                const int lower = best >= beta ? best : best > alphaBefore ? best : Worst;
                const int upper = best <= alphaBefore ? best : best >= beta ? Best : best;
                shared_.table.store(key, lower, upper, bestCell, empties);
            }
            return best;
        };

        // The table's move first: when it refutes, the others need no order.
        Set rest = moves;
        if (tableMove != SolvedBounds::NoCell && moves.contains(tableMove)) {
            tryMove(tableMove, turnedBy(tableMove, own, opp));
            if (stopped()) return 0;
            if (alpha >= beta) return stored();
            rest ^= Set::single(tableMove);
        }

        Candidate list[N * N];
        unsigned count = 0;
        const bool etc = empties >= EtcEmpties;
        for (const unsigned cell : rest) {
            const Set turned = turnedBy(cell, own, opp);
            Candidate& c = list[count++];
            c.cell = cell;
            for (unsigned w = 0; w < Set::Words; ++w)
                c.turned[w] = turned.word(w);
            if (etc) {
                c.key = positionKey(opp ^ turned, own | turned | Set::single(cell));
                shared_.table.prefetch(c.key);
            }
        }
        for (unsigned i = 0; i < count; ++i) {
            Candidate& c = list[i];
            const Set turned = Set::fromWords(c.turned);
            c.order = orderOf(opp ^ turned, own | turned | Set::single(c.cell), c.cell, parity);
            // A reply the table already knows to refute beta cuts at once.
            SolvedBounds b;
            if (etc && shared_.table.find(c.key, b) && -b.upper >= beta) {
                best = -b.upper;
                bestCell = c.cell;
                return stored();
            }
        }
        for (unsigned i = 0; i < count; ++i) {
            // Selection sort: a cut-off often comes before the list is sorted.
            unsigned pick = i;
            for (unsigned j = i + 1; j < count; ++j)
                if (list[j].order > list[pick].order) pick = j;
            std::swap(list[i], list[pick]);
            // Young brothers wait for two elders: when the eldest does not
            // refute, the second often still does.
            if (i + (rest != moves) >= 2 && count - i >= 2 && empties >= SplitEmpties &&
                shared_.threads > 1 && shared_.splits.idle.load(std::memory_order_relaxed) > 0) {
                split(own, opp, alpha, beta, empties, parity, list + i, count - i, best, bestCell);
                if (stopped()) return 0;
                break;
            }
            const Candidate& c = list[i];
            tryMove(c.cell, Set::fromWords(c.turned));
            if (stopped()) return 0;
            if (alpha >= beta) return stored();
        }
        return stored();
    }

    // Stopped, or the work of this thread made moot by a cut above it.
    bool stopped() const { return aborted_ || (chain_ && chain_->cut()); }

    // The moves left at a node, shared out.
    void split(const Set& own, const Set& opp, int& alpha, int beta, unsigned empties,
               unsigned parity, Candidate* moves, unsigned count, int& best, unsigned& bestCell)
    {
        SplitPoint<N> sp;
        sp.own = own;
        sp.opp = opp;
        sp.empties = empties;
        sp.parity = parity;
        for (unsigned i = 0; i < count; ++i) {
            sp.cells[i] = moves[i].cell;
            sp.turned[i] = Set::fromWords(moves[i].turned);
        }
        sp.count = count;
        sp.alpha = alpha;
        sp.beta = beta;
        sp.best = best;
        sp.bestCell = bestCell;
        share(sp);
        alpha = sp.alpha;
        best = sp.best;
        bestCell = sp.bestCell;
    }

    // This thread searches the moves of `sp` with whichever threads join,
    // then waits for those, helping them meanwhile.
    void share(SplitPoint<N>& sp)
    {
        sp.parent = chain_;
        sp.workers = 1;
        shared_.splits.add(&sp);
        work(sp);
        // Waiting, this thread counts as idle: the threads still at work
        // under this point then split for it.
        shared_.splits.idle.fetch_add(1);
        for (;;) {
            {
                const std::lock_guard<SpinLock> guard(sp.lock);
                if (sp.workers == 0) break;
            }
            if (SplitPoint<N>* below = shared_.splits.join(&sp)) {
                shared_.splits.idle.fetch_sub(1);
                work(*below);
                shared_.splits.idle.fetch_add(1);
            } else {
                std::this_thread::yield();
            }
        }
        shared_.splits.idle.fetch_sub(1);
        shared_.splits.remove(&sp);
        // A thread that stopped left its move unsearched: the point's result
        // is not complete.
        if (sp.abandoned) aborted_ = true;
    }

    // Searches moves of `sp` until none is left, then leaves it.
    void work(SplitPoint<N>& sp)
    {
        SplitPoint<N>* const outer = chain_;
        chain_ = &sp;
        for (;;) {
            unsigned k = 0;
            int alpha = 0;
            {
                const std::lock_guard<SpinLock> guard(sp.lock);
                if (sp.next == sp.count || stopped()) break;
                k = sp.next++;
                if (sp.next == sp.count) shared_.splits.withdraw(sp);
                alpha = sp.alpha;
            }
            const unsigned cell = sp.cells[k];
            const Set nextOwn = sp.opp ^ sp.turned[k];
            const Set nextOpp = sp.own | sp.turned[k] | Set::single(cell);
            const unsigned nextParity = sp.parity ^ RegionsOf<N>.bit[cell];
            const unsigned empties = sp.empties - 1;
            int score = -search(nextOwn, nextOpp, -alpha - 1, -alpha, empties, nextParity);
            if (!stopped() && score > alpha && score < sp.beta) {
                // Another move may have raised alpha meanwhile: the wider
                // search starts from there.
                {
                    const std::lock_guard<SpinLock> guard(sp.lock);
                    alpha = std::max(alpha, sp.alpha);
                }
                score = -search(nextOwn, nextOpp, -sp.beta, -alpha, empties, nextParity);
            }
            if (stopped()) {
                if (aborted_) {
                    const std::lock_guard<SpinLock> guard(sp.lock);
                    sp.abandoned = true;
                }
                break;
            }
            const std::lock_guard<SpinLock> guard(sp.lock);
            if (score > sp.best) {
                sp.best = score;
                sp.bestCell = cell;
                if (score > sp.alpha) {
                    sp.alpha = score;
                    if (score >= sp.beta) sp.cutoff.store(true, std::memory_order_relaxed);
                }
            }
        }
        chain_ = outer;
        const std::lock_guard<SpinLock> guard(sp.lock);
        --sp.workers;
    }

    Shared<N>& shared_;
    unsigned thread_;
    // The innermost split point this thread works under, if any.
    SplitPoint<N>* chain_ = nullptr;
    std::uint64_t nodes_ = 0;
    std::uint64_t reported_ = 0;
    std::uint64_t nextPoll_ = 0;
    bool aborted_ = false;
    LastCells<N, R> last_;
};

} // namespace search::endgame
