// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/boardtext.h"
#include "engine/position/position.h"
#include "randomrestore.h"

// Failures show the board in the board text format. Found by its argument's
// namespace, so it stands outside the test's own.
void PrintTo(const Position& p, std::ostream* os);
// Googletest calls this when an assertion on a Position fails. The cast to int makes the player
// print as a number, which a byte-sized value would not do in a stream.
void PrintTo(const Position& p, std::ostream* os)
{
    *os << p.size() << "x" << p.size() << ", player " << int(raw(p.toMove())) << " to move\n"
        << notation::writeBoard(p);
}

namespace {
// Any size other than 8 or 10 gives the 12 x 12 item, so callers must pass only 8, 10 or 12: a 9
// would pick the largest board without an error.
MenuItem sizeItem(unsigned size)
{
    return size == 8 ? MenuItem::N8x8 : size == 10 ? MenuItem::N10x10 : MenuItem::N12x12;
}

// The cells of a set in the order its range-for gives them.
Cells listed(const BoardCells& set)
{
    Cells cells;
    for (const Move m : set)
        cells.emplace_back(m.x(), m.y());
    return cells;
}

// The move that the game made last.
Move lastMoveOf(const TGame& game)
{
    // A game without a last move also gives a pass, so a pass returned here does not prove that
    // one was made.
    return game.lastMove() ? game.lastMove()->move : Move::pass();
}

// One seed feeds both generators of the test, so a failing row replays the same games; games is
// how many are played to the end on one TGame.
struct GamesCase {
    unsigned size;
    std::uint32_t seed;
    unsigned games;
};

class RandomGames : public testing::TestWithParam<GamesCase> {};

// Games of chosen moves, passes and computer moves of every level, each
// turn taken through PlayTurn or PassTurn as the window takes it; the core
// plays the same moves on its own position.
TEST_P(RandomGames, GameAndCoreStayEqualAfterEveryMove)
{
    const GamesCase c = GetParam();
    RandomRestore restore;
    Rng::Global().Seed(c.seed);
    std::mt19937 pick(c.seed);
    HeadlessView view;
    // The size must be checked before Init and stay checked: every NewGame below is expected to
    // give the start position of this size.
    view.SetChecked(sizeItem(c.size), true);
    view.quiet = true;
    TGame game(view);
    game.Init();
    // writeTo must replace a larger game's position, leftovers and all.
    HeadlessView otherView;
    otherView.SetChecked(MenuItem::N12x12, true);
    TGame other(otherView);
    other.Init();
    // Taken after Init, so that only draws and sounds of the later writeTo calls could change the
    // counts compared at the end.
    const long long draws = otherView.draws, sounds = otherView.sounds;
    unsigned passes = 0, computerMoves = 0;
    for (unsigned g = 0; g < c.games; ++g) {
        game.NewGame();
        // Read from the game once per game and from then on advanced only by play. Reading it
        // again after each turn would hide a difference instead of showing it.
        Position pos = Position::from(game);
        ASSERT_EQ(pos, Position::start(c.size));
        while (game.Result == raw(GameResult::Open)) {
            const Player side = pos.toMove();
            // Of the ten values, 0 passes, 1 to 3 let the computer move and 4 to 9 play a chosen
            // cell, so about one turn in ten is a pass.
            const unsigned roll = pick() % 10;
            if (roll == 0) {
                game.GameType = raw(GameKind::PersonVsPerson);
                game.PassTurn();
                // The default rules take a pass even from a side that has moves, so no check of
                // the legal moves comes first.
                pos = pos.play(Move::pass());
                ++passes;
            } else if (roll < 4) {
                game.GameType = raw(GameKind::ComputerVsComputer);
                // Gives levels 1 to 4, set for the side to move only; the other side keeps the
                // level of its own last computer turn.
                game.Skill[raw(side)] = static_cast<std::uint8_t>(1 + pick() % 4);
                const std::size_t made = game.moves().size();
                game.PlayTurn(0, 0);
                // With both sides played by the computer, one PlayTurn must still make exactly one
                // move. A second one would leave pos a move behind, and lastMove would no longer
                // be the move to compare.
                ASSERT_EQ(game.moves().size(), made + 1);
                const Move m = lastMoveOf(game);
                ASSERT_EQ(game.lastMove()->player, side);
                // Must come before pos is advanced: flips is asked of the board as it stood before
                // the move, while the game already shows the board after it.
                ASSERT_EQ(game.lastMove()->turned, pos.flips(m, side)) << "game " << g;
                pos = pos.play(m);
                ++computerMoves;
            } else {
                game.GameType = raw(GameKind::PersonVsPerson);
                const BoardCells legal = pos.legalMoves(side);
                // The remainder needs a count above zero. That holds because the game is over as
                // soon as either side has no move, so in an open game the side to move has at
                // least one.
                unsigned k = pick() % legal.count();
                for (const Move m : legal) {
                    // Skips k cells and plays the next. With k = 2 the first two cells see 2 and 1
                    // and are skipped, and the third sees 0 and is played. The unsigned k wraps at
                    // that point, which does no harm because the loop is left below.
                    if (k-- > 0) continue;
                    game.PlayTurn(static_cast<std::uint8_t>(m.x()),
                                  static_cast<std::uint8_t>(m.y()));
                    ASSERT_EQ(lastMoveOf(game), m);
                    ASSERT_EQ(game.lastMove()->turned, pos.flips(m, side)) << "game " << g;
                    pos = pos.play(m);
                    break;
                }
            }
            // Position::from also throws when marks or counters disagree with the stones, so this
            // line tests the game's bookkeeping as well as the equality.
            ASSERT_EQ(Position::from(game), pos) << "game " << g;
            ASSERT_TRUE(pos.matches(game));
            ASSERT_TRUE(game.IsConsistent());
            ASSERT_EQ(game.Result, raw(pos.result()));
            ASSERT_EQ(pos.isOver(), game.Result != raw(GameResult::Open));
            // Compared as sequences, so the core must give its moves in the same order as the
            // game's marks, not just the same cells.
            ASSERT_EQ(listed(pos.legalMoves(pos.toMove())), marked(game, raw(pos.toMove())));
            // The same target is reused after each turn, so it holds the position before this one,
            // and after a finished game the last board of that game.
            pos.writeTo(other);
            ASSERT_TRUE(other.IsConsistent());
            ASSERT_EQ(Position::from(other), pos);
        }
    }
    // Guards the test itself: without a single pass or computer move, the checks in those branches
    // would have passed unseen.
    EXPECT_GT(passes, 0u);
    EXPECT_GT(computerMoves, 0u);
    EXPECT_EQ(otherView.draws, draws) << "writeTo draws nothing";
    EXPECT_EQ(otherView.sounds, sounds);
}

INSTANTIATE_TEST_SUITE_P(BySize, RandomGames,
                         testing::Values(GamesCase{8, 11, 60}, GamesCase{10, 12, 30},
                                         GamesCase{12, 13, 20}),
                         [](const testing::TestParamInfo<GamesCase>& row) {
                             return "Size" + std::to_string(row.param.size);
                         });

// Every straight run of the opponent's stones that fits on the board, from
// every cell in every direction, alone on an empty board: the core finds the
// same marks for both players as TGame (or Position::from would refuse) and
// turns the run as MakeMove does.
class Lines : public testing::TestWithParam<unsigned> {};

TEST_P(Lines, EveryRunIsTurnedAsTheGameTurnsIt)
{
    // Signed, because the target computed below may fall at negative coordinates before it is
    // tested.
    const int n = int(GetParam());
    HeadlessView view;
    TGame game(view);
    unsigned cases = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (const Direction d : Directions)
                for (int length = 1; length <= n - 2; ++length) {
                    // The run lies between the own stone and the target, hence length + 1 steps.
                    // From (0,0) with step (1,0) and length 3, the opponent holds (1,0) to (3,0)
                    // and the target is (4,0). The longest run is n - 2, as the two ends take a
                    // cell each.
                    const int tx = x + (length + 1) * d.dx, ty = y + (length + 1) * d.dy;
                    // Testing the target is enough: the start is on the board and the line is
                    // straight, so the cells between them are on it too.
                    if (tx < 0 || ty < 0 || tx >= n || ty >= n) continue;
                    std::vector<std::string> rows(n, std::string(n, '.'));
                    rows[y][x] = '1';
                    for (int k = 1; k <= length; ++k)
                        rows[y + k * d.dy][x + k * d.dx] = '2';
                    setPosition(game, rows);
                    // Taken before MakeMove changes the game; the position after the move is then
                    // worked out by the core alone and compared with the game's.
                    const Position pos = Position::from(game);
                    const Move target = Move::at(unsigned(tx), unsigned(ty));
                    ASSERT_EQ(pos.flips(target, Player::First).count(), unsigned(length))
                        << x << "," << y << " towards " << int(d.dx) << "," << int(d.dy);
                    game.MakeMove(static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty));
                    ASSERT_TRUE(pos.play(target).matches(game));
                    ++cases;
                }
    EXPECT_GT(cases, 0u);
}

// Two stones that would be neighbours if the rows ran on into each other
// (the last cell of a row and the first of the next, read as one string of
// bits): no move may come of it.
TEST_P(Lines, RowsDoNotWrapIntoEachOther)
{
    const int n = int(GetParam());
    HeadlessView view;
    TGame game(view);
    // Steps in a row-by-row cell index: along a row and along both diagonals, each both ways.
    // Steps of n and -n are absent because they keep the column and so cannot run over a row's
    // edge.
    const int steps[] = {1, -1, n + 1, -n - 1, n - 1, 1 - n};
    unsigned cases = 0;
    for (int cell = 0; cell < n * n; ++cell) {
        for (const int step : steps) {
            const int next = cell + step, beyond = cell + 2 * step;
            if (next < 0 || next >= n * n || beyond < 0 || beyond >= n * n) continue;
            // Adds up the column changes of both steps. A true line gives at most 2. On 8 x 8,
            // cells 5, 6, 7 give 1 + 1 = 2 and are skipped, while cells 6, 7, 8 give 1 + 7 = 8
            // because cell 8 starts the next row, and are tested.
            const int jump = std::abs(next % n - cell % n) + std::abs(beyond % n - next % n);
            if (jump <= 2) continue;
            // Both orders, so that each player in turn would be the one to gain a move at the
            // empty cell beyond.
            for (const char* pair : {"12", "21"}) {
                std::vector<std::string> rows(n, std::string(n, '.'));
                rows[cell / n][cell % n] = pair[0];
                rows[next / n][next % n] = pair[1];
                setPosition(game, rows);
                // The board may still hold real moves: with "12" on cells 6 and 7 of 8 x 8, player
                // 2 can play cell 5. So the test does not ask for an empty move list, but relies
                // on Position::from throwing when the core's moves differ from the game's marks.
                ASSERT_NO_THROW(Position::from(game)) << "cells " << cell << ", " << next;
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0u);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, Lines, testing::Values(8u, 10u, 12u),
                         [](const testing::TestParamInfo<unsigned>& row) {
                             return "Size" + std::to_string(row.param);
                         });

// A game of 8 x 8 a few moves in, with marks of both players on the board.
struct Midgame {
    // Declared before game, which is built on it: members are initialised in the order of
    // declaration.
    HeadlessView view;
    TGame game{view};
    Midgame()
    {
        game.Init();
        for (int i = 0; i < 3; ++i) {
            // Takes the first marked cell of whoever is to move, so the three moves are the same
            // in each run and every corruption starts from the same board.
            const auto [x, y] = marked(game, game.CurrentPlayer).front();
            game.MakeMove(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        }
    }
};

// A cell marked for player p.
std::pair<unsigned, unsigned> markedCell(const TGame& game, unsigned p)
{
    // Player p must have at least one mark, since front() on an empty list is undefined.
    const auto cells = marked(game, p);
    return {unsigned(cells.front().first), unsigned(cells.front().second)};
}

// One way to spoil a consistent game; name becomes the test's name, so it may hold only letters,
// digits and underscores.
struct Corruption {
    const char* name;
    std::function<void(TGame&)> apply;
};

class CorruptedGame : public testing::TestWithParam<Corruption> {};

TEST_P(CorruptedGame, IsAnInternalError)
{
    Midgame m;
    ASSERT_TRUE(m.game.IsConsistent());
    // Must be read before apply, as the spoilt game can no longer be converted. On that game
    // matches has to answer false, while Position::from has to throw.
    const Position clean = Position::from(m.game);
    GetParam().apply(m.game);
    EXPECT_FALSE(clean.matches(m.game));
    // Only ETumbrikBar is caught. An exception of an unrelated type leaves the test body and fails
    // it, so the type is checked along with the text.
    try {
        Position::from(m.game);
        ADD_FAILURE() << "accepted";
    } catch (const ETumbrikBar& e) {
        EXPECT_STREQ(e.what(), "Internal error");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptedGame,
    testing::Values(Corruption{"OwnerThreeOnAStone", [](TGame& g) { g.Board(3, 3) = 3; }},
                    Corruption{"OwnerThreeOnAnEmptyCell", [](TGame& g) { g.Board(0, 0) = 3; }},
                    Corruption{"MarkOnAStone", [](TGame& g) { g.Board(3, 3) |= markOf(1); }},
                    Corruption{"BitAboveTheMarks", [](TGame& g) { g.Board(0, 0) |= 16; }},
                    Corruption{"MarkMissingCounterAlong",
                               [](TGame& g) {
                                   const auto [x, y] = markedCell(g, 2);
                                   // The mark and its counter go down together, so the totals
                                   // still agree and only a comparison of each mark with the real
                                   // moves can find the gap. The cast is needed because ~ works on
                                   // int.
                                   g.Board(x, y) &= static_cast<Cell>(~markOf(2));
                                   --g.LegalCount[2];
                               }},
                    Corruption{"StrayMarkCounterAlong",
                               [](TGame& g) {
                                   // The reverse case: an extra mark that the counter includes, on
                                   // a corner where no move is possible.
                                   g.Board(0, 0) = markOf(1);
                                   ++g.LegalCount[1];
                               }},
                    Corruption{"StoneCounterHigh", [](TGame& g) { ++g.StoneCount[1]; }},
                    Corruption{"StoneCounterLow", [](TGame& g) { --g.StoneCount[2]; }},
                    Corruption{"LegalCounterHigh", [](TGame& g) { ++g.LegalCount[2]; }},
                    Corruption{"LegalCounterLow", [](TGame& g) { --g.LegalCount[1]; }},
                    Corruption{"UnknownBoardSize", [](TGame& g) { g.BoardSize = 9; }},
                    Corruption{"NoPlayerToMove", [](TGame& g) { g.CurrentPlayer = 0; }},
                    Corruption{"PlayerThreeToMove", [](TGame& g) { g.CurrentPlayer = 3; }}),
    [](const testing::TestParamInfo<Corruption>& row) { return row.param.name; });

TEST(Position, StartOfEverySize)
{
    for (const unsigned size : {8u, 10u, 12u}) {
        HeadlessView view;
        view.SetChecked(sizeItem(size), true);
        TGame game(view);
        game.Init();
        const Position start = Position::start(size);
        // Ties the core's own start position to the one the game sets up in Init, marks and
        // counters included.
        EXPECT_TRUE(start.matches(game)) << size;
        EXPECT_EQ(start.toMove(), Player::First);
        EXPECT_EQ(start.stoneCount(Player::First), 2u);
        EXPECT_EQ(start.stoneCount(Player::Second), 2u);
        EXPECT_FALSE(start.isOver());
        EXPECT_EQ(start.result(), GameResult::Open);
        // Player 1 is to move, yet the marks of player 2 are compared: the game keeps marks for
        // both sides at all times.
        EXPECT_EQ(listed(start.legalMoves(Player::Second)), marked(game, 2));
    }
    EXPECT_THROW(Position::start(9), std::invalid_argument);
    EXPECT_THROW(Position::start(0), std::invalid_argument);
}

TEST(Position, PassHandsTheTurnOverAndChangesNoStone)
{
    const Position start = Position::start(10);
    const Position passed = start.play(Move::pass());
    EXPECT_EQ(passed.toMove(), Player::Second);
    EXPECT_EQ(passed.stones(Player::First), start.stones(Player::First));
    EXPECT_EQ(passed.stones(Player::Second), start.stones(Player::Second));
    // Two passes give a position equal to the start, so equality takes in no move history or count
    // of passes.
    EXPECT_EQ(passed.play(Move::pass()), start);
    EXPECT_TRUE(Move::pass().isPass());
    EXPECT_FALSE(Move::at(0, 0).isPass());
}

TEST(Position, RefusesWhatIsNotAMoveOfTheSideToMove)
{
    const Position start = Position::start(8);
    EXPECT_THROW(start.play(Move::at(3, 3)), std::invalid_argument) << "a stone's cell";
    EXPECT_THROW(start.play(Move::at(0, 0)), std::invalid_argument) << "turns nothing";
    // Player 2 could play here, over (3,3) to its stone at (3,4), but play accepts only moves of
    // the side to move.
    EXPECT_THROW(start.play(Move::at(3, 2)), std::invalid_argument) << "the other side's move";
    // Move::at knows only the largest board, so it accepts column 8; the refusal comes from play,
    // which knows that this board has 8 columns.
    EXPECT_THROW(start.play(Move::at(8, 0)), std::out_of_range) << "off this board";
    EXPECT_THROW(Move::at(TBoard::Capacity, 0), std::out_of_range);
    EXPECT_THROW(start.owner(0, 8), std::out_of_range);
    EXPECT_THROW(start.legalMoves(Player::None), std::out_of_range);
    // The size given to sized must be the position's own; it does not convert between sizes.
    EXPECT_THROW(start.sized<10>(), std::logic_error);
}

// Unlike play, flips does not throw for a cell that cannot be played: a stone's cell, a pass or a
// cell off the board gives an empty set. It answers for the player named, whoever is to move.
TEST(Position, FlipsOnlyForALegalCell)
{
    const Position start = Position::start(8);
    // From (4,2) downwards lie player 2's stone at (4,3) and player 1's at (4,4), so just the one
    // between is turned.
    EXPECT_EQ(start.flips(Move::at(4, 2), Player::First).count(), 1u);
    EXPECT_TRUE(start.flips(Move::at(4, 2), Player::First).contains(Move::at(4, 3)));
    EXPECT_FALSE(start.flips(Move::at(4, 2), Player::Second).any());
    EXPECT_EQ(start.flips(Move::at(3, 2), Player::Second).count(), 1u) << "not to move";
    EXPECT_FALSE(start.flips(Move::at(3, 3), Player::First).any()) << "a stone's cell";
    EXPECT_FALSE(start.flips(Move::pass(), Player::First).any());
    EXPECT_FALSE(start.flips(Move::at(9, 9), Player::First).any());
}

TEST(Position, EndsWhenEitherSideHasNoMove)
{
    HeadlessView view;
    TGame game(view);
    // Player 2 can move (at the right of player 1), player 1 cannot: over, whoever is to move.
    setPosition(game,
                {"221.....", "........", "........", "........", "........", "........", "........",
                 "........"},
                2);
    const Position pos = Position::from(game);
    EXPECT_TRUE(pos.legalMoves(Player::Second).any());
    EXPECT_FALSE(pos.legalMoves(Player::First).any());
    EXPECT_TRUE(pos.isOver());
    // A finished position still accepts a pass under the program's rules, and handing over the
    // turn does not reopen the game.
    EXPECT_TRUE(pos.play(Move::pass()).isOver());
    EXPECT_EQ(pos.result(), GameResult::SecondWins);
    // The game's Result is settled by this call, so it must come before the comparison.
    game.CheckEnd();
    EXPECT_EQ(game.Result, raw(pos.result()));
}

// A board with the answers expected under each rule set. Players 1 and 2 in rows are the X and O
// of the margins. A margin is read only where its own flag says the game is over; elsewhere its 0
// is a filler.
struct Ending {
    const char* name;
    std::vector<std::string> rows;
    unsigned toMove;
    bool overByTheEndRule;
    bool overUnderTournamentRules;
    // Expected of the tournament position only; under the program's rules no row has a forced
    // pass.
    bool mustPass;
    int marginOfX;           // under the program's rule, once over
    int tournamentMarginOfX; // under tournament rules, once over
};

class Endings : public testing::TestWithParam<Ending> {};

// One board under both rule sets: when the game is over, who must pass, and
// the final margin, with the empty cells to the winner under tournament rules.
TEST_P(Endings, OverPassAndMarginByTheRules)
{
    const Ending& e = GetParam();
    HeadlessView view;
    TGame game(view);
    setPosition(game, e.rows, e.toMove);
    const Position end = Position::from(game);
    const Position tournament = Position::from(game, RuleSet::Tournament);
    EXPECT_EQ(end.rules(), RuleSet::Tumbrik);
    EXPECT_EQ(tournament.rules(), RuleSet::Tournament);
    // The stones and the side to move are the same, so the rule set alone has to make two
    // positions unequal.
    EXPECT_NE(end, tournament);
    EXPECT_EQ(end.isOver(), e.overByTheEndRule);
    EXPECT_EQ(tournament.isOver(), e.overUnderTournamentRules);
    // The size is fixed at 8 here, so a row with a larger board would make sized throw.
    EXPECT_EQ(tournament.sized<8>().mustPass(), e.mustPass);
    EXPECT_FALSE(end.sized<8>().mustPass());
    if (e.overByTheEndRule) {
        EXPECT_EQ(end.margin(Player::First), e.marginOfX);
        EXPECT_EQ(end.margin(Player::Second), -e.marginOfX);
    } else {
        // An open game has no final margin, and asking for one is an error, not a count of the
        // stones so far.
        EXPECT_THROW(end.margin(Player::First), std::logic_error);
    }
    if (e.overUnderTournamentRules) {
        EXPECT_EQ(tournament.margin(Player::First), e.tournamentMarginOfX);
        EXPECT_EQ(tournament.margin(Player::Second), -e.tournamentMarginOfX);
        EXPECT_EQ(tournament.result(), end.result()) << "the same winner";
    } else {
        EXPECT_THROW(tournament.margin(Player::Second), std::logic_error);
        EXPECT_EQ(tournament.result(), GameResult::Open);
    }
    // A pass is a move under tournament rules only for a side without one.
    if (e.mustPass) {
        const Position passed = tournament.play(Move::pass());
        EXPECT_EQ(passed.rules(), RuleSet::Tournament);
        EXPECT_NE(passed.toMove(), tournament.toMove());
    } else if (tournament.legalMoves(tournament.toMove()).any()) {
        // The same pass is refused by one rule set and taken by the other. A finished tournament
        // board, where neither side has a move, reaches neither branch.
        EXPECT_THROW(tournament.play(Move::pass()), std::invalid_argument);
        EXPECT_NO_THROW(end.play(Move::pass()));
    }
}

// Both margins count from X. In the first row 1 X against 2 O gives -1. With 3 X, 1 O and 60 empty
// cells the margin is 3 - 1 = 2 by stones, and 63 - 1 = 62 once the empty cells go to X. With two
// stones each there is no winner to take them, so both margins are 0.
INSTANTIATE_TEST_SUITE_P(Boards, Endings,
                         testing::Values(
                             // O can move (at the right of X), X cannot.
                             Ending{"XToMoveMustPass",
                                    {"221.....", "........", "........", "........", "........",
                                     "........", "........", "........"},
                                    1,
                                    true,
                                    false,
                                    true,
                                    -1,
                                    0},
                             Ending{"OToMoveWhileXHasNone",
                                    {"221.....", "........", "........", "........", "........",
                                     "........", "........", "........"},
                                    2,
                                    true,
                                    false,
                                    false,
                                    -1,
                                    0},
                             // Neither can move: 3 X, 1 O and 60 empty cells, all X's.
                             Ending{"NeitherCanMove",
                                    {"111.....", "........", "........", "........", "........",
                                     "........", "........", ".......2"},
                                    2,
                                    true,
                                    true,
                                    false,
                                    2,
                                    62},
                             Ending{"EvenStonesNeitherCanMove",
                                    {"11......", "........", "........", "........", "........",
                                     "........", "........", "......22"},
                                    1,
                                    true,
                                    true,
                                    false,
                                    0,
                                    0},
                             Ending{"BothCanMove",
                                    {"........", "........", "........", "...12...", "...21...",
                                     "........", "........", "........"},
                                    1,
                                    false,
                                    false,
                                    false,
                                    0,
                                    0}),
                         [](const testing::TestParamInfo<Ending>& row) { return row.param.name; });

// Tournament rules stay with every position a game reaches, passes and all.
TEST(Position, TheRulesGoWithEveryMove)
{
    std::mt19937 rng(9);
    for (const unsigned size : {8u, 10u, 12u}) {
        Position p = Position::start(size, RuleSet::Tournament);
        EXPECT_NE(p, Position::start(size));
        while (!p.isOver()) {
            EXPECT_EQ(p.rules(), RuleSet::Tournament);
            std::vector<Move> list;
            for (const Move m : p.legalMoves(p.toMove()))
                list.push_back(m);
            // An empty list in an open game means that this side must pass; choosing the pass
            // first also keeps the remainder from dividing by zero. The loop cannot pass for ever,
            // since the game is over once neither side has a move.
            p = p.play(list.empty() ? Move::pass() : list[rng() % list.size()]);
        }
        EXPECT_EQ(p.rules(), RuleSet::Tournament) << "size " << size;
        // Tournament games end only when both sides are out of moves, whereas one side is enough
        // under the program's rules.
        EXPECT_FALSE(p.legalMoves(Player::First).any() || p.legalMoves(Player::Second).any());
    }
}
} // namespace
