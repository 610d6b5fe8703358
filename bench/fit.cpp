// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// tumbrik-fit: the weights of the searching level's evaluation, fitted to
// games. For every rule set and board size it plays seeded games, a few
// random moves and then the first version's search on a small budget, up to
// a number of empty cells that the exact solver finishes quickly; from there
// each position is solved. The solved positions are labelled by their exact
// final margin, the earlier ones first by the solve their game reached. A
// least-squares fit per stage of the game (positions of the neighbouring
// stages counted at half weight) gives the weights, with a floor under
// mobility on the larger boards. Each round after that labels the searched
// positions anew by a deeper search (four times the game's budget) with the
// weights of the round before, and fits again: the outcome of a game of
// small searches says little of a position far from its end. One game in ten
// is kept out of the fit, and its positions' error is printed every round.
// With --probcut it writes instead the statistics of the search's
// multi-prob-cut, from the program's own searches of every depth on
// positions of the same games. The same seed gives the same file.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/evaluation.h"
#include "engine/search/search.h"
#include "engine/search/solver.h"
#include "engine/search/table.h"
#include "engine/search/tree.h"

namespace {

using search::FeatureCount;
constexpr unsigned Stages = search::fitted::Stages;

struct Sample {
    int f[FeatureCount];
    float label;
    std::uint8_t stage;
};

// One game's labelled positions, and the searched ones among them with their
// index, which the later rounds label anew.
struct GameSamples {
    std::vector<Sample> samples;
    std::vector<std::pair<std::size_t, Position>> searched;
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

// A seeded game up to the cells that the solve takes over, at `pos`; the
// positions whose moves the search chose.
template <unsigned N>
std::vector<Position> playOpening(const Task& t, const Plan& plan, std::uint64_t seed,
                                  Position& pos)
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
    const unsigned randomPlies = 2 + static_cast<unsigned>(rng() % (N + 2));
    pos = Position::start(N, t.rules);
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
    return searched;
}

// One game's labelled positions; none when a solve ran out of nodes.
template <unsigned N> GameSamples playGame(const Task& t, const Plan& plan, std::uint64_t seed)
{
    Position pos = Position::start(N, t.rules);
    const std::vector<Position> searched = playOpening<N>(t, plan, seed, pos);
    search::Solver solver(1);
    GameSamples game;
    std::vector<Sample>& samples = game.samples;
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
    for (const Position& p : searched) {
        game.searched.emplace_back(samples.size(), p);
        samples.push_back(sampleOf<N>(p, p.toMove() == Player::First ? first : -first));
    }
    return game;
}

GameSamples play(const Task& t, const Plan& plan, std::uint64_t seed)
{
    if (t.size == 8) return playGame<8>(t, plan, seed);
    if (t.size == 10) return playGame<10>(t, plan, seed);
    return playGame<12>(t, plan, seed);
}

// Runs work(k) for every k below `count` on `threads` threads, each taking
// the next k as it comes free.
template <typename Work> void inParallel(unsigned threads, std::size_t count, const Work& work)
{
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t k; (k = next.fetch_add(1)) < count;)
                work(k);
        });
    for (std::thread& t : pool)
        t.join();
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

// The margin a search found for the side to move, in stones: exact where it
// solved or proved the end, else its evaluation's; nothing where it reached
// the end for the outcome only (1, 0 or -1), which says no margin.
std::optional<double> marginOf(const search::SearchStats& s)
{
    if (s.solved) return s.margin;
    if (s.score >= search::WinScore) return s.score - search::WinScore;
    if (s.score <= -search::WinScore) return s.score + search::WinScore;
    if (s.exact) return std::nullopt;
    return s.score / 16.0;
}

// Labels a game's searched positions by searches of `factor` times the
// game's budget with `weights`, each in a table that forgets the searches
// before, so that no label depends on which thread searched what. A position
// whose search tells only the outcome keeps its label of the round before.
void relabel(GameSamples& game, const Plan& plan, unsigned factor,
             const search::WeightTable& weights, unsigned size)
{
    thread_local search::Searcher searcher;
    search::TreeOptions options = search::TreeOptions::forSize(size);
    // Its statistics belong to the generated weights.
    options.probCut = 0;
    options.weights = &weights;
    searcher.setOptions(options);
    for (auto& [index, position] : game.searched) {
        searcher.newGame();
        SearchControl control;
        searcher.bestMove(position, movesOf(position), plan.nodes * factor, control);
        if (const std::optional<double> margin = marginOf(searcher.lastSearch()))
            game.samples[index].label = static_cast<float>(*margin);
    }
}

// A position of a fit's game with the values of the program's own search of
// every depth from 0 (the evaluation) to `deepest`.
struct Values {
    unsigned stage;
    unsigned deepest;
    int value[search::fitted::ProbCutDepths];
};

// Every few searched positions of a game, each from a clean table.
template <unsigned N>
std::vector<Values> probCutValues(const Task& t, const Plan& plan, std::uint64_t seed,
                                  unsigned deepest)
{
    constexpr unsigned Every = 4;
    Position end = Position::start(N, t.rules);
    const std::vector<Position> searched = playOpening<N>(t, plan, seed, end);
    search::TranspositionTable table(18);
    std::vector<Values> out;
    for (std::size_t k = t.game % Every; k < searched.size(); k += Every) {
        const SizedPosition<N> p = searched[k].sized<N>();
        const unsigned empties = p.emptyCells().count();
        if (empties <= search::SolveEmpties + 3) continue;
        Values v{};
        v.stage = search::probCutStage<N>(empties);
        v.deepest = std::min(deepest, empties - search::SolveEmpties - 1);
        v.value[0] = search::evaluate(p, p.moves(), p.opponentMoves());
        std::vector<unsigned> cells;
        for (const unsigned c : p.moves())
            cells.push_back(c);
        for (unsigned d = 1; d <= v.deepest; ++d) {
            table.newGame();
            SearchControl control;
            search::TreeOptions options = search::TreeOptions::forSize(N);
            options.probCut = 0;
            options.maxDepth = d;
            search::Tree<N> tree(table, control, UINT64_MAX / 4, options);
            tree.bestMove(p, cells);
            v.value[d] = tree.score();
        }
        out.push_back(v);
    }
    return out;
}

std::vector<Values> probCutValuesOf(const Task& t, const Plan& plan, std::uint64_t seed,
                                    unsigned deepest)
{
    if (t.size == 8) return probCutValues<8>(t, plan, seed, deepest);
    if (t.size == 10) return probCutValues<10>(t, plan, seed, deepest);
    return probCutValues<12>(t, plan, seed, deepest);
}

// The least-squares line from the values of one depth to another's, with
// the standard deviation of what it leaves; too few positions give none.
search::fitted::ProbCutLine lineOf(const std::vector<const Values*>& values, int shallow,
                                   unsigned depth, std::size_t& count)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    double n = 0;
    for (const Values* v : values) {
        if (v->deepest < depth) continue;
        const double x = v->value[shallow], y = v->value[depth];
        if (std::fabs(x) >= search::WinScore / 2 || std::fabs(y) >= search::WinScore / 2) continue;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
    }
    count = static_cast<std::size_t>(n);
    if (n < 30) return {-1, 0, 0, 0};
    const double vx = sxx - sx * sx / n, cxy = sxy - sx * sy / n, vy = syy - sy * sy / n;
    if (vx <= 0) return {-1, 0, 0, 0};
    const double slope = cxy / vx;
    const double intercept = (sy - slope * sx) / n;
    const double residual = std::max(0.0, vy - slope * cxy);
    return {shallow, slope, intercept, std::sqrt(residual / (n - 2))};
}

// The opening of a generated header, up to its namespace: the target that
// makes it and the fit's arguments.
std::string generatedHeader(const std::string& target, const std::string& arguments)
{
    return "// SPDX-FileCopyrightText: 2026 The Tumbrik authors\n"
           "// SPDX-License-Identifier: GPL-3.0-or-later\n\n"
           "// Generated by `" +
           target + "` (tumbrik-fit " + arguments +
           "); not to be edited.\n"
           "#pragma once\n\n"
           "namespace search::fitted {\n";
}

std::string number(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", x);
    return text;
}

// The statistics of multi-prob-cut under the program's rule: on positions of
// the fit's games, per board size, stage and depth, the line from the
// shallow search's value to the node's.
std::string probCut(std::uint64_t seed, unsigned threads, double scale)
{
    constexpr unsigned Depths = search::fitted::ProbCutDepths;
    constexpr unsigned CutStages = search::fitted::ProbCutStages;
    const unsigned sizes[3] = {8, 10, 12};
    const auto gamesOf = [scale](unsigned size) {
        return std::max(4u, static_cast<unsigned>((size == 8 ? 60 : size == 10 ? 40 : 30) * scale));
    };
    const auto deepestOf = [](unsigned size) { return size == 8 ? 12u : size == 10 ? 10u : 9u; };
    std::vector<Task> tasks;
    for (const unsigned size : sizes)
        for (unsigned g = 0; g < gamesOf(size); ++g)
            tasks.push_back(Task{RuleSet::Tumbrik, size, g});
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const Task& a, const Task& b) { return a.size > b.size; });
    std::vector<std::vector<Values>> results(tasks.size());
    inParallel(threads, tasks.size(), [&](std::size_t k) {
        results[k] =
            probCutValuesOf(tasks[k], planOf(tasks[k].size, 1.0), seed, deepestOf(tasks[k].size));
    });

    std::string file =
        generatedHeader("make probcut", "--probcut --seed " + std::to_string(seed)) +
        "// A search of a node's depth against one of `shallow` plies from the same\n"
        "// node: deep = slope * shallow + intercept, give or take sigma, in the\n"
        "// evaluation's units; shallow -1 where too few positions tell.\n"
        "struct ProbCutLine {\n"
        "    int shallow;\n"
        "    double slope;\n"
        "    double intercept;\n"
        "    double sigma;\n"
        "};\n"
        "constexpr unsigned ProbCutStages = " +
        std::to_string(CutStages) +
        ";\n"
        "constexpr unsigned ProbCutDepths = " +
        std::to_string(Depths) +
        ";\n"
        "// Under the program's rule: [board: 8, 10, 12][stage][depth]\n"
        "inline constexpr ProbCutLine ProbCut[3][ProbCutStages][ProbCutDepths] = {\n";
    for (const unsigned size : sizes) {
        file += "    {\n";
        for (unsigned stage = 0; stage < CutStages; ++stage) {
            std::vector<const Values*> values;
            for (std::size_t k = 0; k < tasks.size(); ++k)
                if (tasks[k].size == size)
                    for (const Values& v : results[k])
                        if (v.stage == stage) values.push_back(&v);
            file += "        {\n";
            for (unsigned depth = 0; depth < Depths; ++depth) {
                search::fitted::ProbCutLine line{-1, 0, 0, 0};
                std::size_t count = 0;
                if (depth >= 2)
                    line = lineOf(values, search::probCutShallow(static_cast<int>(depth)), depth,
                                  count);
                if (line.shallow >= 0)
                    std::printf("probcut size=%u stage=%u depth=%u shallow=%d positions=%zu "
                                "slope=%.3f intercept=%.1f sigma=%.1f\n",
                                size, stage, depth, line.shallow, count, line.slope, line.intercept,
                                line.sigma);
                file += "            {" + std::to_string(line.shallow) + ", " + number(line.slope) +
                        ", " + number(line.intercept) + ", " + number(line.sigma) + "},\n";
            }
            file += "        },\n";
        }
        file += "    },\n";
    }
    file += "};\n} // namespace search::fitted\n";
    return file;
}

void writeFile(const std::string& out, const std::string& file)
{
    if (out.empty()) return;
    std::FILE* f = std::fopen(out.c_str(), "w");
    if (!f || std::fputs(file.c_str(), f) < 0 || std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + out);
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
        bool probCutOnly = false;
        unsigned rounds = 1;
        unsigned labelFactor = 4;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--probcut") {
                probCutOnly = true;
            } else if (arg == "--out") {
                if (i + 1 >= argc) throw std::invalid_argument("missing value for --out");
                out = argv[++i];
            } else if (arg == "--seed") {
                seed = argument(i, argc, argv);
            } else if (arg == "--threads") {
                threads = static_cast<unsigned>(argument(i, argc, argv));
                if (threads < 1 || threads > search::Searcher::maxThreads())
                    throw std::invalid_argument("--threads must be 1 to " +
                                                std::to_string(search::Searcher::maxThreads()));
            } else if (arg == "--rounds") {
                rounds = static_cast<unsigned>(argument(i, argc, argv));
                if (rounds > 5) throw std::invalid_argument("--rounds must be 0 to 5");
            } else if (arg == "--label-nodes") {
                labelFactor = static_cast<unsigned>(argument(i, argc, argv));
                if (labelFactor < 1 || labelFactor > 100)
                    throw std::invalid_argument("--label-nodes must be 1 to 100");
            } else if (arg == "--percent") {
                const auto percent = argument(i, argc, argv);
                if (percent < 1 || percent > 1000)
                    throw std::invalid_argument("--percent must be 1 to 1000");
                scale = static_cast<double>(percent) / 100.0;
            } else {
                throw std::invalid_argument("unknown argument: " + arg);
            }
        }
        if (probCutOnly) {
            writeFile(out, probCut(seed, threads, scale));
            return 0;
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
        std::vector<GameSamples> results(tasks.size());
        inParallel(threads, tasks.size(), [&](std::size_t k) {
            results[k] = play(tasks[k], planOf(tasks[k].size, scale), seed);
        });
        // Round 0 fits the games' outcomes; each round after it labels the
        // searched positions by deeper searches with the weights before.
        const auto table = std::make_unique<search::WeightTable>();
        for (unsigned round = 0;; ++round) {
            for (unsigned r = 0; r < 2; ++r)
                for (unsigned z = 0; z < 3; ++z) {
                    std::vector<Sample> train, held;
                    unsigned games = 0, dropped = 0;
                    for (std::size_t k = 0; k < tasks.size(); ++k) {
                        if (tasks[k].rules != ruleSets[r] || tasks[k].size != sizes[z]) continue;
                        ++games;
                        const std::vector<Sample>& samples = results[k].samples;
                        if (samples.empty()) ++dropped;
                        std::vector<Sample>& into = tasks[k].game % 10 == 0 ? held : train;
                        into.insert(into.end(), samples.begin(), samples.end());
                    }
                    StageWeights w = fit(train);
                    floorMobility(w, ruleSets[r], sizes[z]);
                    const auto trainError = errorOf(w, train);
                    const auto heldError = errorOf(w, held);
                    std::printf("fit round=%u rules=%s size=%u games=%u dropped=%u train=%zu "
                                "held_out=%zu train_rmse=%.2f held_out_rmse=%.2f "
                                "held_out_rmse_of_zero=%.2f\n",
                                round, r == 0 ? "tumbrik" : "tournament", sizes[z], games, dropped,
                                train.size(), held.size(), trainError.first, heldError.first,
                                heldError.second);
                    std::fflush(stdout);
                    for (unsigned stage = 0; stage < Stages; ++stage)
                        for (unsigned i = 0; i < FeatureCount; ++i)
                            table->weights[r][z][stage][i] = w[stage][i];
                }
            if (round == rounds) break;
            inParallel(threads, tasks.size(), [&](std::size_t k) {
                relabel(results[k], planOf(tasks[k].size, scale), labelFactor, *table,
                        tasks[k].size);
            });
        }

        std::string file = generatedHeader("make weights", "--seed " + std::to_string(seed)) +
                           "constexpr unsigned Stages = " + std::to_string(Stages) +
                           ";\n"
                           "// The weights' unit: this many make a stone of final margin.\n"
                           "constexpr int Scale = " +
                           std::to_string(search::fitted::Scale) +
                           ";\n"
                           "// [rule set: the program's, tournament][board: 8, 10, 12][stage]"
                           "[feature]\n"
                           "// clang-format off\n"
                           "inline constexpr int Weights[2][3][Stages][" +
                           std::to_string(FeatureCount) + "] = {\n";
        for (unsigned r = 0; r < 2; ++r) {
            file += "    {\n";
            for (unsigned z = 0; z < 3; ++z) {
                file += "        {\n";
                for (unsigned stage = 0; stage < Stages; ++stage) {
                    file += "            {";
                    for (unsigned i = 0; i < FeatureCount; ++i)
                        file += (i ? ", " : "") + std::to_string(table->weights[r][z][stage][i]);
                    file += "},\n";
                }
                file += "        },\n";
            }
            file += "    },\n";
        }
        file += "};\n// clang-format on\n} // namespace search::fitted\n";
        writeFile(out, file);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbrik-fit: %s\n", e.what());
        return 2;
    }
}
