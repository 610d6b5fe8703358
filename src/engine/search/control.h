// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>

// Shared between a running search and whoever waits for it, which may be
// another thread: the waiter asks it to stop, the search tells how far it is.
struct SearchControl {
    // Set by the waiter; the search returns soon after, with any legal move.
    std::atomic<bool> stop{false};
    // How much of its node budget the search has used, 0 ... 1000.
    std::atomic<unsigned> permille{0};
    // The nodes searched, set by the search just before it returns, for
    // whoever waited for it.
    std::uint64_t nodes = 0;
    // Likewise the depth it reached, 0 when it searched to the end.
    unsigned depth = 0;
};

namespace search {
struct WeightTable;

// The search's heuristics that may be switched off, for the benchmark that
// weighs each.
struct TreeOptions {
    bool aspiration = true;
    bool killers = true;
    bool history = true;
    // Off: the first version's hand-weighted evaluation.
    bool fitted = true;
    // The deepest iteration (0: as deep as the budget allows).
    unsigned maxDepth = 0;
    // Multi-prob-cut: a node is cut when a shallow search, mapped by the
    // fitted line from its depth to the node's, passes the bound by this many
    // of the line's standard deviations; 0 is off.
    double probCut = 0;
    // The fitted evaluation's weights where not the generated ones: the fit
    // labels its positions by searches with the weights it is making.
    const WeightTable* weights = nullptr;

    // What measured best on a board of `size`: the same nodes search deeper
    // without aspiration windows on every size, and with killer moves only
    // on the larger boards. With multi-prob-cut the same budget won 59-11-30
    // on 8 x 8, 66-5-29 on 10 x 10 (both at 2 deviations) and 73-2-25 on
    // 12 x 12 (at 1.5) against the search without it.
    static TreeOptions forSize(unsigned size)
    {
        TreeOptions o;
        o.aspiration = false;
        o.killers = size != 8;
        o.probCut = size == 12 ? 1.5 : 2.0;
        return o;
    }
};

// The node budget of a level-5 move on a board of `size` unless told
// otherwise. A budget instead of a clock keeps a seeded series the same on
// every machine; these keep a move on one core of two within about a second,
// the slowest (a solve near the end) within two.
constexpr std::uint64_t defaultNodes(unsigned size)
{
    return size == 8 ? 3'000'000 : size == 10 ? 2'000'000 : 1'500'000;
}
} // namespace search
