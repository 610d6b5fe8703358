#include "random.h"

#include <chrono>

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
    std::seed_seq seq{device(),
                      device(),
                      device(),
                      device(),
                      static_cast<std::uint32_t>(now),
                      static_cast<std::uint32_t>(now >> 32)};
    engine_.seed(seq);
    fixed_ = false;
}

void Rng::Seed(std::uint64_t seed)
{
    engine_.seed(seed);
    fixed_ = true;
}

void Rng::MixClock()
{
    if (fixed_)
        return;
    const std::uint32_t ms = clock_ ? clock_() : timeOfDayMs();
    // Re-seed from the running state and the clock together: the state alone
    // keeps consecutive games apart, the clock adds what the state lacks.
    engine_.seed(splitmix(engine_() ^ splitmix(ms)));
}

std::uint64_t Rng::next()
{
    return engine_();
}

double Rng::Real()
{
    if (forcedReal_)
        return forcedReal_();
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::uint32_t Rng::Below(std::uint32_t n)
{
    if (forcedBelow_)
        return forcedBelow_(n);
    if (n == 0)
        return 0;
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

void Rng::Force(std::function<double()> real, std::function<std::uint32_t(std::uint32_t)> below)
{
    forcedReal_ = std::move(real);
    forcedBelow_ = std::move(below);
}
