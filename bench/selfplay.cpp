// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// tumbrik-selfplay: computer-against-computer series exactly as the test mode
// plays them, and perft counts on the rules core from the start position.
#include "selfplay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/headlessview.h"
#include "engine/levels.h"
#include "engine/perft.h"
#include "engine/random.h"
#include "engine/search/search.h"
#include "engine/tgame.h"
#include "opponent.h"

namespace {
// A whole number in low ... high, or an error that names the option.
unsigned long long parseNumber(const std::string& option, const char* text, unsigned long long low,
                               unsigned long long high)
{
    // A legal value can equal the one strtoull returns on overflow, as --seed goes up to the
    // largest 64-bit number. Only errno tells the two apart, and strtoull never clears it, so it
    // is zeroed first.
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // strtoull takes "-1" as the largest value instead of refusing it.
    if (end == text || *end != '\0' || *text == '-' || errno == ERANGE || value < low ||
        value > high)
        throw std::invalid_argument("bad value for " + option + ": " + text);
    return value;
}

// Throws std::invalid_argument on the first argument it cannot take, and main turns that into exit
// status 2. An option given twice keeps its last value.
SelfplayOptions parseOptions(int argc, char** argv)
{
    SelfplayOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads the argument after the option and moves i onto it, so the loop does not take the
        // value for an option. Two calls in a row read two values: with --levels 3 5 at i = 1 they
        // read argv[2] and argv[3], and the loop goes on at 4.
        auto number = [&](unsigned long long low, unsigned long long high) {
            if (i + 1 >= argc) throw std::invalid_argument("missing value for " + arg);
            return parseNumber(arg, argv[++i], low, high);
        };
        // The cast loses nothing, since the upper bound is itself an unsigned.
        auto unsignedValue = [&](unsigned low, unsigned high) {
            return static_cast<unsigned>(number(low, high));
        };
        if (arg == "--games") {
            o.games = unsignedValue(1, 100000000);
        } else if (arg == "--size") {
            o.size = unsignedValue(8, 12);
            // The range alone would let 9 and 11 through.
            if (o.size != 8 && o.size != 10 && o.size != 12)
                throw std::invalid_argument("--size must be 8, 10 or 12");
        } else if (arg == "--levels") {
            o.levelA = unsignedValue(1, LevelCount);
            o.levelB = unsignedValue(1, LevelCount);
        } else if (arg == "--seed") {
            // 0 is a seed like any other: the optional tells it from no seed at all, so later
            // tests ask whether it is set and not for its value.
            o.seed = number(0, std::numeric_limits<std::uint64_t>::max());
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--show") {
            o.show = true;
        } else if (arg == "--stop-after") {
            o.stopAfterMs = unsignedValue(1, 3600000);
        } else if (arg == "--nodes") {
            o.nodes = number(1, std::numeric_limits<std::uint32_t>::max());
        } else if (arg == "--depth") {
            o.depth = unsignedValue(1, 60);
        } else if (arg == "--opponent-nodes") {
            o.engineNodes = number(1, std::numeric_limits<std::uint32_t>::max());
        } else if (arg == "--memory") {
            o.memory = true;
        } else if (arg == "--opponent") {
            if (i + 1 >= argc) throw std::invalid_argument("missing value for " + arg);
            parseOpponent(argv[++i], o);
        } else if (arg == "--perft") {
            o.perft = unsignedValue(0, 20);
        } else if (arg == "--ffo") {
            if (i + 1 >= argc) throw std::invalid_argument("missing value for " + arg);
            o.ffo = argv[++i];
        } else if (arg == "--threads") {
            o.threads = unsignedValue(1, search::Searcher::maxThreads());
        } else {
            throw std::invalid_argument("unknown argument: " + arg);
        }
    }
    // Options may come in any order, so those that depend on each other are compared only after
    // the whole line has been read.
    if ((o.opponent || !o.engine.empty()) && o.window)
        throw std::invalid_argument("--opponent plays without the window");
    if (o.engineNodes && o.engine.empty())
        throw std::invalid_argument("--opponent-nodes is for --opponent engine:PATH");
    // With --ffo the thread count goes to the solver and not to a series, so a seed does not limit
    // it there.
    if (o.seed && o.threads && *o.threads > 1 && !o.ffo)
        throw std::invalid_argument(
            "--threads with --seed: a seeded series searches on one thread");
    return o;
}

// The window's run is one press of its button: it has no moment after the
// first game at which to look.
void refuseCombinations(const SelfplayOptions& o)
{
    if (o.memory && o.window) throw std::invalid_argument("--memory cannot be used with --window");
}

// Times every search of the searching level and adds up its nodes.
class TimingView : public HeadlessView {
public:
    // Wraps the base class's search without changing its result. The control's nodes and depth are
    // read only after the work has returned, when they hold this search's figures.
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override
    {
        const auto begin = std::chrono::steady_clock::now();
        const bool done = HeadlessView::RunSearch(control, work);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++searches;
        seconds += s;
        longest = std::max(longest, s);
        nodes += control.nodes;
        // A search that reports depth 0 stays out of the mean depth, which it would pull down.
        // Depths 9, 11 and 0 give depths = 20 and deepened = 2, a mean of 10, while searches
        // counts all three.
        if (control.depth > 0) {
            depths += control.depth;
            deepenedNodes += control.nodes;
            ++deepened;
        }
        return done;
    }

    unsigned long long searches = 0;
    unsigned long long nodes = 0;
    // The depths of the searches that stopped short of the end.
    unsigned long long depths = 0;
    // The divisor of the mean depth; it can be smaller than searches, and 0 when no search
    // reported a depth.
    unsigned long long deepened = 0;
    unsigned long long deepenedNodes = 0;
    double seconds = 0;
    double longest = 0;
};

// The resident and the peak resident memory of this process in KiB, from
// /proc/self/status; 0 where the system has no such file.
std::pair<unsigned long, unsigned long> residentKiB()
{
    std::pair<unsigned long, unsigned long> kib{0, 0};
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return kib;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        // Both patterns are tried on each line: sscanf leaves its target alone when the text
        // before the number does not match, so a value once found stays.
        std::sscanf(line, "VmRSS: %lu", &kib.first);
        std::sscanf(line, "VmHWM: %lu", &kib.second);
    }
    std::fclose(f);
    return kib;
}

SelfplayResult engineSeries(const SelfplayOptions& o)
{
    // Declared before the game, so it is destroyed after it; its sums are read once the series is
    // over.
    TimingView view;
    // A quiet test run: nothing is drawn and the gauge is left alone.
    view.quiet = true;
    TGame game(view);
    game.Init();
    // Without --nodes or --threads the game keeps its own setting.
    if (o.nodes) game.setSearchNodes(*o.nodes);
    if (o.threads) game.setSearchThreads(*o.threads);
    game.setSearchDepth(o.depth);
    // The start-up menus but for the size: the person, whose side level A
    // plays, moves first.
    SeriesPlan plan;
    plan.tested = o.levelA;
    plan.compared = o.levelB;
    plan.settings = GameSettings{};
    plan.settings->boardSize = static_cast<std::uint16_t>(o.size);
    SelfplayResult r;
    const auto start = std::chrono::steady_clock::now();
    if (o.memory) {
        // The first game is played as a series of its own, so that memory taken once is already in
        // the first reading and growth over the remaining games shows in the second. --games 1000
        // plays 1 and then 999.
        plan.games = 1;
        // The cast assigns the tally part alone, as playSeries gives no time; seconds is filled in
        // below.
        static_cast<SeriesTally&>(r) = playSeries(game, plan);
        const auto first = residentKiB();
        // parseOptions lets no count below 1 through, so this cannot wrap around; with --games 1
        // it is 0.
        plan.games = o.games - 1;
        static_cast<SeriesTally&>(r) += playSeries(game, plan);
        const auto last = residentKiB();
        std::printf("memory games=%llu rss_kib_after_first=%lu rss_kib_after_last=%lu "
                    "peak_kib_after_first=%lu peak_kib_after_last=%lu\n",
                    r.games, first.first, last.first, first.second, last.second);
    } else {
        plan.games = o.games;
        static_cast<SeriesTally&>(r) = playSeries(game, plan);
    }
    // With --memory this time also covers the two readings and the printing of their line.
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A series without a single search prints no such line, and the mean below never divides by
    // zero.
    if (view.searches > 0) {
        const double rate = view.seconds > 0 ? static_cast<double>(view.nodes) / view.seconds : 0;
        std::printf("search moves=%llu mean_s=%.3f max_s=%.3f nodes=%llu seconds=%.3f "
                    "nodes_per_s=%.0f mean_depth=%.2f deepened_nodes=%llu\n",
                    view.searches, view.seconds / static_cast<double>(view.searches), view.longest,
                    view.nodes, view.seconds, std::floor(rate),
                    view.deepened > 0
                        ? static_cast<double>(view.depths) / static_cast<double>(view.deepened)
                        : 0.0,
                    view.deepenedNodes);
    }
    return r;
}

// On the rules core, from the start position that a new game of this size has.
void runPerft(const SelfplayOptions& o)
{
    const Position start = Position::start(o.size);
    // Each depth is counted afresh from the start position, so its time is its own and not a
    // running total. Starting at 1 makes --perft 0 print nothing.
    for (unsigned d = 1; d <= *o.perft; ++d) {
        const auto begin = std::chrono::steady_clock::now();
        const unsigned long long nodes = perft(start, d);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // A shallow count can end within one tick of the clock; the rate then reads 0 instead of
        // dividing by zero.
        const double rate = seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
        std::printf("perft d=%u nodes=%llu seconds=%.3f nodes_per_s=%.0f\n", d, nodes, seconds,
                    std::floor(rate));
    }
}
} // namespace

// Any size other than 8 and 10 gives the 12 x 12 item, so the caller must have checked it, as
// parseOptions does.
MenuItem sizeItem(unsigned size)
{
    return size == 8 ? MenuItem::N8x8 : size == 10 ? MenuItem::N10x10 : MenuItem::N12x12;
}

namespace {
// A whole number, and below one game a second three decimals, where a whole
// number would read 0.
std::string gamesPerSecond(double rate)
{
    char text[64];
    // Rounded down before printing, since printf would round to nearest: 0.9996 becomes 0.999 and
    // not 1.000, and 1999.7 becomes 1999. A rate below 0.001 still reads 0.000.
    if (rate < 1)
        std::snprintf(text, sizeof text, "%.3f", std::floor(rate * 1000) / 1000);
    else
        std::snprintf(text, sizeof text, "%.0f", std::floor(rate));
    return text;
}
} // namespace

std::string summaryLine(const SelfplayResult& r)
{
    char line[256];
    // A run of no measurable time gets the rate 0, printed as 0.000.
    const double rate = r.seconds > 0 ? static_cast<double>(r.games) / r.seconds : 0.0;
    // snprintf cuts an overlong line instead of writing past the buffer. The string from
    // gamesPerSecond lives until the end of this statement, so its c_str() holds for the call.
    std::snprintf(line, sizeof line,
                  "games=%llu wins1=%llu wins2=%llu draws=%llu moves=%llu seconds=%.3f "
                  "games_per_s=%s",
                  r.games, r.wins1, r.wins2, r.draws, r.moves, r.seconds,
                  gamesPerSecond(rate).c_str());
    return line;
}

int main(int argc, char** argv)
{
    // Bad options and errors thrown during a run both end here, with the message on stderr and
    // status 2.
    try {
        const SelfplayOptions o = parseOptions(argc, argv);
        refuseCombinations(o);
        // The generator is shared by the whole process, so it is seeded before any kind of run
        // begins.
        if (o.seed) Rng::Global().Seed(*o.seed);
        // The kinds of run are tried in a fixed order and the first one asked for is the only one:
        // perft, the endgame file, the opponent, the window, then the plain series. --perft 5 with
        // --ffo prints only the perft counts.
        if (o.perft) {
            runPerft(o);
            return 0;
        }
        if (o.ffo) {
            // hardware_concurrency may return 0 when the number of cores is unknown, hence the
            // lower bound of 1.
            const unsigned threads =
                o.threads.value_or(std::max(1u, std::thread::hardware_concurrency()));
            // Both solver runs return their own exit status, which is passed on; the other runs
            // end with 0 unless they throw.
            if (o.stopAfterMs > 0) return runFfoStops(*o.ffo, threads, o.stopAfterMs);
            return runFfo(*o.ffo, threads);
        }
        if (o.opponent || !o.engine.empty()) {
            std::printf("%s\n", summaryLine(playAgainstOpponent(o)).c_str());
            return 0;
        }
        if (o.window) {
            std::printf("%s\n", summaryLine(playSeriesInWindow(o, argc, argv)).c_str());
            return 0;
        }
        std::printf("%s\n", summaryLine(engineSeries(o)).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbrik-selfplay: %s\n", e.what());
        return 2;
    }
}
