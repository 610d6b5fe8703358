// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/gameview.h"
#include "engine/series.h"

struct SelfplayOptions {
    unsigned games = 1000;
    unsigned size = 8;
    unsigned levelA = 1; // player 1
    unsigned levelB = 1; // player 2
    std::optional<std::uint64_t> seed;
    bool window = false;
    // --window only: "Zobrazit průběh" checked.
    bool show = false;
    // With --window a press of "Přerušit" this many milliseconds after the
    // run began, with --ffo a stop of each solve (0: none).
    unsigned stopAfterMs = 0;
    // Perft to this depth instead of a series (0: print nothing).
    std::optional<unsigned> perft;
    // The node budget of each level-5 move.
    std::optional<std::uint64_t> nodes;
    // The deepest iteration of each level-5 move (0: as its budget allows).
    unsigned depth = 0;
    // Resident memory after the first game and after the last.
    bool memory = false;
    // Level 5 against the alpha-beta player of this depth instead of a
    // series of levels (0: none), or against the tumbrik-engine at this path.
    unsigned opponent = 0;
    std::string engine;
    // That engine's node budget (unset: its own).
    std::optional<std::uint64_t> engineNodes;
    // The exact solver on every position of this endgame test file instead
    // of a series.
    std::optional<std::string> ffo;
    // The threads of the solver (default: every core) or of level 5's
    // searches (default: one), 1 up to the machine's.
    std::optional<unsigned> threads;
};

struct SelfplayResult : SeriesTally {
    double seconds = 0;
};

// The closing line that every run prints last.
std::string summaryLine(const SelfplayResult& result);

// The main window's menu item for a board of 8, 10 or 12 cells.
MenuItem sizeItem(unsigned size);

// The same series through the real test window on the offscreen platform
// (selfplay_window.cpp).
SelfplayResult playSeriesInWindow(const SelfplayOptions& options, int& argc, char** argv);

// Solves every position of the endgame test file and prints a line for each,
// then the totals (ffo.cpp). Returns 0 when every score and move is right.
int runFfo(const std::string& file, unsigned threads);
// Starts the solve of each position and stops it after `stopAfterMs`: a line
// for each with the time from the stop to the return of the solve, its
// threads joined, then the mean and the worst.
int runFfoStops(const std::string& file, unsigned threads, unsigned stopAfterMs);
