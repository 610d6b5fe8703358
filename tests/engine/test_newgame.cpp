// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "boardfixture.h"
#include "engine/position/position.h"
#include "engine/settings.h"

namespace {
struct MenuCase {
    const char* name;
    std::vector<MenuItem> checks;
    // Raw values: gameType 0 is person against person, 1 person against computer, 2 computer
    // against computer. With HumanPlayer 1 the first level menu goes to player 2 and, between two
    // computers, the second to player 1: vysok1 (3) with stedn2 (2) gives skill1 2 and skill2 3.
    // When the computer starts, the first menu goes to player 1.
    unsigned gameType, humanPlayer, skill1, skill2;
};

class NewGameReadsMenus : public testing::TestWithParam<MenuCase> {};

TEST_P(NewGameReadsMenus, SettingsOfTheNewGame)
{
    HeadlessView view;
    TGame game(view);
    // The start-up game has to come before the menu changes, because the levels it leaves behind
    // are part of the expected values.
    game.Init();
    for (MenuItem item : GetParam().checks)
        view.SetChecked(item, true);
    game.NewGame();
    EXPECT_EQ(game.GameType, GetParam().gameType);
    EXPECT_EQ(game.HumanPlayer, GetParam().humanPlayer);
    EXPECT_EQ(game.Skill[1], GetParam().skill1);
    EXPECT_EQ(game.Skill[2], GetParam().skill2);
    EXPECT_EQ(game.CurrentPlayer, 1);
}

// The settings read from the menus set up the same game when they are handed
// over as a value, as the protocol and the benchmark hand them.
TEST_P(NewGameReadsMenus, TheSameSettingsAsAValueSetUpTheSameGame)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    HeadlessView other;
    TGame byValue(other);
    // Both objects need the same start-up game, since a person's side carries its level over from
    // the game before. The menus of the second view stay untouched, so the matching result can
    // come only from the settings passed in.
    byValue.Init();
    for (MenuItem item : GetParam().checks)
        view.SetChecked(item, true);
    const GameSettings settings = GameSettings::fromMenus(view);
    game.NewGame();
    byValue.NewGame(settings);
    EXPECT_EQ(byValue.GameType, GetParam().gameType);
    EXPECT_EQ(byValue.HumanPlayer, GetParam().humanPlayer);
    EXPECT_EQ(byValue.Skill[1], GetParam().skill1);
    EXPECT_EQ(byValue.Skill[2], GetParam().skill2);
    EXPECT_EQ(Position::from(byValue), Position::from(game));
    EXPECT_EQ(byValue.Recording, game.Recording);
}

// The person's side keeps the skill it had: the start-up game gave player 2
// level 1 and player 1 nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewGameReadsMenus,
    testing::Values(
        MenuCase{"StartUpState", {}, 1, 1, 0, 1},
        MenuCase{"ComputerStarts", {MenuItem::PcStart, MenuItem::vysok1}, 1, 2, 3, 1},
        MenuCase{"ComputerAgainstComputer",
                 {MenuItem::pcvspc, MenuItem::vysok1, MenuItem::stedn2},
                 2,
                 1,
                 2,
                 3},
        MenuCase{"PersonAgainstPerson", {MenuItem::clvscl, MenuItem::stedn1}, 0, 1, 0, 2},
        MenuCase{"HighestAgainstPerson", {MenuItem::nejvy1}, 1, 1, 0, 4},
        MenuCase{"HighestBoth", {MenuItem::pcvspc, MenuItem::nejvy1, MenuItem::nejvy2}, 2, 1, 4, 4},
        MenuCase{"MasterBoth", {MenuItem::pcvspc, MenuItem::mistr1, MenuItem::mistr2}, 2, 1, 5, 5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NewGame, SettingsOfEverySizeAndTheFallBacks)
{
    HeadlessView view;
    // With these items off, no size, game type, starter or level is checked, so each setting has
    // to come from its fallback: 12 cells, two persons, the person starting and level 1 for both.
    for (MenuItem item :
         {MenuItem::N8x8, MenuItem::clvspc, MenuItem::ClStart, MenuItem::nzk1, MenuItem::nzk2})
        view.SetChecked(item, false);
    const GameSettings none = GameSettings::fromMenus(view);
    EXPECT_EQ(none.boardSize, 12);
    EXPECT_EQ(none.gameType, GameKind::PersonVsPerson);
    EXPECT_EQ(none.starter, Starter::Person);
    EXPECT_EQ(none.level1, 1);
    EXPECT_EQ(none.level2, 1);
    EXPECT_FALSE(none.recording);
    view.SetChecked(MenuItem::N10x10, true);
    view.SetChecked(MenuItem::RandomStart, true);
    view.SetChecked(MenuItem::Zaznam1, true);
    const GameSettings some = GameSettings::fromMenus(view);
    EXPECT_EQ(some.boardSize, 10);
    EXPECT_EQ(some.starter, Starter::Random);
    EXPECT_TRUE(some.recording);

    const GameSettings startUp = GameSettings::fromMenus(HeadlessView());
    EXPECT_EQ(startUp.boardSize, GameSettings{}.boardSize) << "the defaults are the start-up menus";
    EXPECT_EQ(startUp.gameType, GameSettings{}.gameType);
    EXPECT_EQ(startUp.starter, GameSettings{}.starter);
}

TEST(NewGame, SettingsOutsideTheGameAreRefused)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    const Position before = Position::from(game);
    // Each function spoils one field of otherwise valid defaults, so a refusal can be traced to
    // that field. The levels try both ends of the range: 0 and 6 are refused, while 1 and 5 occur
    // in the menu cases above.
    for (const auto& spoil : std::vector<std::function<void(GameSettings&)>>{
             [](GameSettings& s) { s.boardSize = 9; }, [](GameSettings& s) { s.boardSize = 13; },
             [](GameSettings& s) { s.level1 = 0; }, [](GameSettings& s) { s.level2 = 6; }}) {
        GameSettings settings;
        spoil(settings);
        EXPECT_THROW(game.NewGame(settings), std::invalid_argument);
    }
    EXPECT_EQ(Position::from(game), before) << "the game is left as it was";
    // A refused call must not leave the game locked, or it could not go on from the position it
    // kept.
    EXPECT_FALSE(game.Busy);
}

TEST(NewGame, RandomStartGivesBothSides)
{
    HeadlessView view;
    view.SetChecked(MenuItem::RandomStart, true);
    TGame game(view);
    game.Init();
    int computerFirst = 0;
    for (int i = 0; i < 200; ++i) {
        game.NewGame();
        // HumanPlayer 2 means that the computer is player 1 and starts. With even chances 200
        // games give about 100, with a standard deviation near 7, so the limits 50 and 150
        // practically never fail by chance yet still catch a choice stuck on one side.
        computerFirst += game.HumanPlayer == 2;
    }
    EXPECT_GT(computerFirst, 50);
    EXPECT_LT(computerFirst, 150);
}

TEST(NewGame, SetUpStonesAreSilentAndTheSoundMarkReturns)
{
    struct SoundView : HeadlessView {
        int soundsWhileOn = 0;
        // The hooks may be called during the set-up; what counts is whether the sound item is
        // checked at that moment. It must be off while the stones are set and on again afterwards.
        void PlayStoneSound() override { soundsWhileOn += IsChecked(MenuItem::Zvuk1); }
        void WaitStoneSound(const TGame&) override { soundsWhileOn += IsChecked(MenuItem::Zvuk1); }
    } view;
    view.SetChecked(MenuItem::Zvuk1, true);
    TGame game(view);
    game.Init();
    EXPECT_EQ(view.soundsWhileOn, 0);
    EXPECT_TRUE(view.IsChecked(MenuItem::Zvuk1));
}

TEST(NewGame, DrawsBeforeCurrentPlayerIsSetAndInitDrawsAgain)
{
    struct PlayerView : HeadlessView {
        std::vector<int> players;
        void Draw(const TGame& g) override { players.push_back(g.CurrentPlayer); }
    } view;
    TGame game(view);
    game.Init();
    // The first four drawings happen while CurrentPlayer is still 0, so a view must cope with a
    // game that has no side to move. The fifth, from Init, is the first to see player 1.
    EXPECT_EQ(view.players, (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST(RecordHeader, EightLinesOfTheNewGame)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    EXPECT_TRUE(game.GameRecord.empty()) << "the first game finds recording off";
    view.SetChecked(MenuItem::Zaznam1, true);
    game.NewGame();
    ASSERT_EQ(game.GameRecord.size(), 8u);
    // The accented letters are single bytes, not UTF-8, and are written as escapes so that the
    // encoding of the source cannot alter them. A hex escape takes in all hex digits that follow,
    // so the next character must not be one.
    EXPECT_EQ(game.GameRecord[0], "Z\xE1znam tah\xF9 hry Tumbrik");
    EXPECT_EQ(game.GameRecord[1].substr(0, 2), "; ");
    // The first two lines were checked above; of the second just its opening is fixed. The
    // remaining six hold the settings as decimal text, beginning with the board size.
    EXPECT_EQ(std::vector<std::string>(game.GameRecord.begin() + 2, game.GameRecord.end()),
              (std::vector<std::string>{"8", "1", "1", "1", "0", "1"}));
}

TEST(RecordHeader, TenByTenComputerFirst)
{
    HeadlessView view;
    view.SetChecked(MenuItem::Zaznam1, true);
    view.SetChecked(MenuItem::N10x10, true);
    view.SetChecked(MenuItem::PcStart, true);
    TGame game(view);
    game.Init();
    // Recording was checked before Init, so already the first game has a header. Compared with the
    // 8 x 8 header, the size becomes 10 and the sixth line changes from 1 to 2 because the
    // computer starts.
    EXPECT_EQ(std::vector<std::string>(game.GameRecord.begin() + 2, game.GameRecord.begin() + 6),
              (std::vector<std::string>{"10", "1", "1", "2"}));
}

TEST(RecordHeader, RecordingOffKeepsTheEarlierLines)
{
    HeadlessView view;
    view.SetChecked(MenuItem::Zaznam1, true);
    TGame game(view);
    game.Init();
    const auto earlier = game.GameRecord;
    view.SetChecked(MenuItem::Zaznam1, false);
    view.SetChecked(MenuItem::N12x12, true);
    game.NewGame();
    EXPECT_FALSE(game.Recording);
    // The lines still describe the 8 x 8 game although a 12 x 12 game is now running. A non-empty
    // GameRecord is thus no sign that the current game is being recorded; Recording tells that.
    EXPECT_EQ(game.GameRecord, earlier);
}

struct EndCase {
    const char* name;
    std::vector<std::string> rows;
    unsigned toMove;
    // 0 means that the game goes on, 1 or 2 names the side with more stones, and 3 is a draw.
    // "OpponentStuck" ends with 3 stones against 1, hence 1.
    unsigned result;
};

class CheckEndCases : public testing::TestWithParam<EndCase> {};

TEST_P(CheckEndCases, ResultAndLock)
{
    HeadlessView view;
    TGame game(view);
    setPosition(game, GetParam().rows, GetParam().toMove);
    game.CheckEnd();
    // Expected in each case, also where the game goes on: CheckEnd does not release the lock.
    EXPECT_TRUE(game.Busy);
    EXPECT_EQ(game.Result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckEndCases,
    testing::Values(
        EndCase{"BothCanMove", {"....", ".12.", ".21.", "...."}, 1, 0},
        // Player 1 to move can play at (2,0); player 2 has no move: the game ends all the same.
        EndCase{"OpponentStuck", {"12..", "....", "....", "11.."}, 1, 1},
        EndCase{"EqualCountsEmptyCellsLeft", {"1.2.", "....", "....", "...."}, 2, 3},
        EndCase{"MoreStonesForTwo", {"222.", "2...", "....", "...."}, 1, 2}),
    [](const auto& row) { return std::string(row.param.name); });
} // namespace
