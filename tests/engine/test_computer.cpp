// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "boardfixture.h"
#include "engine/levels.h"
#include "engine/series.h"
#include "randomrestore.h"

namespace {
// The cell of the game's last move, (-1, -1) for none or a pass.
std::pair<int, int> lastMove(const TGame& game)
{
    const GameMove* m = game.lastMove();
    // The null test stands first, so that the pass test never reads through a missing move. Cells
    // on the board are never negative, so (-1, -1) cannot be taken for one.
    if (!m || m->move.isPass()) return {-1, -1};
    return {int(m->move.x()), int(m->move.y())};
}

struct WeightCase {
    MenuItem size;
    int x, y;
    unsigned weight;
};

class PositionWeightTable : public testing::TestWithParam<WeightCase> {};

// The expected weight is the board's side less the steps along x and y to the nearest corner. On 8
// x 8 the cell (6, 2) lies 1 and 2 steps from (7, 0), which gives 8 - 3 = 5; on 12 x 12 the cell
// (5, 6) is 5 and 5 steps from (0, 11), which gives 12 - 10 = 2.
TEST_P(PositionWeightTable, DistanceFromTheNearestCorner)
{
    HeadlessView view;
    // The size is ticked before the game is built and set up; the cases for 10 and 12 rest on that
    // board being in force when the weight is asked for.
    view.SetChecked(GetParam().size, true);
    TGame game(view);
    game.Init();
    EXPECT_EQ(game.PositionWeight(static_cast<std::uint8_t>(GetParam().x),
                                  static_cast<std::uint8_t>(GetParam().y)),
              GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionWeightTable,
    testing::Values(WeightCase{MenuItem::N8x8, 0, 0, 8}, WeightCase{MenuItem::N8x8, 7, 7, 8},
                    WeightCase{MenuItem::N8x8, 1, 1, 6}, WeightCase{MenuItem::N8x8, 0, 3, 5},
                    WeightCase{MenuItem::N8x8, 3, 3, 2}, WeightCase{MenuItem::N8x8, 4, 4, 2},
                    WeightCase{MenuItem::N8x8, 6, 2, 5}, WeightCase{MenuItem::N10x10, 9, 0, 10},
                    WeightCase{MenuItem::N12x12, 0, 11, 12},
                    WeightCase{MenuItem::N12x12, 5, 6, 2}));

class LevelOne : public testing::TestWithParam<std::pair<unsigned, std::pair<int, int>>> {};

TEST_P(LevelOne, PicksTheKthLegalCellInScanOrder)
{
    RandomRestore restore;
    // The half keeps the forced number in the middle of its quarter, away from rounding at the
    // borders: k = 3 gives 2.5 / 4 = 0.625, times 4 is 2.5, whose floor plus 1 is 3 again.
    const unsigned k = GetParam().first;
    // r in [0, 1) with floor(r * 4) + 1 = k.
    Rng::Global().Force([k] { return (k - 1 + 0.5) / 4.0; }, nullptr);
    LoggingView view;
    TGame game(view);
    game.Init();
    game.Skill[1] = 1;
    // What Init logged is dropped, so that entries 0 and 1 below are the first two that
    // ComputerMove writes.
    view.log.clear();
    game.ComputerMove();
    EXPECT_EQ(lastMove(game), GetParam().second);
    // The gauge: maximum L, then k, a position per visited cell, 0 at the end.
    EXPECT_EQ(view.log[0], "max 4");
    EXPECT_EQ(view.log[1], "max " + std::to_string(k));
    EXPECT_EQ(view.log.back(), "pos 0");
}

// Scan order runs along x within a row and then to the next y, so the cells come sorted by y: 2,
// 3, 4, 5.
INSTANTIATE_TEST_SUITE_P(StartPosition, LevelOne,
                         testing::Values(std::make_pair(1u, std::make_pair(4, 2)),
                                         std::make_pair(2u, std::make_pair(5, 3)),
                                         std::make_pair(3u, std::make_pair(2, 4)),
                                         std::make_pair(4u, std::make_pair(3, 5))));

// A draw of 0.0 picks the first cell, k = 1. In a loud run a second maximum and the positions
// would follow; a quiet one must stop after the first maximum, the number of legal cells.
TEST(LevelOne, QuietRunLeavesGaugeAtLegalCount)
{
    RandomRestore restore;
    Rng::Global().Force([] { return 0.0; }, nullptr);
    LoggingView view;
    TGame game(view);
    game.Init();
    game.Skill[1] = 1;
    view.quiet = true;
    view.log.clear();
    game.ComputerMove();
    std::vector<std::string> gauge;
    // Entries of other kinds, such as "draw", are passed over, so the test does not depend on how
    // the board is painted in a quiet run.
    for (const std::string& entry : view.log)
        if (entry.rfind("max", 0) == 0 || entry.rfind("pos", 0) == 0) gauge.push_back(entry);
    EXPECT_EQ(gauge, std::vector<std::string>{"max 4"});
}

class Ties : public testing::TestWithParam<unsigned> {};

TEST_P(Ties, EveryStartCellIsACandidate)
{
    // All four cells score the same at levels 2 to 4: the draw is from 0 ... 3
    // and index i picks the i-th in scan order.
    RandomRestore restore;
    // The order matters as much as the cells, since the forced index is compared with the cell at
    // the same place here.
    const Cells expected = {{4, 2}, {5, 3}, {2, 4}, {3, 5}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        // Zero is no possible size for this draw, so a move made without asking for one shows as 0
        // instead of 4.
        std::uint32_t asked = 0;
        // The lambda notes the length of the list it is asked to draw from and answers with i. It
        // holds a reference to this turn's variable, so each turn forces a new one before its game
        // moves.
        Rng::Global().Force(nullptr, [&asked, i](std::uint32_t n) {
            asked = n;
            return i;
        });
        HeadlessView view;
        TGame game(view);
        game.Init();
        game.Skill[1] = static_cast<std::uint8_t>(GetParam());
        game.ComputerMove();
        EXPECT_EQ(asked, 4u);
        EXPECT_EQ(lastMove(game), expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Ties, testing::Values(2u, 3u, 4u));

TEST(Ties, ABetterScoreRestartsTheList)
{
    // Player 1's legal cells in scan order: (2,2) and (4,2) turn one stone each,
    // (0,4) and (4,4) two each: level 3 keeps only the last two.
    RandomRestore restore;
    // Answering n - 1 takes the last cell of the list. With two cells left that is index 1, (4,4);
    // had the one-stone cells stayed in, the draw would have been asked for 4.
    std::uint32_t asked = 0;
    Rng::Global().Force(nullptr, [&asked](std::uint32_t n) {
        asked = n;
        return n - 1;
    });
    HeadlessView view;
    TGame game(view);
    setPosition(game, {
                          "..1.1...", //
                          "..2.2...", //
                          "........", //
                          "........", //
                          ".221.221", //
                          "........", //
                          "........", //
                          "........", //
                      });
    game.Skill[1] = 3;
    // The premise is checked before the move: the one-stone cells come first in the scan, so the
    // list has to be started again when (0,4) scores higher.
    ASSERT_EQ(marked(game, 1), (Cells{{2, 2}, {4, 2}, {0, 4}, {4, 4}}));
    game.ComputerMove();
    EXPECT_EQ(asked, 2u);
    EXPECT_EQ(lastMove(game), std::make_pair(4, 4));
}

// The draws are not forced here. Each of the four cells is expected 200 times in 800 games, with a
// standard deviation of about 12, so the bound of 140 lies almost five deviations below and chance
// alone will hardly ever reach it.
TEST(Ties, ChoiceIsUniformOverTheFinalList)
{
    HeadlessView view;
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < 800; ++i) {
        TGame game(view);
        game.Init();
        game.Skill[1] = 4;
        game.ComputerMove();
        ++seen[lastMove(game)];
    }
    // A cell outside the four, or a pass counted as (-1, -1), would add a fifth key and fail here.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [cell, count] : seen)
        EXPECT_GT(count, 140) << cell.first << "," << cell.second;
}

// Player 2 has no stone on this board, so there is nothing to turn and no cell is legal for player
// 1.
TEST(ComputerMove, NoLegalCellPassesTheTurn)
{
    LoggingView view;
    TGame game(view);
    setPosition(game, {"111.", "111.", "....", "...."});
    game.Skill[1] = 2;
    game.ComputerMove();
    EXPECT_EQ(game.CurrentPlayer, 2);
    // The log holds no maximum: without a legal cell the gauge is only put back to 0. It is
    // compared whole without being cleared first, so setPosition must leave no entry in it.
    EXPECT_EQ(view.log, (std::vector<std::string>{"draw", "pos 0"}));
    EXPECT_EQ(game.StoneCount[1], 6);
}

TEST(ComputerMove, OnlyMoveIsMadeAtEveryLevel)
{
    for (std::uint8_t level = 1; level <= 4; ++level) {
        HeadlessView view;
        TGame game(view);
        // Player 1 can only play (2, 0), which encloses the stone at (1, 0) and makes the row 111.
        setPosition(game, {"12..", "....", "....", "...."});
        game.Skill[1] = level;
        game.ComputerMove();
        EXPECT_EQ(owners(game)[0], "111.") << int(level);
        EXPECT_EQ(view.gaugePosition, 0);
    }
}

TEST(ComputerMove, SkillZeroIsAnInternalError)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    game.Skill[1] = 0;
    // A value that the move would not set by itself, so that a reset to 0 on the way out would be
    // seen.
    view.gaugePosition = 7;
    try {
        game.ComputerMove();
        FAIL() << "no error";
    } catch (const ETumbrikBar& e) {
        EXPECT_STREQ(e.what(), "Internal error");
    }
    // The gauge's maximum is already set to the four legal cells when the error is raised, while
    // the two stones of the start show that no move was made.
    EXPECT_EQ(view.gaugeMax, 4);
    EXPECT_EQ(view.gaugePosition, 7) << "the gauge is not reset";
    EXPECT_EQ(game.StoneCount[1], 2);
}

// Plays one whole game of computer against computer with a clock that stands still, and returns
// its moves in order, a pass as (-1, -1). The generator is left as the caller set it up, seeded or
// not.
Cells levelOneGame(std::uint32_t clock)
{
    Rng::Global().SetClock([clock] { return clock; });
    HeadlessView view;
    view.SetChecked(MenuItem::pcvspc, true);
    TGame game(view);
    game.Init();
    game.NewGame();
    Cells moves;
    while (game.Result == 0) {
        game.ComputerMove();
        // Result is the loop's condition, so the end is checked after each move and before Result
        // is read again.
        game.CheckEnd();
        moves.push_back(lastMove(game));
    }
    return moves;
}

TEST(Random, GamesStartedInTheSameMillisecondDiffer)
{
    RandomRestore restore;
    // Both games see the same clock reading, so what makes them differ has to come from something
    // besides the time.
    EXPECT_NE(levelOneGame(1234), levelOneGame(1234));
}

TEST(Random, FixedSeedGivesTheSameSeries)
{
    RandomRestore restore;
    Rng::Global().Seed(7);
    const auto first = levelOneGame(1);
    Rng::Global().Seed(7);
    EXPECT_EQ(levelOneGame(2), first) << "a fixed seed ignores the clock";
}

TEST(Random, BelowStaysInRange)
{
    RandomRestore restore;
    Rng::Global().Seed(99);
    // With n = 1 the only answer allowed is 0, the narrowest range tried.
    for (std::uint32_t n : {1u, 2u, 3u, 49u, 144u})
        for (int i = 0; i < 1000; ++i)
            ASSERT_LT(Rng::Global().Below(n), n);
    // The upper end is excluded because level 1 relies on it: with four legal cells, r = 1.0 would
    // give k = 5.
    for (int i = 0; i < 1000; ++i) {
        const double r = Rng::Global().Real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Random, ForcedDrawsOutsideTheirRangeAreRefused)
{
    RandomRestore restore;
    // Both forced values are the first one past their range: 1.0 for a real number, and n itself
    // where the largest index is n - 1.
    Rng::Global().Force([] { return 1.0; }, [](std::uint32_t n) { return n; });
    EXPECT_THROW(Rng::Global().Real(), std::out_of_range);
    EXPECT_THROW(Rng::Global().Below(4), std::out_of_range);
    // A tie among four cells with a forced index past the list: no move is made.
    HeadlessView view;
    TGame game(view);
    game.Init();
    game.Skill[1] = 2;
    EXPECT_THROW(game.ComputerMove(), std::out_of_range);
    EXPECT_EQ(game.StoneCount[1], 2);
}

// A fixed-seed series whose totals any change to the rules or levels shows.
TEST(Signature, FixedSeedSeries)
{
    RandomRestore restore;
    // The seed is set once for all five pairings, which draw from one stream in turn. Adding,
    // dropping or reordering a pairing therefore also changes the totals of those after it.
    Rng::Global().Seed(2026);
    struct Pairing {
        MenuItem size;
        unsigned a, b;
    };
    std::vector<std::string> lines;
    for (Pairing p : {Pairing{MenuItem::N8x8, 1, 1}, Pairing{MenuItem::N8x8, 2, 1},
                      Pairing{MenuItem::N8x8, 3, 1}, Pairing{MenuItem::N8x8, 4, 1},
                      Pairing{MenuItem::N12x12, 4, 1}}) {
        HeadlessView view;
        view.SetChecked(p.size, true);
        view.quiet = true;
        TGame game(view);
        game.Init();
        SeriesPlan plan;
        plan.tested = p.a;
        plan.compared = p.b;
        plan.games = 200;
        const SeriesTally t = playSeries(game, plan);
        // The first three figures add up to the 200 games, as in 93 + 101 + 6, and the fourth is
        // the number of moves in all of them.
        lines.push_back(std::to_string(t.wins1) + " " + std::to_string(t.wins2) + " " +
                        std::to_string(t.draws) + " " + std::to_string(t.moves));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"93 101 6 11560", "153 37 10 10460", "180 18 2 9687",
                                               "191 8 1 8274", "194 5 1 12869"}));
}
// The searching level on a fixed seed and a node budget, against
// "nejvyšší": every change to its search or evaluation shows in the tally or
// in the nodes it spent. The figures are the line below.
constexpr const char* MistrSignature = "wins 20 0 draws 0 moves 1016 nodes 1233447";

// Counts the nodes of every search.
class NodeCountingView : public HeadlessView {
public:
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override
    {
        // The base class runs the search to its end or its stop first, because control.nodes is
        // read afterwards. The count is added whether or not the search was completed.
        const bool done = HeadlessView::RunSearch(control, work);
        nodes += control.nodes;
        return done;
    }
    unsigned long long nodes = 0;
};

TEST(Signature, MistrOnANodeBudget)
{
    RandomRestore restore;
    Rng::Global().Seed(2026);
    NodeCountingView view;
    view.quiet = true;
    TGame game(view);
    game.Init();
    // The limit is given in nodes so that the tally can be repeated: a limit in time would depend
    // on the speed of the machine.
    game.setSearchNodes(2000);
    SeriesPlan plan;
    plan.tested = SearchLevel;
    plan.compared = 4;
    plan.games = 20;
    plan.settings = GameSettings{};
    const SeriesTally t = playSeries(game, plan);
    const std::string line = "wins " + std::to_string(t.testedWins) + " " +
                             std::to_string(t.comparedWins) + " draws " + std::to_string(t.draws) +
                             " moves " + std::to_string(t.moves) + " nodes " +
                             std::to_string(view.nodes);
    EXPECT_EQ(line, MistrSignature);
}
} // namespace
