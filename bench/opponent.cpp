// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opponent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

#include "alphabeta.h"
#include "engine/headlessview.h"
#include "engine/levels.h"
#include "engine/position/position.h"
#include "engine/tgame.h"

namespace {
// Adds up the nodes of level 5's searches.
class NodeCountingView : public HeadlessView {
public:
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override
    {
        // The count is read only once the search has returned, and is added whatever the result,
        // so a search that reports false still counts.
        const bool done = HeadlessView::RunSearch(control, work);
        nodes += control.nodes;
        return done;
    }

    // Never reset between games, so it covers the whole match, as the times it is divided by do.
    unsigned long long nodes = 0;
};

struct MoveTimes {
    unsigned long long moves = 0;
    double seconds = 0;
    double longest = 0;

    // The caller takes begin before the move is chosen; the end is read here, so call this
    // straight after the move is made.
    void add(std::chrono::steady_clock::time_point begin)
    {
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++moves;
        seconds += s;
        longest = std::max(longest, s);
    }
    double mean() const { return moves > 0 ? seconds / static_cast<double>(moves) : 0; }
};
} // namespace

unsigned parseOpponent(const std::string& text)
{
    const std::string prefix = "ab:";
    // A text shorter than the prefix, the empty one included, simply compares unequal and is
    // refused here.
    if (text.compare(0, prefix.size(), prefix) != 0)
        throw std::invalid_argument("unknown opponent: " + text + " (known: ab:D)");
    const std::string digits = text.substr(prefix.size());
    const std::string range = " (1 to " + std::to_string(AlphaBetaPlayer::MaxDepth) + ")";
    // std::stoul would accept leading blanks and signs and throws its own error on overflow;
    // digits alone, at most three, rule out both. So "ab:007" is depth 7, but "ab:0007" is
    // refused.
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("bad depth for --opponent: " + text + range);
    const unsigned depth = static_cast<unsigned>(std::stoul(digits));
    // Three digits still reach 999, so the range is checked on the number: "ab:0" and "ab:21" end
    // here.
    if (depth < 1 || depth > AlphaBetaPlayer::MaxDepth)
        throw std::invalid_argument("bad depth for --opponent: " + text + range);
    return depth;
}

SelfplayResult playAgainstOpponent(const SelfplayOptions& o)
{
    NodeCountingView view;
    view.SetChecked(sizeItem(o.size), true);
    view.quiet = true;
    TGame game(view);
    game.Init();
    // Without a node budget in the options the game keeps the one it has.
    if (o.nodes) game.setSearchNodes(*o.nodes);
    AlphaBetaPlayer opponent(o.opponent);
    SelfplayResult r;
    unsigned long long wins = 0, losses = 0;
    MoveTimes mistrTimes, opponentTimes;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned g = 0; g < o.games; ++g) {
        // Players are numbered 1 and 2, so 3 - mistr is the other one. Game 0 gives mistr player
        // 1, game 1 player 2; the skills are therefore set anew for each game.
        const std::uint8_t mistr = g % 2 == 0 ? 1 : 2;
        game.NewGame();
        game.GameType = raw(GameKind::ComputerVsComputer);
        game.Skill[mistr] = SearchLevel;
        // Never asked for a move: the opponent's are made here.
        game.Skill[3 - mistr] = 1;
        while (game.Result == raw(GameResult::Open)) {
            // The opponent's time includes building its Position from the game and playing the
            // move on the board, not the search alone.
            const auto begin = std::chrono::steady_clock::now();
            if (game.CurrentPlayer == mistr) {
                game.ComputerMove();
                mistrTimes.add(begin);
            } else {
                const Move m = opponent.choose(Position::from(game));
                if (m.isPass())
                    game.ComputerMove(); // without a legal move it hands the turn over
                else
                    game.MakeMove(static_cast<std::uint8_t>(m.x()),
                                  static_cast<std::uint8_t>(m.y()));
                opponentTimes.add(begin);
            }
            // Checked after every turn, passes too, because the loop goes by game.Result. A pass
            // also counts as a move, both in r.moves and in the side's times.
            game.CheckEnd();
            ++r.moves;
        }
        ++r.games;
        const GameResult result = static_cast<GameResult>(game.Result);
        if (result == GameResult::FirstWins) ++r.wins1;
        if (result == GameResult::SecondWins) ++r.wins2;
        if (result == GameResult::Draw) ++r.draws;
        // wins1 and wins2 count by player number, wins and losses by level 5's side. In game 1
        // level 5 is player 2, so SecondWins adds to both wins2 and wins.
        const GameResult mistrWins = mistr == 1 ? GameResult::FirstWins : GameResult::SecondWins;
        if (result == mistrWins)
            ++wins;
        else if (result != GameResult::Draw)
            ++losses;
    }
    // Wall time of the whole match, with the new games and end checks, so it exceeds the two
    // sides' move times together.
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate =
        mistrTimes.seconds > 0 ? static_cast<double>(view.nodes) / mistrTimes.seconds : 0;
    std::printf("search moves=%llu mean_s=%.3f max_s=%.3f nodes=%llu seconds=%.3f "
                "nodes_per_s=%.0f\n",
                mistrTimes.moves, mistrTimes.mean(), mistrTimes.longest, view.nodes,
                mistrTimes.seconds, std::floor(rate));
    std::printf("opponent ab:%u moves=%llu mean_s=%.3f max_s=%.3f nodes=%llu seconds=%.3f\n",
                o.opponent, opponentTimes.moves, opponentTimes.mean(), opponentTimes.longest,
                opponent.nodes(), opponentTimes.seconds);
    // Draws are what remains: 10 games with 6 wins and 3 losses print 1.
    std::printf("against ab:%u games=%llu wins=%llu draws=%llu losses=%llu\n", o.opponent, r.games,
                wins, r.games - wins - losses, losses);
    return r;
}
