// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/position/cellset.h"

// The solver on several threads: once the first move of a node has been
// searched and some thread is idle, the node's other moves are handed out to
// whichever threads come for them (young brothers wait for the eldest).
namespace search::endgame {

// Held for a few instructions only: a thread that finds it taken spins
// instead of sleeping, as waking a sleeper would cost more than the wait.
// Past a while it yields, in case the holder lost its core to another.
class SpinLock {
public:
    void lock()
    {
        while (taken_.exchange(true, std::memory_order_acquire))
            for (unsigned spins = 0; taken_.load(std::memory_order_relaxed); ++spins) {
                if (spins < 256)
                    relax();
                else
                    std::this_thread::yield();
            }
    }
    void unlock() { taken_.store(false, std::memory_order_release); }

private:
    static void relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> taken_{false};
};

// A node whose remaining moves threads search side by side. It lives on the
// stack of the thread that met it, which waits for the others before it
// returns.
template <unsigned N> struct SplitPoint {
    using Set = CellSet<N>;

    // The split point that the owner itself worked under: a cut there makes
    // this one moot.
    const SplitPoint* parent = nullptr;
    Set own, opp;
    unsigned empties = 0;
    unsigned parity = 0;
    unsigned cells[N * N];
    Set turned[N * N];
    unsigned count = 0;

    SpinLock lock;
    // Guarded by lock: the next move to hand out, the threads inside, and the
    // window and best move so far, alpha rising as moves come back.
    unsigned next = 0;
    unsigned workers = 0;
    int alpha = 0;
    int beta = 0;
    int best = 0;
    unsigned bestCell = 0;
    // Guarded by lock: every move handed out, or the point left, and so no
    // longer counted among those on offer.
    bool withdrawn = false;
    // Guarded by lock: a thread stopped before its move was searched.
    bool abandoned = false;
    std::atomic<bool> cutoff{false};

    bool cut() const
    {
        for (const SplitPoint* p = this; p; p = p->parent)
            if (p->cutoff.load(std::memory_order_relaxed)) return true;
        return false;
    }
    bool below(const SplitPoint* ancestor) const
    {
        for (const SplitPoint* p = parent; p; p = p->parent)
            if (p == ancestor) return true;
        return false;
    }
};

// The split points that may still have moves to hand out.
template <unsigned N> class Splits {
public:
    void add(SplitPoint<N>* sp)
    {
        const std::lock_guard<SpinLock> guard(lock_);
        points_.push_back(sp);
        offered_.fetch_add(1, std::memory_order_relaxed);
    }
    void remove(SplitPoint<N>* sp)
    {
        const std::lock_guard<SpinLock> guard(lock_);
        points_.erase(std::find(points_.begin(), points_.end(), sp));
        const std::lock_guard<SpinLock> spGuard(sp->lock);
        withdraw(*sp);
    }
    // Called under sp.lock once its last move is handed out.
    void withdraw(SplitPoint<N>& sp)
    {
        if (sp.withdrawn) return;
        sp.withdrawn = true;
        offered_.fetch_sub(1, std::memory_order_relaxed);
    }
    // The split point with a move left nearest the root, one below `under`
    // when that is given, with the caller counted among its workers; nullptr
    // when there is none.
    SplitPoint<N>* join(const SplitPoint<N>* under)
    {
        // Idle threads ask all the time: without a point on offer they leave
        // the lock to the threads that add and remove points.
        if (offered_.load(std::memory_order_relaxed) == 0) return nullptr;
        const std::lock_guard<SpinLock> guard(lock_);
        SplitPoint<N>* found = nullptr;
        for (SplitPoint<N>* sp : points_) {
            if ((found && sp->empties <= found->empties) || (under && !sp->below(under))) continue;
            const std::lock_guard<SpinLock> spGuard(sp->lock);
            if (sp->next < sp->count && !sp->cut()) found = sp;
        }
        if (found) {
            const std::lock_guard<SpinLock> spGuard(found->lock);
            if (found->next == found->count || found->cut()) return nullptr;
            ++found->workers;
        }
        return found;
    }

    // Threads waiting for work: a node splits only when there is one.
    std::atomic<unsigned> idle{0};

private:
    SpinLock lock_;
    std::vector<SplitPoint<N>*> points_;
    // The points of points_ whose moves are not all handed out.
    std::atomic<unsigned> offered_{0};
};

} // namespace search::endgame
