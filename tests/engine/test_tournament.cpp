// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "boardfixture.h"
#include "engine/levels.h"
#include "engine/position/position.h"
#include "engine/series.h"
#include "engine/settings.h"
#include "randomrestore.h"

namespace {
// Player 1's only move, (2, 0), leaves player 2 without a move while player 1
// still has one, (2, 2), after which player 2 can move again.
const std::vector<std::string> PassAhead = {"12..", "..2.", "...2", "...."};

// Each test gets its own view and game. A test calls start to choose the rules and lay out a
// board, then plays with click or calls the game directly and reads the result from its public
// fields. The view is declared first because the game is constructed from it.
struct TournamentTest : testing::Test {
    HeadlessView view;
    TGame game{view};

    void start(RuleSet rules, const std::vector<std::string>& rows = PassAhead)
    {
        // The menu items are set before Init because a game takes its rules when it starts; a
        // change made later would leave the running game as it was. The rows go in last, replacing
        // the board that Init has set up.
        view.SetChecked(MenuItem::clvscl, true);
        view.SetChecked(rules == RuleSet::Tournament ? MenuItem::Turnajovpravidla1
                                                     : MenuItem::Koneckdyhrnemethnout1,
                        true);
        game.Init();
        setPosition(game, rows);
    }
    void click(int x, int y)
    {
        // The press and the release both fall on the centre of the cell. If cells were 40 pixels
        // wide, click(2, 0) would press and release at pixel (100, 20).
        const int c = game.CellSize;
        game.MouseDownAt(x * c + c / 2, y * c + c / 2);
        game.MouseUpAt(x * c + c / 2, y * c + c / 2);
    }
};

TEST(TournamentSettings, TheMenuItemChoosesTheRulesOfTheNextGame)
{
    HeadlessView view;
    EXPECT_TRUE(view.IsChecked(MenuItem::Koneckdyhrnemethnout1));
    EXPECT_EQ(GameSettings::fromMenus(view).rules, RuleSet::Tumbrik);
    TGame game(view);
    game.Init();
    view.SetChecked(MenuItem::Turnajovpravidla1, true);
    // The two rule items exclude each other, so checking one clears the other. The game already
    // running keeps its rules until NewGame.
    EXPECT_FALSE(view.IsChecked(MenuItem::Koneckdyhrnemethnout1));
    EXPECT_EQ(game.Rules, RuleSet::Tumbrik);
    game.NewGame();
    EXPECT_EQ(game.Rules, RuleSet::Tournament);
}

TEST_F(TournamentTest, ASideWithoutAMovePassesByItselfAndTheGameGoesOn)
{
    start(RuleSet::Tournament);
    click(2, 0);
    EXPECT_EQ(game.Result, raw(GameResult::Open));
    EXPECT_FALSE(game.Busy);
    EXPECT_EQ(game.CurrentPlayer, 1);
    // One click leaves two entries in the move list: the stone at (2, 0) and the pass recorded for
    // player 2. Code that walks the list must expect entries without a cell.
    ASSERT_EQ(game.moves().size(), 2u);
    EXPECT_EQ(game.moves()[1].player, Player::Second);
    EXPECT_TRUE(game.moves()[1].move.isPass());
    // ForcedPass tells of the latest turn only: it holds after the automatic pass and is false
    // again once (2, 2) is played and player 2 can answer.
    EXPECT_TRUE(game.ForcedPass());
    click(2, 2);
    EXPECT_EQ(game.CurrentPlayer, 2);
    EXPECT_FALSE(game.ForcedPass());
    EXPECT_TRUE(game.IsConsistent());
}

TEST_F(TournamentTest, TheProgramsRuleEndsTheSameGameAtOnce)
{
    start(RuleSet::Tumbrik);
    click(2, 0);
    // After (2, 0) player 1 has three stones and player 2 has two. The count stays at 3 because
    // this rule gives the winner none of the 11 empty cells.
    EXPECT_EQ(game.Result, raw(GameResult::FirstWins));
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_FALSE(game.ForcedPass());
    EXPECT_EQ(game.FinalCount(1), 3u);
}

TEST_F(TournamentTest, APassIsRefusedWhileTheSideHasAMove)
{
    start(RuleSet::Tournament);
    // The refused pass changes neither the player nor the move list. Below, the same call on the
    // same position goes through under the other rule and is recorded as a move.
    game.PassTurn();
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_TRUE(game.moves().empty());

    start(RuleSet::Tumbrik);
    game.PassTurn();
    EXPECT_EQ(game.CurrentPlayer, 2);
    EXPECT_EQ(game.moves().size(), 1u);
}

TEST_F(TournamentTest, TheGameEndsWhenNeitherSideCanMoveAndTheWinnerTakesTheEmptyCells)
{
    // Player 1's move leaves no stone of player 2: nobody can move.
    start(RuleSet::Tournament, {"12..", "....", "....", "...."});
    click(2, 0);
    EXPECT_EQ(game.Result, raw(GameResult::FirstWins));
    // StoneCount keeps the stones really on the board, while FinalCount adds the empty cells for
    // the winner: 3 stones and 13 empty cells make 16.
    EXPECT_EQ(game.StoneCount[1], 3);
    EXPECT_EQ(game.FinalCount(1), 16u);
    EXPECT_EQ(game.FinalCount(2), 0u);
}

TEST_F(TournamentTest, ADrawKeepsTheStonesAsTheyAre)
{
    start(RuleSet::Tournament, {"1122", "....", "....", "...."});
    // The row is full and neither side can turn anything, so there is no move whose playing would
    // bring the end; the check is called directly. The 12 empty cells go to nobody because there
    // is no winner.
    game.CheckEnd();
    EXPECT_EQ(game.Result, raw(GameResult::Draw));
    EXPECT_EQ(game.FinalCount(1), 2u);
    EXPECT_EQ(game.FinalCount(2), 2u);
}

TEST_F(TournamentTest, TheComputerPassesWhenItHasNoMoveAndPlaysOnAfterThePass)
{
    start(RuleSet::Tournament);
    game.GameType = raw(GameKind::ComputerVsComputer);
    game.Skill[1] = 3;
    game.Skill[2] = 3;
    // The cell passed in already holds a stone, so it cannot be the move that is made: the
    // computer picks its own. This one call adds both player 1's move and the pass of player 2,
    // and the next call goes on with player 1.
    game.PlayTurn(0, 0);
    ASSERT_EQ(game.moves().size(), 2u);
    EXPECT_TRUE(game.moves()[1].move.isPass());
    game.PlayTurn(0, 0);
    EXPECT_EQ(game.moves().size(), 3u);
    EXPECT_EQ(game.moves()[2].move, Move::at(2, 2));
}

// Whole games of every level pair under tournament rules: after every move the
// side to move has a move, or the game is over and neither has one; passes
// occur and every game agrees with the rules core.
class TournamentSeries : public testing::TestWithParam<std::pair<unsigned, unsigned>> {};

// The hook replays the game's move list on a separate Position, a few entries at a time, and
// compares the two after each move. The variable checked counts the entries already replayed, so
// it must be reset together with replayed.
TEST_P(TournamentSeries, GamesEndOnlyWhenNeitherSideCanMove)
{
    RandomRestore restore;
    Rng::Global().Seed(11);
    HeadlessView view;
    TGame game(view);
    game.Init();
    GameSettings settings;
    settings.rules = RuleSet::Tournament;
    settings.gameType = GameKind::ComputerVsComputer;
    SeriesPlan plan;
    plan.tested = GetParam().first;
    plan.compared = GetParam().second;
    plan.games = 40;
    plan.settings = settings;
    unsigned passes = 0;
    std::size_t checked = 0;
    Position replayed = Position::start(8, RuleSet::Tournament);
    SeriesHooks hooks;
    hooks.afterMove = [&](TGame& g) {
        // A list shorter than the part already replayed belongs to another game, so the replay
        // starts again from the opening position.
        if (g.moves().size() < checked) {
            replayed = Position::start(8, RuleSet::Tournament);
            checked = 0;
        }
        // A loop is needed because one turn can add more than one entry: a move that forces a pass
        // takes the list from, say, 5 entries to 7.
        for (; checked < g.moves().size(); ++checked) {
            passes += g.moves()[checked].move.isPass();
            replayed = replayed.play(g.moves()[checked].move);
        }
        EXPECT_TRUE(replayed.matches(g));
        if (g.Result == raw(GameResult::Open)) {
            // Forced passes are already made when the hook runs, so in an open game the player to
            // move must have at least one legal move.
            EXPECT_GT(g.LegalCount[g.CurrentPlayer], 0);
        } else {
            EXPECT_TRUE(replayed.isOver());
            EXPECT_EQ(g.LegalCount[1] + g.LegalCount[2], 0);
            replayed = Position::start(8, RuleSet::Tournament);
            checked = 0;
        }
        return !testing::Test::HasFailure();
    };
    const SeriesTally t = playSeries(game, plan, hooks);
    EXPECT_EQ(t.games, plan.games);
    // Without a single pass in the series the passing rule would not have been exercised, and the
    // checks above would prove little about it.
    EXPECT_GT(passes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, TournamentSeries,
                         testing::Values(std::make_pair(1u, 1u), std::make_pair(4u, 2u),
                                         std::make_pair(3u, 1u)));

// Ten empty cells, player 1 to move: under tournament rules (6, 4) and
// (0, 6) lose by 22 at best, while under the program's rule (7, 6) loses by
// only 16. The master solves the end under the rules of its game.
const std::vector<std::string> RulesDecide = {"22222112", "22221222", "2221212.", "2212112.",
                                              "211111..", "..111112", ".211112.", "212222.."};

class MasterRules : public testing::TestWithParam<RuleSet> {};

// Both rule sets get the same position and must choose different moves, so a search that ignored
// the rules of its game would fail for one of them.
TEST_P(MasterRules, PlaysTheBestMoveOfItsGamesRules)
{
    RandomRestore restore;
    HeadlessView view;
    TGame game(view);
    view.SetChecked(MenuItem::clvscl, true);
    view.SetChecked(GetParam() == RuleSet::Tournament ? MenuItem::Turnajovpravidla1
                                                      : MenuItem::Koneckdyhrnemethnout1,
                    true);
    game.Init();
    setPosition(game, RulesDecide);
    game.Skill[1] = SearchLevel;
    // The answer must not depend on the random generator, so the same position is solved after
    // three different seeds. Each run plays on a copy, which leaves the original position without
    // a move for the next seed.
    for (const unsigned seed : {1u, 2u, 3u}) {
        Rng::Global().Seed(seed);
        TGame copy = game;
        copy.ComputerMove();
        ASSERT_EQ(copy.moves().size(), 1u);
        const Move m = copy.moves()[0].move;
        // Two moves share the best margin under tournament rules, so either is accepted; the other
        // rule has a single best move.
        if (GetParam() == RuleSet::Tournament)
            EXPECT_TRUE(m == Move::at(6, 4) || m == Move::at(0, 6)) << m.x() << " " << m.y();
        else
            EXPECT_EQ(m, Move::at(7, 6));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, MasterRules,
                         testing::Values(RuleSet::Tumbrik, RuleSet::Tournament));

} // namespace
