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
};

namespace search {
// The node budget of a level-5 move unless told otherwise. A budget instead of
// a clock keeps a seeded series the same on every machine.
constexpr std::uint64_t DefaultNodes = 500'000;
} // namespace search
