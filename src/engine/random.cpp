// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace {
std::uint32_t timeOfDayMs()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms % 86400000);
}

std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}
} // namespace

Rng& Rng::Global()
{
    static Rng rng;
    return rng;
}

Rng::Rng()
{
    Reseed();
}

void Rng::Reseed()
{
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t entropy = (std::uint64_t{device()} << 32) ^ device();
    seedState(entropy ^ splitmix(now));
    fixed_ = false;
}

void Rng::seedState(std::uint64_t seed)
{
    for (std::uint64_t& word : state_) {
        seed = splitmix(seed);
        word = seed;
    }
}

void Rng::Seed(std::uint64_t seed)
{
    seedState(seed);
    fixed_ = true;
}

void Rng::MixClock()
{
    if (fixed_) return;
    const std::uint32_t ms = clock_ ? clock_() : timeOfDayMs();
    // Mixed into the running state, not replacing it: games started within the
    // same millisecond still differ.
    state_[0] ^= splitmix(ms);
    next();
}

std::uint64_t Rng::next()
{
    auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Rng::Real()
{
    if (forcedReal_) return forcedReal_();
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::uint32_t Rng::Below(std::uint32_t n)
{
    if (forcedBelow_) return forcedBelow_(n);
    if (n == 0) return 0;
    // Lemire's multiply-and-reject: exact and the same on every standard library.
    std::uint64_t m = (next() >> 32) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
        while (low < threshold) {
            m = (next() >> 32) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

void Rng::SetClock(std::function<std::uint32_t()> clock)
{
    clock_ = std::move(clock);
}

// A forced draw outside the promised range would pick a cell that was never a
// candidate; it stops the move instead. The check wraps the forced function,
// so the real draws pay nothing for it.
void Rng::Force(std::function<double()> real, std::function<std::uint32_t(std::uint32_t)> below)
{
    forcedReal_ = nullptr;
    forcedBelow_ = nullptr;
    if (real) {
        forcedReal_ = [real = std::move(real)] {
            const double r = real();
            if (!(r >= 0.0 && r < 1.0))
                throw std::out_of_range("Forced random real outside [0, 1)");
            return r;
        };
    }
    if (below) {
        forcedBelow_ = [below = std::move(below)](std::uint32_t n) {
            const std::uint32_t i = below(n);
            if (i >= n) throw std::out_of_range("Forced random draw outside its range");
            return i;
        };
    }
}
