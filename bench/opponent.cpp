// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opponent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "alphabeta.h"
#include "engine/headlessview.h"
#include "engine/levels.h"
#include "engine/position/position.h"
#include "engine/tgame.h"

namespace {
// Adds up the nodes of level 5's searches.
class NodeCountingView : public HeadlessView {
public:
    // The base class runs the whole search first, and the control's node count is read only once
    // that returns. The result is passed on unchanged, so counting doesn't alter play.
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override
    {
        const bool done = HeadlessView::RunSearch(control, work);
        nodes += control.nodes;
        return done;
    }

    // Runs on over all games of one view and is never set back, as the totals at the end need.
    unsigned long long nodes = 0;
};

// Running totals instead of a list of times: turns of 2 s and 4 s leave moves 2, seconds 6,
// longest 4 and a mean of 3.
struct MoveTimes {
    unsigned long long moves = 0;
    double seconds = 0;
    double longest = 0;

    // Takes the start of the turn and reads the end itself, so it has to be called directly after
    // the work to be timed.
    void add(std::chrono::steady_clock::time_point begin)
    {
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++moves;
        seconds += s;
        longest = std::max(longest, s);
    }
    // With no moves the mean is 0, not a division by zero.
    double mean() const { return moves > 0 ? seconds / static_cast<double>(moves) : 0; }
};

// A tumbrik-engine in a child process, spoken to over its line protocol. It
// is told every move made since it last moved, then asked for its own.
class EngineOpponent {
public:
    // The child reads commands from toChild as its standard input and answers into fromChild as
    // its standard output.
    explicit EngineOpponent(const std::string& path)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            throw std::runtime_error("no pipe for the engine");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start the engine");
        // In the child execl returns only on failure. _exit then leaves without flushing stdio
        // buffers copied from the parent, which would otherwise print the parent's pending output
        // twice. The parent closes the child's ends below, since its own open write end of
        // fromChild would keep fgets from ever seeing the end of the stream.
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
        if (!in_ || !out_) throw std::runtime_error("no stream to the engine");
    }
    ~EngineOpponent()
    {
        // The streams are closed before the wait, so that an engine still reading gets the end of
        // its input as well as "quit". The wait collects the child, which would otherwise stay
        // behind as a zombie.
        if (in_) {
            std::fputs("quit\n", in_);
            std::fclose(in_);
        }
        if (out_) std::fclose(out_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // A copy would close the same streams and wait for the same child a second time.
    EngineOpponent(const EngineOpponent&) = delete;
    EngineOpponent& operator=(const EngineOpponent&) = delete;

    // The answer's result after "= ", or an error with the engine's message.
    std::string command(const std::string& line)
    {
        std::fprintf(in_, "%s\n", line.c_str());
        // A stream on a pipe is fully buffered. Without the flush the command could stay here
        // while both sides wait for each other.
        std::fflush(in_);
        std::string answer, text;
        char buffer[512];
        // An answer may have several lines and ends at an empty one, so reading stops there and
        // leaves the stream ready for the next command.
        while (std::fgets(buffer, sizeof buffer, out_)) {
            text = buffer;
            if (text == "\n") break;
            answer += text;
        }
        if (answer.empty()) throw std::runtime_error("the engine ended at: " + line);
        if (answer[0] != '=')
            throw std::runtime_error("the engine refused " + line + ": " + answer);
        while (!answer.empty() && (answer.back() == '\n'))
            answer.pop_back();
        // Cuts off "= ", so "= 3 4" gives "3 4"; a bare "=" gives an empty string.
        return answer.size() > 2 ? answer.substr(2) : std::string();
    }

    // A seed or node limit that isn't set is not sent, which leaves the engine's own setting
    // alone. told_ indexes the game's move list and so starts again with each game.
    void newGame(unsigned size, std::optional<std::uint64_t> seed,
                 std::optional<std::uint64_t> nodes)
    {
        command("boardsize " + std::to_string(size));
        if (seed) command("seed " + std::to_string(*seed));
        if (nodes) command("nodes " + std::to_string(*nodes));
        told_ = 0;
    }

    // If the engine moves second, its first turn sends move 0 and leaves told_ at 2, its own reply
    // counted. On its next turn the list holds three moves and only move 2 is sent. The caller has
    // to make the returned move in the game before asking again, or told_ runs ahead of the list.
    Move choose(const TGame& game)
    {
        const std::vector<GameMove>& moves = game.moves();
        for (; told_ < moves.size(); ++told_) {
            const GameMove& m = moves[told_];
            // A pass isn't sent but still counts in told_, which keeps the index in step with the
            // list.
            if (m.move.isPass()) continue;
            command("play " + std::to_string(static_cast<unsigned>(m.player)) + " " +
                    std::to_string(m.move.x()) + " " + std::to_string(m.move.y()));
        }
        const std::string reply = command("genmove " + std::to_string(game.CurrentPlayer));
        unsigned x = 0, y = 0;
        if (std::sscanf(reply.c_str(), "%u %u", &x, &y) != 2)
            throw std::runtime_error("the engine answered " + reply);
        // Its own move is made here too, and needs no telling.
        ++told_;
        return Move::at(x, y);
    }

private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::size_t told_ = 0;
};
} // namespace

// Sets either the engine path or the depth. All checks come before the assignment, so options are
// unchanged when it throws.
void parseOpponent(const std::string& text, SelfplayOptions& options)
{
    const std::string enginePrefix = "engine:";
    if (text.compare(0, enginePrefix.size(), enginePrefix) == 0) {
        const std::string path = text.substr(enginePrefix.size());
        if (path.empty() || ::access(path.c_str(), X_OK) != 0)
            throw std::invalid_argument("no program at --opponent " + text);
        options.engine = path;
        return;
    }
    const std::string prefix = "ab:";
    if (text.compare(0, prefix.size(), prefix) != 0)
        throw std::invalid_argument("unknown opponent: " + text + " (known: ab:D, engine:PATH)");
    const std::string digits = text.substr(prefix.size());
    const std::string range = " (1 to " + std::to_string(AlphaBetaPlayer::MaxDepth) + ")";
    // Three digits at most keep stoul from overflowing, and the digit test rules out signs and
    // spaces, so "ab:-1" is refused here.
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("bad depth for --opponent: " + text + range);
    const unsigned depth = static_cast<unsigned>(std::stoul(digits));
    if (depth < 1 || depth > AlphaBetaPlayer::MaxDepth)
        throw std::invalid_argument("bad depth for --opponent: " + text + range);
    options.opponent = depth;
}

SelfplayResult playAgainstOpponent(const SelfplayOptions& o)
{
    NodeCountingView view;
    view.SetChecked(sizeItem(o.size), true);
    view.quiet = true;
    TGame game(view);
    game.Init();
    if (o.nodes) game.setSearchNodes(*o.nodes);
    if (o.threads) game.setSearchThreads(*o.threads);
    // Built even when an engine plays, hence the lower bound of 1 for a depth that was not set.
    AlphaBetaPlayer opponent(std::max(o.opponent, 1u));
    std::unique_ptr<EngineOpponent> engine;
    if (!o.engine.empty()) engine = std::make_unique<EngineOpponent>(o.engine);
    const std::string name = engine ? "engine" : "ab:" + std::to_string(o.opponent);
    SelfplayResult r;
    unsigned long long wins = 0, losses = 0;
    MoveTimes mistrTimes, opponentTimes;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned g = 0; g < o.games; ++g) {
        // The sides alternate: mistr moves as player 1 in games 0, 2, 4 and as player 2 in the
        // others. 3 - mistr is the other player.
        const std::uint8_t mistr = g % 2 == 0 ? 1 : 2;
        game.NewGame();
        if (engine) {
            std::optional<std::uint64_t> seed;
            // Each game gets a seed of its own that can be repeated: seed 7 gives 7000, 7001,
            // 7002.
            if (o.seed) seed = *o.seed * 1000 + g;
            engine->newGame(o.size, seed, o.engineNodes);
        }
        game.GameType = raw(GameKind::ComputerVsComputer);
        game.Skill[mistr] = SearchLevel;
        // Never asked for a move: the opponent's are made here.
        game.Skill[3 - mistr] = 1;
        while (game.Result == raw(GameResult::Open)) {
            const auto begin = std::chrono::steady_clock::now();
            if (game.CurrentPlayer == mistr) {
                game.ComputerMove();
                mistrTimes.add(begin);
            } else {
                const Move m =
                    engine ? engine->choose(game) : opponent.choose(Position::from(game));
                if (m.isPass())
                    game.ComputerMove(); // without a legal move it hands the turn over
                else
                    game.MakeMove(static_cast<std::uint8_t>(m.x()),
                                  static_cast<std::uint8_t>(m.y()));
                opponentTimes.add(begin);
            }
            // Runs after every turn, passes included, and outside both timings.
            game.CheckEnd();
            ++r.moves;
        }
        ++r.games;
        const GameResult result = static_cast<GameResult>(game.Result);
        if (result == GameResult::FirstWins) ++r.wins1;
        if (result == GameResult::SecondWins) ++r.wins2;
        if (result == GameResult::Draw) ++r.draws;
        const GameResult mistrWins = mistr == 1 ? GameResult::FirstWins : GameResult::SecondWins;
        // The loop ends only when the result is no longer open, so what is neither mistr's win nor
        // a draw is a loss.
        if (result == mistrWins)
            ++wins;
        else if (result != GameResult::Draw)
            ++losses;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate =
        mistrTimes.seconds > 0 ? static_cast<double>(view.nodes) / mistrTimes.seconds : 0;
    std::printf("search moves=%llu mean_s=%.3f max_s=%.3f nodes=%llu seconds=%.3f "
                "nodes_per_s=%.0f\n",
                mistrTimes.moves, mistrTimes.mean(), mistrTimes.longest, view.nodes,
                mistrTimes.seconds, std::floor(rate));
    // The nodes are those of the alpha-beta player, which isn't asked for moves when an engine
    // plays.
    std::printf("opponent %s moves=%llu mean_s=%.3f max_s=%.3f nodes=%llu seconds=%.3f\n",
                name.c_str(), opponentTimes.moves, opponentTimes.mean(), opponentTimes.longest,
                opponent.nodes(), opponentTimes.seconds);
    // Draws are what remains: 10 games with 5 wins and 3 losses leave 2.
    std::printf("against %s games=%llu wins=%llu draws=%llu losses=%llu\n", name.c_str(), r.games,
                wins, r.games - wins - losses, losses);
    return r;
}
