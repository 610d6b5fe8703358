// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// tumbrik-fit: the weights of the searching level's evaluation, fitted to
// games. For every rule set and board size it plays seeded games, a few
// random moves and then the first version's search on a small budget, up to
// a number of empty cells that the exact solver finishes quickly; from there
// each position is solved. Every position is labelled by the exact final
// margin for its side to move: the solved ones by their own solve, the
// earlier ones by the solve their game reached. A least-squares fit per stage
// of the game (positions of the neighbouring stages counted at half weight)
// gives the weights, with a floor under mobility on the larger boards; one
// game in ten is kept out of the fit, and its positions' error is printed.
// The same seed gives the same file.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/evaluation.h"
#include "engine/search/search.h"
#include "engine/search/solver.h"

namespace {

using search::FeatureCount;
constexpr unsigned Stages = search::fitted::Stages;

struct Sample {
    int f[FeatureCount];
    float label;
    std::uint8_t stage;
};

struct Task {
    RuleSet rules;
    unsigned size;
    unsigned game;
};

struct Plan {
    unsigned games;      // per rule set on this size
    unsigned solveAt;    // empty cells from which every position is solved
    std::uint64_t nodes; // each searched move's budget
};

Plan planOf(unsigned size, double scale)
{
    const auto games = [scale](unsigned n) {
        return std::max(10u, static_cast<unsigned>(n * scale));
    };
    if (size == 8) return {games(1000), 16, 20'000};
    if (size == 10) return {games(500), 14, 15'000};
    return {games(300), 13, 10'000};
}

std::vector<Move> movesOf(const Position& p)
{
    std::vector<Move> moves;
    for (const Move m : p.legalMoves(p.toMove()))
        moves.push_back(m);
    return moves;
}

template <unsigned N> Sample sampleOf(const Position& position, int label)
{
    const SizedPosition<N> p = position.sized<N>();
    Sample s{};
    search::features(p, p.moves(), p.opponentMoves(), s.f);
    s.label = static_cast<float>(label);
    s.stage = static_cast<std::uint8_t>(search::stageOf<N>(N * N - p.emptyCells().count()));
    return s;
}

// One game's labelled positions; none when a solve ran out of nodes.
template <unsigned N>
std::vector<Sample> playGame(const Task& t, const Plan& plan, std::uint64_t seed)
{
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ULL + t.game * 1000 + N * 10 +
                        (t.rules == RuleSet::Tumbrik ? 0 : 1));
    search::Searcher searcher;
    // Every choice of the search spelt out, so that a change of the
    // program's own leaves the games as they are.
    search::TreeOptions options;
    options.aspiration = true;
    options.killers = true;
    options.history = true;
    options.fitted = false;
    searcher.setOptions(options);
    searcher.keepTable(true);
    search::Solver solver(1);
    const unsigned randomPlies = 2 + static_cast<unsigned>(rng() % (N + 2));
    Position pos = Position::start(N, t.rules);
    std::vector<Position> searched;
    unsigned plies = 0;
    while (!pos.isOver()) {
        std::vector<Move> moves = movesOf(pos);
        if (moves.empty()) {
            pos = pos.play(Move::pass());
            continue;
        }
        const unsigned empties =
            N * N - pos.stoneCount(Player::First) - pos.stoneCount(Player::Second);
        if (empties <= plan.solveAt) break;
        Move m = moves.front();
        if (plies < randomPlies) {
            m = moves[rng() % moves.size()];
        } else {
            searched.push_back(pos);
            std::shuffle(moves.begin(), moves.end(), rng);
            SearchControl control;
            m = searcher.bestMove(pos, moves, plan.nodes, control);
        }
        pos = pos.play(m);
        ++plies;
    }
    std::vector<Sample> samples;
    // The exact margin for the first player with best play from here.
    int first = 0;
    bool known = false;
    if (pos.isOver()) {
        first = pos.margin(Player::First);
        known = true;
    }
    while (!pos.isOver()) {
        if (movesOf(pos).empty()) {
            pos = pos.play(Move::pass());
            continue;
        }
        SearchControl control;
        const search::Solution s = solver.solve(pos, control, 2'000'000'000ULL);
        if (!s.complete) return {};
        samples.push_back(sampleOf<N>(pos, s.margin));
        if (!known) {
            first = pos.toMove() == Player::First ? s.margin : -s.margin;
            known = true;
        }
        pos = pos.play(s.move);
    }
    for (const Position& p : searched)
        samples.push_back(sampleOf<N>(p, p.toMove() == Player::First ? first : -first));
    return samples;
}

std::vector<Sample> play(const Task& t, const Plan& plan, std::uint64_t seed)
{
    if (t.size == 8) return playGame<8>(t, plan, seed);
    if (t.size == 10) return playGame<10>(t, plan, seed);
    return playGame<12>(t, plan, seed);
}

// Solves a x = b in place by Gaussian elimination with partial pivoting.
std::vector<double> solveLinear(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        if (std::fabs(a[c][c]) < 1e-12) continue;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double k = a[r][c] / a[c][c];
            for (std::size_t j = c; j < n; ++j)
                a[r][j] -= k * a[c][j];
            b[r] -= k * b[c];
        }
    }
    std::vector<double> x(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (std::fabs(a[i][i]) >= 1e-12) x[i] = b[i] / a[i][i];
    return x;
}

using StageWeights = std::vector<std::vector<int>>; // [stage][feature], in 1/Scale stones

// Weighted least squares per stage, a little ridge so that a feature that
// never varies in a stage gets no weight.
StageWeights fit(const std::vector<Sample>& train)
{
    StageWeights weights(Stages, std::vector<int>(FeatureCount, 0));
    for (unsigned stage = 0; stage < Stages; ++stage) {
        std::vector<std::vector<double>> a(FeatureCount, std::vector<double>(FeatureCount, 0));
        std::vector<double> b(FeatureCount, 0);
        double total = 0;
        for (const Sample& s : train) {
            const int distance = std::abs(static_cast<int>(s.stage) - static_cast<int>(stage));
            if (distance > 1) continue;
            const double w = distance == 0 ? 1.0 : 0.5;
            total += w;
            for (unsigned i = 0; i < FeatureCount; ++i) {
                b[i] += w * s.f[i] * s.label;
                for (unsigned j = 0; j < FeatureCount; ++j)
                    a[i][j] += w * s.f[i] * s.f[j];
            }
        }
        for (unsigned i = 0; i < FeatureCount; ++i)
            a[i][i] += 1e-3 * std::max(total, 1.0);
        const std::vector<double> x = solveLinear(a, b);
        for (unsigned i = 0; i < FeatureCount; ++i)
            weights[stage][i] = static_cast<int>(std::lround(x[i] * search::fitted::Scale));
    }
    return weights;
}

// Between two players who both keep their moves open, the outcome says next
// to nothing of what mobility is worth before the last sixth of a long game,
// yet a player that ignores it is squeezed into giving corners away. On the
// larger boards under the program's rule mobility and potential mobility
// weigh at least a stone and a quarter of a stone there: against a plain
// alpha-beta search of depth 8 that won 96 of 100 games on 12 x 12 instead
// of 51, and 99 on 10 x 10 instead of 96; on 8 x 8 it won 96 instead of 100.
void floorMobility(StageWeights& w, RuleSet rules, unsigned size)
{
    if (rules != RuleSet::Tumbrik || size == 8) return;
    constexpr int Stone = search::fitted::Scale;
    for (unsigned stage = 0; stage < Stages * 5 / 6; ++stage) {
        w[stage][search::Mobility] = std::max(w[stage][search::Mobility], Stone);
        w[stage][search::Potential] = std::max(w[stage][search::Potential], Stone / 4);
    }
}

// The root-mean-square error in stones of the weights on `samples`, and of
// predicting a margin of 0.
std::pair<double, double> errorOf(const StageWeights& w, const std::vector<Sample>& samples)
{
    double sum = 0, zero = 0;
    for (const Sample& s : samples) {
        double predicted = 0;
        for (unsigned i = 0; i < FeatureCount; ++i)
            predicted += w[s.stage][i] * s.f[i];
        predicted /= search::fitted::Scale;
        sum += (predicted - s.label) * (predicted - s.label);
        zero += double(s.label) * s.label;
    }
    const double n = std::max<double>(1, static_cast<double>(samples.size()));
    return {std::sqrt(sum / n), std::sqrt(zero / n)};
}

unsigned long long argument(int& i, int argc, char** argv)
{
    if (i + 1 >= argc) throw std::invalid_argument(std::string("missing value for ") + argv[i]);
    const char* text = argv[++i];
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (end == text || *end || *text == '-' || errno == ERANGE)
        throw std::invalid_argument(std::string("bad value: ") + text);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        std::string out;
        std::uint64_t seed = 2026;
        unsigned threads = 6;
        double scale = 1.0;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--out") {
                if (i + 1 >= argc) throw std::invalid_argument("missing value for --out");
                out = argv[++i];
            } else if (arg == "--seed") {
                seed = argument(i, argc, argv);
            } else if (arg == "--threads") {
                threads = static_cast<unsigned>(argument(i, argc, argv));
                if (threads < 1 || threads > search::Searcher::maxThreads())
                    throw std::invalid_argument("--threads must be 1 to " +
                                                std::to_string(search::Searcher::maxThreads()));
            } else if (arg == "--percent") {
                const auto percent = argument(i, argc, argv);
                if (percent < 1 || percent > 1000)
                    throw std::invalid_argument("--percent must be 1 to 1000");
                scale = static_cast<double>(percent) / 100.0;
            } else {
                throw std::invalid_argument("unknown argument: " + arg);
            }
        }
        const RuleSet ruleSets[2] = {RuleSet::Tumbrik, RuleSet::Tournament};
        const unsigned sizes[3] = {8, 10, 12};
        std::vector<Task> tasks;
        for (const RuleSet rules : ruleSets)
            for (const unsigned size : sizes)
                for (unsigned g = 0; g < planOf(size, scale).games; ++g)
                    tasks.push_back(Task{rules, size, g});
        // The slow boards first, so that the threads end together.
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const Task& a, const Task& b) { return a.size > b.size; });
        std::vector<std::vector<Sample>> results(tasks.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t k; (k = next.fetch_add(1)) < tasks.size();)
                    results[k] = play(tasks[k], planOf(tasks[k].size, scale), seed);
            });
        for (std::thread& t : pool)
            t.join();

        std::string file = "// SPDX-FileCopyrightText: 2026 The Tumbrik authors\n"
                           "// SPDX-License-Identifier: GPL-3.0-or-later\n\n"
                           "// Generated by `make weights` (tumbrik-fit --seed " +
                           std::to_string(seed) +
                           "); not to be edited.\n"
                           "#pragma once\n\n"
                           "namespace search::fitted {\n"
                           "constexpr unsigned Stages = " +
                           std::to_string(Stages) +
                           ";\n"
                           "// The weights' unit: this many make a stone of final margin.\n"
                           "constexpr int Scale = " +
                           std::to_string(search::fitted::Scale) +
                           ";\n"
                           "// [rule set: the program's, tournament][board: 8, 10, 12][stage]"
                           "[feature]\n"
                           "inline constexpr int Weights[2][3][Stages][" +
                           std::to_string(FeatureCount) + "] = {\n";
        for (const RuleSet rules : ruleSets) {
            file += "    {\n";
            for (const unsigned size : sizes) {
                std::vector<Sample> train, held;
                unsigned games = 0, dropped = 0;
                for (std::size_t k = 0; k < tasks.size(); ++k) {
                    if (tasks[k].rules != rules || tasks[k].size != size) continue;
                    ++games;
                    if (results[k].empty()) ++dropped;
                    std::vector<Sample>& into = tasks[k].game % 10 == 0 ? held : train;
                    into.insert(into.end(), results[k].begin(), results[k].end());
                }
                StageWeights w = fit(train);
                floorMobility(w, rules, size);
                const auto trainError = errorOf(w, train);
                const auto heldError = errorOf(w, held);
                std::printf("fit rules=%s size=%u games=%u dropped=%u train=%zu held_out=%zu "
                            "train_rmse=%.2f held_out_rmse=%.2f held_out_rmse_of_zero=%.2f\n",
                            rules == RuleSet::Tumbrik ? "tumbrik" : "tournament", size, games,
                            dropped, train.size(), held.size(), trainError.first, heldError.first,
                            heldError.second);
                file += "        {\n";
                for (unsigned stage = 0; stage < Stages; ++stage) {
                    file += "            {";
                    for (unsigned i = 0; i < FeatureCount; ++i)
                        file += (i ? ", " : "") + std::to_string(w[stage][i]);
                    file += "},\n";
                }
                file += "        },\n";
            }
            file += "    },\n";
        }
        file += "};\n} // namespace search::fitted\n";
        if (!out.empty()) {
            std::FILE* f = std::fopen(out.c_str(), "w");
            if (!f || std::fputs(file.c_str(), f) < 0 || std::fclose(f) != 0)
                throw std::runtime_error("cannot write " + out);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbrik-fit: %s\n", e.what());
        return 2;
    }
}
