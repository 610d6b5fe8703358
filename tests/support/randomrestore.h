// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/random.h"

// Gives the program's generator back its real draws, clock and entropy seed
// when a test that forced or seeded it ends, also by a failed assertion.
struct RandomRestore {
    RandomRestore() = default;
    RandomRestore(const RandomRestore&) = delete;
    RandomRestore& operator=(const RandomRestore&) = delete;
    ~RandomRestore()
    {
        Rng::Global().Force(nullptr, nullptr);
        Rng::Global().SetClock(nullptr);
        Rng::Global().Reseed();
    }
};
