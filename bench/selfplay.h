#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SelfplayOptions {
    unsigned games = 1000;
    unsigned size = 8;
    unsigned levelA = 1; // player 1
    unsigned levelB = 1; // player 2
    std::optional<std::uint64_t> seed;
    bool window = false;
    unsigned perft = 0;
};

struct SelfplayResult {
    unsigned long long games = 0;
    unsigned long long wins1 = 0;
    unsigned long long wins2 = 0;
    unsigned long long draws = 0;
    unsigned long long moves = 0;
    double seconds = 0;
};

// The closing line that every run prints last.
std::string summaryLine(const SelfplayResult& result);
