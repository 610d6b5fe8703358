// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// tumbrik-selfplay --ffo: the exact solver on the positions of an endgame
// test file, each checked against the file's own scores.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/notation/cellname.h"
#include "engine/notation/obf.h"
#include "engine/search/solver.h"
#include "selfplay.h"

namespace {
// 2^23 buckets, 256 MiB: one thread fills no more than 2^20, but fifteen
// threads that share 2^20 searched the suite in 3.42 s on average and in
// 3.27 s with 2^23; one thread takes the same time with either.
constexpr unsigned FfoTableBits = 23;

// The files name their first position: fforum-20-39.obf begins with #20.
unsigned firstNumber(const std::string& file)
{
    // The pattern is tied to the end of the name, so a directory in front does no harm. For
    // fforum-20-39.obf the first group holds "20" and the count starts at 20; a file named
    // otherwise counts from 1.
    std::smatch m;
    static const std::regex numbered("fforum-([0-9]+)-[0-9]+\\.obf$");
    return std::regex_search(file, m, numbered) ? static_cast<unsigned>(std::stoul(m[1])) : 1;
}

// Zero counts as non-negative and prints as "+0"; a negative margin brings its own minus from
// to_string.
std::string signedMargin(int margin)
{
    return (margin >= 0 ? "+" : "") + std::to_string(margin);
}

std::string moveName(Move m, unsigned size)
{
    return m.isPass() ? "pass" : notation::cellName(m, size);
}

// Rounded down to a whole number: 1000 nodes in 0.3 s give 3333. A time of zero gives 0 instead of
// a division by zero.
double rate(double count, double seconds)
{
    return seconds > 0 ? std::floor(count / seconds) : 0;
}

// Reads the whole file or throws: one malformed line ends the run, with the file, the line and the
// reason in the message.
std::vector<notation::ObfPosition> readFile(const std::string& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<notation::ObfPosition> positions;
    std::string line;
    // n counts the skipped blank lines too, so that the number in an error message is the line's
    // place in the file.
    for (unsigned n = 1; std::getline(in, line); ++n) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            positions.push_back(notation::readObf(line));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(file + ":" + std::to_string(n) + ": " + e.what());
        }
    }
    return positions;
}

// On 8 x 8 with 20 and 24 stones this is 64 - 20 - 24 = 20.
unsigned emptiesOf(const Position& p)
{
    const unsigned size = p.size();
    return size * size - p.stoneCount(Player::First) - p.stoneCount(Player::Second);
}
} // namespace

// Returns 0 when every position matches its published score, else 1; a file without positions also
// returns 0. The file is parsed before the first solve, so a bad line cannot spoil a run halfway.
int runFfo(const std::string& file, unsigned threads)
{
    const std::vector<notation::ObfPosition> positions = readFile(file);

    // Built once for the whole file, so its construction is in no position's time.
    search::Solver solver(threads, FfoTableBits);
    unsigned number = firstNumber(file);
    unsigned wrong = 0;
    unsigned long long totalNodes = 0;
    double totalSeconds = 0;
    for (const notation::ObfPosition& p : positions) {
        const unsigned size = p.position.size();
        const unsigned empties = emptiesOf(p.position);
        SearchControl control;
        const auto begin = std::chrono::steady_clock::now();
        const search::Solution s = solver.solve(p.position, control);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const std::vector<Move> best = p.bestMoves();
        // The margin must equal that of the first move listed, and the move must be one of the
        // best, since several can share the top score. The test for an empty list has to come
        // first: front() needs an element. A position without published moves counts as wrong.
        const bool right = !p.moves.empty() && s.margin == p.moves.front().margin &&
                           std::find(best.begin(), best.end(), s.move) != best.end();
        std::string check = "ok";
        if (!right) {
            ++wrong;
            check = "WRONG published=" +
                    (p.moves.empty() ? std::string("none") : signedMargin(p.moves.front().margin));
            for (const Move m : best)
                check += " " + moveName(m, size);
        }
        std::printf("ffo n=%u empties=%u move=%s score=%s nodes=%llu seconds=%.3f "
                    "nodes_per_s=%.0f check=%s\n",
                    number++, empties, moveName(s.move, size).c_str(),
                    signedMargin(s.margin).c_str(), static_cast<unsigned long long>(s.nodes),
                    seconds, rate(static_cast<double>(s.nodes), seconds), check.c_str());
        // Shows each result as it comes, also when the output goes to a pipe or a file.
        std::fflush(stdout);
        totalNodes += s.nodes;
        totalSeconds += seconds;
    }
    // The overall rate is total nodes over total time, not the mean of the rates: 100 nodes in 1 s
    // and 900 in 3 s give 250 per second, not 200.
    std::printf("ffo total positions=%zu threads=%u right=%zu wrong=%u nodes=%llu seconds=%.3f "
                "nodes_per_s=%.0f\n",
                positions.size(), threads, positions.size() - wrong, wrong, totalNodes,
                totalSeconds, rate(static_cast<double>(totalNodes), totalSeconds));
    return wrong == 0 ? 0 : 1;
}

// Measures how long solve() takes to return once it is told to stop. The solutions are not
// compared with the file's scores, and the result is 0 whatever the times.
int runFfoStops(const std::string& file, unsigned threads, unsigned stopAfterMs)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<notation::ObfPosition> positions = readFile(file);
    search::Solver solver(threads, FfoTableBits);
    unsigned number = firstNumber(file);
    unsigned stopped = 0;
    double sumMs = 0, mostMs = 0;
    for (const notation::ObfPosition& p : positions) {
        // New for each position, as a stop flag left set would carry over to the next solve.
        SearchControl control;
        std::mutex lock;
        std::condition_variable returned;
        bool done = false;
        Clock::time_point stopAt;
        const Clock::time_point due = Clock::now() + std::chrono::milliseconds(stopAfterMs);
        std::thread stopper([&] {
            std::unique_lock<std::mutex> guard(lock);
            // Waits for the deadline or for `done`, whichever is first; the predicate also absorbs
            // spurious wake-ups. True means that the solve returned in time, and the flag stays
            // unset.
            if (returned.wait_until(guard, due, [&] { return done; })) return;
            // Taken before the flag is set, so that the measured time covers the whole reaction.
            stopAt = Clock::now();
            control.stop = true;
        });
        const search::Solution s = solver.solve(p.position, control);
        // Taken before the lock and the join, which would otherwise count as stopping time.
        const Clock::time_point end = Clock::now();
        {
            // Set under the lock, so that the stopper cannot test `done`, miss the notification
            // and sleep on to the deadline.
            const std::lock_guard<std::mutex> guard(lock);
            done = true;
        }
        returned.notify_one();
        // After the join stopAt can be read without the lock, and the locals the thread refers to
        // may go out of scope.
        stopper.join();
        if (control.stop) {
            const double ms = std::chrono::duration<double, std::milli>(end - stopAt).count();
            ++stopped;
            sumMs += ms;
            mostMs = std::max(mostMs, ms);
            std::printf("ffo_stop n=%u empties=%u stopped=yes stop_ms=%.3f\n", number++,
                        emptiesOf(p.position), ms);
        } else {
            std::printf("ffo_stop n=%u empties=%u stopped=no solved=%s\n", number++,
                        emptiesOf(p.position), s.complete ? "yes" : "no");
        }
        std::fflush(stdout);
    }
    // Mean and maximum cover the stopped solves only; with none stopped both print as 0.
    std::printf("ffo_stop total positions=%zu threads=%u stop_after_ms=%u stopped=%u mean_ms=%.3f "
                "max_ms=%.3f\n",
                positions.size(), threads, stopAfterMs, stopped, stopped ? sumMs / stopped : 0.0,
                mostMs);
    return 0;
}
