// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/boardtext.h"
#include "engine/notation/ggf.h"
#include "gamestate.h"
#include "play/replay.h"
#include "randomrestore.h"

using notation::NotationError;
using Kind = NotationError::Kind;

namespace {

// Every state that one undo after another reaches, from `game` back to the first.
std::vector<GameState> undoChain(TGame game, GameHistory history)
{
    // Both arguments are copies, so walking back leaves the caller's game and history as they
    // were. The chain begins with the state the game is in now, before any undo.
    std::vector<GameState> chain{stateOf(game)};
    while (history.canUndo()) {
        // The position being left is handed in with its player to move, the same form in which
        // steps are filed.
        auto target = history.undo({GameHistory::stateOf(game), game.CurrentPlayer});
        // canUndo only says that something is filed, while undo may still refuse it. Stopping here
        // ends the loop and leaves a shorter chain, which then differs from the one it is compared
        // with.
        if (!target) break;
        // The history only hands out the earlier position, so it has to be put into the game here,
        // or the next round would file and record the same state again.
        GameHistory::restoreState(game, std::move(target->game));
        chain.push_back(stateOf(game));
    }
    return chain;
}

// Keeps the moves and drops who made them, so a replay has to work out the players by itself.
// Passes stay in the list as moves.
std::vector<Move> movesOf(const TGame& game)
{
    std::vector<Move> moves;
    for (const GameMove& m : game.moves())
        moves.push_back(m.move);
    return moves;
}

// Fields not named here, such as the rules, the levels and recording, keep the defaults of
// GameSettings; tests that need others set them on the result.
GameSettings settingsFor(GameKind type, Starter starter = Starter::Person)
{
    GameSettings s;
    s.gameType = type;
    s.starter = starter;
    return s;
}

// Ten moves without a pass, so black, who began, is to move again after the last.
const char* const Tiger = "f5d6c3d3c4f4f6f3e6e7";
// The shortest way to an end under this program's rule: after the eighth
// move black, to move, has no legal move, with 8 stones to white's 4.
const char* const EarlyEnd = "e6f6g6g7c4h6h8f8";

// The view is declared before the game that refers to it, so it is built first and destroyed last.
class ReplayTest : public testing::Test {
protected:
    RandomRestore restore;
    HeadlessView view;
    TGame shown{view};
};

// A game played in the window, each step filed as the window files it.
struct Played {
    const char* name;
    GameKind type;
    Starter starter;
    // m: the person's move on the first legal cell, c: the computer's move, p: a pass.
    const char* steps;
};

void PrintTo(const Played& p, std::ostream* os)
{
    *os << p.name << " " << p.steps;
}

class SameAsPlayed : public ReplayTest, public testing::WithParamInterface<Played> {};

// Replayed move by move, a game has the history that playing it gave: every
// undo reaches the same position as it did after the game was played.
TEST_P(SameAsPlayed, UndoesAsThePlayedGame)
{
    // A fixed seed makes the computer's moves in the played game the same in each run, so a
    // failure can be repeated.
    Rng::Global().Seed(11);
    const Played& p = GetParam();
    TGame played{view};
    played.Init();
    played.NewGame(settingsFor(p.type, p.starter));
    GameHistory history;
    for (const char* c = p.steps; *c; ++c) {
        // Taken before the step, because noteStep is given the state that an undo should bring
        // back along with the game as it stands afterwards.
        GameHistory::Entry before{GameHistory::stateOf(played), played.CurrentPlayer};
        if (*c == 'm') {
            const auto cell = marked(played, played.CurrentPlayer).front();
            played.PlayTurn(static_cast<std::uint8_t>(cell.first),
                            static_cast<std::uint8_t>(cell.second));
        } else if (*c == 'c') {
            // On the computer's turn the arguments name no cell; the call only sets the computer's
            // move going.
            played.PlayTurn(0, 0);
        } else {
            played.PassTurn();
        }
        history.noteStep(std::move(before), played);
    }

    shown.Init();
    // The replay gets nothing but the settings and the bare moves; neither the played game nor its
    // history is passed in.
    const ReplayedGame replayed =
        replayGame(shown, settingsFor(p.type, p.starter), movesOf(played));
    EXPECT_EQ(stateOf(replayed.game), stateOf(played));
    EXPECT_TRUE(replayed.game.IsConsistent());
    // Comparing whole chains also compares how moves are grouped into steps. If the replay filed a
    // person's move and the computer's reply apart where play files them together, its chain would
    // be longer and the test would fail.
    EXPECT_EQ(undoChain(replayed.game, replayed.history), undoChain(played, history));
}

INSTANTIATE_TEST_SUITE_P(
    ByGameType, SameAsPlayed,
    testing::Values(
        Played{"PersonAgainstPerson", GameKind::PersonVsPerson, Starter::Person, "mmmpmmm"},
        Played{"PersonFirstAgainstTheComputer", GameKind::PersonVsComputer, Starter::Person,
               "mcmcpcmc"},
        Played{"ComputerFirstAgainstAPerson", GameKind::PersonVsComputer, Starter::Computer,
               "cmcmcm"},
        Played{"ComputerAgainstComputer", GameKind::ComputerVsComputer, Starter::Person, "cccccc"}),
    [](const testing::TestParamInfo<Played>& row) { return std::string(row.param.name); });

TEST_F(ReplayTest, TheGameGoesOnInItsViewWithTheSettingsGiven)
{
    shown.Init();
    // The counters are read after Init, so that only what the replay itself adds is measured.
    const long long drawsBefore = view.draws;
    const long long soundsBefore = view.sounds;
    GameSettings settings = settingsFor(GameKind::PersonVsComputer, Starter::Computer);
    settings.level1 = 5;
    ReplayedGame replayed = replayGame(shown, settings, notation::readMoveString(Tiger));
    EXPECT_EQ(view.draws, drawsBefore) << "nothing is drawn while the game is played again";
    EXPECT_EQ(view.sounds, soundsBefore);
    EXPECT_EQ(replayed.game.GameType, raw(GameKind::PersonVsComputer));
    // The computer starts and so holds side 1, which leaves side 2 to the person.
    EXPECT_EQ(replayed.game.HumanPlayer, 2);
    EXPECT_EQ(replayed.game.Skill[1], 5);
    EXPECT_EQ(replayed.game.moves().size(), 10u);
    // Ten moves are an even number, so side 1 is to move again. That is the computer here, yet the
    // replay hands the game over idle, with Busy false, and makes no move for it.
    EXPECT_EQ(replayed.game.CurrentPlayer, 1);
    EXPECT_FALSE(replayed.game.Busy);
    EXPECT_EQ(replayed.shownTurn, 1);
    replayed.game.Draw();
    EXPECT_EQ(view.draws, drawsBefore + 1) << "the game is shown in the view of the shown game";
    EXPECT_EQ(shown.moves().size(), 0u) << "the shown game stays as it was";
}

TEST_F(ReplayTest, SoundOnInTheViewStaysSilent)
{
    shown.Init();
    // With sound switched on, a replay that went through the ordinary playing of stones could
    // sound or wait. Both counters must stand still, and the menu mark must still be set
    // afterwards.
    view.SetChecked(MenuItem::Zvuk1, true);
    const long long sounds = view.sounds;
    const long long waits = view.waits;
    replayGame(shown, settingsFor(GameKind::PersonVsPerson), notation::readMoveString(Tiger));
    EXPECT_EQ(view.sounds, sounds);
    EXPECT_EQ(view.waits, waits);
    EXPECT_TRUE(view.IsChecked(MenuItem::Zvuk1));
}

TEST_F(ReplayTest, PassesAreMovesOfWhoeverIsToMove)
{
    shown.Init();
    // Against the computer, on the computer's turn, as a file may have it.
    const std::vector<Move> moves = {Move::at(5, 3), Move::pass(), Move::at(3, 5)};
    // Cells are column, then row, from zero, with rows counted from the bottom of the notation:
    // at(5, 3) is f5 and at(3, 5) is d3. After f5 and white's pass, black's d3 turns d4, so the
    // third move is legal only if the pass really changed the side to move.
    const ReplayedGame replayed = replayGame(shown, settingsFor(GameKind::PersonVsComputer), moves);
    ASSERT_EQ(replayed.game.moves().size(), 3u);
    EXPECT_EQ(replayed.game.moves()[1].player, Player::Second);
    EXPECT_TRUE(replayed.game.moves()[1].move.isPass());
    EXPECT_EQ(replayed.game.moves()[2].player, Player::First);
    EXPECT_EQ(replayed.game.CurrentPlayer, 2);
}

TEST_F(ReplayTest, AGameThatEndsIsOverWithItsResult)
{
    shown.Init();
    const ReplayedGame replayed = replayGame(shown, settingsFor(GameKind::PersonVsPerson),
                                             notation::readMoveString(EarlyEnd));
    EXPECT_EQ(replayed.game.Result, raw(GameResult::FirstWins));
    // Busy stays set once a game is over, unlike after a replay that stops in mid-game.
    EXPECT_TRUE(replayed.game.Busy);
    // Four stones at the start and eight moves make twelve, here 8 and 4.
    EXPECT_EQ(replayed.game.StoneCount[1], 8);
    EXPECT_EQ(replayed.game.StoneCount[2], 4);
    // The turn line keeps the player it named before the last move, white's.
    EXPECT_EQ(replayed.shownTurn, 2);
}

TEST_F(ReplayTest, ANewGameWhileRecordingWritesItsHeader)
{
    shown.Init();
    shown.GameRecord = {"older"};
    GameSettings settings = settingsFor(GameKind::PersonVsPerson);
    settings.recording = true;
    const ReplayedGame replayed = replayGame(shown, settings, notation::readMoveString(Tiger));
    // An ASSERT, since the next line reads index 4, which a shorter record would not have.
    ASSERT_EQ(replayed.game.GameRecord.size(), 8u);
    EXPECT_EQ(replayed.game.GameRecord[4], "1") << "the header of the game's start";
    EXPECT_EQ(shown.GameRecord, RecordLines{"older"});
}

struct Fault {
    const char* name;
    std::vector<Move> moves;
    Kind kind;
    // Counted from one: in "f5f5" the second f5 is the fault, so the number is 2.
    unsigned number;
    // The move as the message names it: a cell in notation, PA for a pass, or the bare coordinates
    // when the cell lies off the board and has no name.
    const char* token;
};

class Faults : public ReplayTest, public testing::WithParamInterface<Fault> {};

TEST_P(Faults, NameTheFirstMoveThatCannotBePlayed)
{
    shown.Init();
    // Written out as text before the attempt, to show afterwards that a replay which fails halfway
    // has left the shown game alone, even though its first moves were playable.
    const std::string before = notation::writeBoard(shown);
    try {
        replayGame(shown, settingsFor(GameKind::PersonVsPerson), GetParam().moves);
        // Reached only if nothing was thrown; FAIL leaves the test at once, so the checks after
        // the catch are skipped.
        FAIL() << "played";
    } catch (const NotationError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind) << e.what();
        EXPECT_EQ(e.moveNumber(), GetParam().number);
        EXPECT_EQ(e.token(), GetParam().token);
    }
    EXPECT_EQ(notation::writeBoard(shown), before);
    EXPECT_TRUE(shown.moves().empty());
}

std::vector<Move> withMore(const char* moveString, std::vector<Move> more)
{
    std::vector<Move> moves = notation::readMoveString(moveString);
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

// In "f5c4" the cell c4 would be legal for black, but after f5 white is to move and turns nothing
// there. EarlyEnd has eight moves, so whatever is added to it is number 9 and meets a finished
// game, be it a stone or a pass.
INSTANTIATE_TEST_SUITE_P(
    Replay, Faults,
    testing::Values(
        Fault{"ACellTaken", notation::readMoveString("f5f5"), Kind::IllegalMove, 2, "f5"},
        Fault{"ACellThatTurnsNothing", notation::readMoveString("f5d6a1"), Kind::IllegalMove, 3,
              "a1"},
        Fault{"TheOtherSidesMove", notation::readMoveString("f5c4"), Kind::IllegalMove, 2, "c4"},
        Fault{"AMoveAfterTheEnd", withMore(EarlyEnd, {Move::at(3, 5)}), Kind::GameOver, 9, "d3"},
        Fault{"APassAfterTheEnd", withMore(EarlyEnd, {Move::pass()}), Kind::GameOver, 9, "PA"},
        Fault{
            "ACellOffTheBoard", {Move::at(5, 3), Move::at(9, 9)}, Kind::IllegalMove, 2, "(9, 9)"}),
    [](const testing::TestParamInfo<Fault>& row) { return std::string(row.param.name); });
// A game of tournament rules in which white, after black's a7, had no move and passed.
const char* const WithAPass =
    "c4c5b6d3c6e3d2c3b4a4b3a3c2e1d1c1f6d6b5c7e6d7a5a6b2f5c8g6a2d8e8a1e7f8g8"
    "b7f4g3f7f3h6h7h8g7g5h5e2f1a8f2h3g4h4h2b1b8a7";
// Three moves that fill the board: 57 before the pass and these make 60, and with the four stones
// of the start all 64 cells are taken.
const char* const AfterThePass = "g2g1h1";

GameSettings tournament()
{
    GameSettings settings = settingsFor(GameKind::PersonVsPerson);
    settings.rules = RuleSet::Tournament;
    return settings;
}

struct PassListCase {
    const char* name;
    std::vector<Move> moves;
};

class TournamentReplay : public ReplayTest, public testing::WithParamInterface<PassListCase> {};

// The list may hold the pass that the rules make, or leave it out, as move
// strings do: the game is the same, its pass included, and it ends as played.
TEST_P(TournamentReplay, PlaysThePassWhetherTheListHoldsItOrNot)
{
    shown.Init();
    const ReplayedGame replayed = replayGame(shown, tournament(), GetParam().moves);
    // 60 stones and one pass. The 57 moves before the pass have the indexes 0 to 56, so the pass
    // lies at 57 in both cases, whether it was listed or made by the rules.
    ASSERT_EQ(replayed.game.moves().size(), 61u);
    EXPECT_EQ(replayed.game.moves()[57].player, Player::Second);
    EXPECT_TRUE(replayed.game.moves()[57].move.isPass());
    EXPECT_EQ(replayed.game.Result, raw(GameResult::FirstWins));
    // On a full board of 64 a lead of 26 means 45 stones to 19.
    EXPECT_EQ(int(replayed.game.FinalCount(1)) - int(replayed.game.FinalCount(2)), 26);
    EXPECT_TRUE(replayed.game.IsConsistent());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TournamentReplay,
    testing::Values(PassListCase{"WithThePass", withMore(WithAPass,
                                                         [] {
                                                             // This list holds the pass in front of the last
                                                             // three moves, 61 entries in all; the other case has
                                                             // 60.
                                                             std::vector<Move> rest{Move::pass()};
                                                             for (const Move m :
                                                                  notation::readMoveString(
                                                                      AfterThePass))
                                                                 rest.push_back(m);
                                                             return rest;
                                                         }())},
                    PassListCase{"WithoutThePass",
                                 withMore(WithAPass, notation::readMoveString(AfterThePass))}),
    [](const testing::TestParamInfo<PassListCase>& row) { return std::string(row.param.name); });

TEST_F(ReplayTest, TournamentRulesRefuseAPassWhileAMoveIsOpen)
{
    shown.Init();
    try {
        // After f5 white has legal moves, so its pass is refused as move 2. Under the program's
        // own rule the same pass is accepted.
        replayGame(shown, tournament(), {Move::at(5, 3), Move::pass()});
        FAIL() << "played";
    } catch (const NotationError& e) {
        EXPECT_EQ(e.kind(), Kind::IllegalMove);
        EXPECT_EQ(e.moveNumber(), 2u);
        EXPECT_EQ(e.token(), "PA");
    }
}

// The program's rule ends the game as soon as the side not to move has none,
// long before the pass.
TEST_F(ReplayTest, TheProgramsRuleEndsTheSameGameEarlier)
{
    shown.Init();
    try {
        replayGame(shown, settingsFor(GameKind::PersonVsPerson),
                   notation::readMoveString(WithAPass));
        FAIL() << "played";
    } catch (const NotationError& e) {
        EXPECT_EQ(e.kind(), Kind::GameOver);
        // The first 36 moves are played and end the game; the 37th, f4, is the first one refused.
        EXPECT_EQ(e.moveNumber(), 37u);
    }
}

} // namespace
