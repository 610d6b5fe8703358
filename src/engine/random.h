// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

// The program's one pseudo-random generator. It is seeded once from a real
// entropy source; every new game mixes the clock into the running state
// instead of replacing it, so games started within one millisecond differ.
class Rng {
public:
    static Rng& Global();

    // Uniform in [0, 1).
    double Real();
    // Uniform in 0 ... n - 1; n must be at least 1.
    std::uint32_t Below(std::uint32_t n);

    // Mixes the time of day into the state; does nothing after Seed().
    void MixClock();
    // A fixed seed makes every following draw reproducible: the clock is no
    // longer mixed in.
    void Seed(std::uint64_t seed);
    // Back to an entropy seed with clock mixing, as at program start.
    void Reseed();
    // Seed() was called since the last Reseed(): whatever depends on the
    // draws must be repeatable too.
    bool Seeded() const { return fixed_; }

    // Test hooks: a clock in milliseconds since midnight, and replacements for
    // the two draws, held to the same ranges. An empty function restores the
    // real one.
    void SetClock(std::function<std::uint32_t()> clock);
    void Force(std::function<double()> real, std::function<std::uint32_t(std::uint32_t)> below);

private:
    Rng();
    std::uint64_t next();

    void seedState(std::uint64_t seed);

    // xoshiro256**: small, fast, and the same sequence on every platform.
    std::uint64_t state_[4];
    bool fixed_ = false;
    std::function<std::uint32_t()> clock_;
    std::function<double()> forcedReal_;
    std::function<std::uint32_t(std::uint32_t)> forcedBelow_;
};
