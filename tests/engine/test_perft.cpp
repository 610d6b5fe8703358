// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/headlessview.h"
#include "engine/perft.h"
#include "engine/position/position.h"
#include "engine/tgame.h"

namespace {
// An independent generator that recomputes every legal move from the stones
// alone, with the same end rule: a side without a move ends the game.
struct Plain {
    int size;
    std::array<int, 144> cell{};
    int at(int x, int y) const { return cell[y * size + x]; }
    int& at(int x, int y) { return cell[y * size + x]; }

    int flips(int x, int y, int p, int dx, int dy) const
    {
        int n = 0;
        for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < size && cy < size;
             cx += dx, cy += dy) {
            if (at(cx, cy) == 0) return 0;
            if (at(cx, cy) == p) return n;
            ++n;
        }
        return 0;
    }
    bool legal(int x, int y, int p) const
    {
        if (at(x, y) != 0) return false;
        for (const Direction d : Directions)
            if (flips(x, y, p, d.dx, d.dy) > 0) return true;
        return false;
    }
    bool hasMove(int p) const
    {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (legal(x, y, p)) return true;
        return false;
    }
    Plain play(int x, int y, int p) const
    {
        Plain next = *this;
        for (const Direction d : Directions) {
            const int n = flips(x, y, p, d.dx, d.dy);
            for (int k = 1; k <= n; ++k)
                next.at(x + k * d.dx, y + k * d.dy) = p;
        }
        next.at(x, y) = p;
        return next;
    }
};

// Under tournament rules: a side without a move passes, and that pass is one
// move deep; a game over before the last depth counts no leaf.
unsigned long long plainTournamentPerft(const Plain& board, int p, unsigned depth)
{
    if (depth == 0) return 1;
    if (!board.hasMove(p))
        return board.hasMove(3 - p) ? plainTournamentPerft(board, 3 - p, depth - 1) : 0;
    unsigned long long nodes = 0;
    for (int y = 0; y < board.size; ++y)
        for (int x = 0; x < board.size; ++x)
            if (board.legal(x, y, p))
                nodes += plainTournamentPerft(board.play(x, y, p), 3 - p, depth - 1);
    return nodes;
}

unsigned long long plainPerft(const Plain& board, int p, unsigned depth)
{
    if (depth == 0) return 1;
    if (!board.hasMove(1) || !board.hasMove(2)) return 0;
    unsigned long long nodes = 0;
    for (int y = 0; y < board.size; ++y)
        for (int x = 0; x < board.size; ++x)
            if (board.legal(x, y, p)) nodes += plainPerft(board.play(x, y, p), 3 - p, depth - 1);
    return nodes;
}

struct PerftCase {
    MenuItem size;
    unsigned boardSize;
    unsigned depth;
};

class Perft : public testing::TestWithParam<PerftCase> {};

TEST_P(Perft, MarksAgreeWithFullRecomputation)
{
    HeadlessView view;
    view.SetChecked(GetParam().size, true);
    view.quiet = true;
    TGame game(view);
    game.Init();
    Plain plain{int(GetParam().boardSize)};
    for (unsigned x = 0; x < game.BoardSize; ++x)
        for (unsigned y = 0; y < game.BoardSize; ++y)
            plain.at(int(x), int(y)) = int(ownerOf(game.Board(x, y)));
    for (unsigned d = 1; d <= GetParam().depth; ++d)
        EXPECT_EQ(perft(game, d), plainPerft(plain, 1, d)) << "depth " << d;
}

INSTANTIATE_TEST_SUITE_P(AllSizes, Perft,
                         testing::Values(PerftCase{MenuItem::N8x8, 8, 6},
                                         PerftCase{MenuItem::N10x10, 10, 5},
                                         PerftCase{MenuItem::N12x12, 12, 5}));

// The rules core and TGame's walk of its own marks are two codings of one
// rule; they must count alike on every size.
TEST_P(Perft, CoreAgreesWithTheGame)
{
    HeadlessView view;
    view.SetChecked(GetParam().size, true);
    view.quiet = true;
    TGame game(view);
    game.Init();
    const Position start = Position::from(game);
    ASSERT_EQ(start, Position::start(GetParam().boardSize));
    for (unsigned d = 0; d <= GetParam().depth; ++d)
        EXPECT_EQ(perft(start, d), perft(game, d)) << "depth " << d;
}

TEST(Perft, PublishedCountsFromTheStart)
{
    HeadlessView view;
    TGame game(view);
    game.Init();
    const unsigned long long expected[] = {4, 12, 56, 244, 1396, 8200, 55092};
    for (unsigned d = 1; d <= 7; ++d)
        EXPECT_EQ(perft(game, d), expected[d - 1]) << "depth " << d;
}
// Deeper than the game's walk goes in a test; these counts were checked
// against it once.
struct DeepCase {
    unsigned size;
    std::vector<unsigned long long> nodes; // from depth 1
};

class CorePerft : public testing::TestWithParam<DeepCase> {};

TEST_P(CorePerft, CountsFromTheStart)
{
    const Position start = Position::start(GetParam().size);
    for (unsigned d = 1; d <= GetParam().nodes.size(); ++d)
        EXPECT_EQ(perft(start, d), GetParam().nodes[d - 1]) << "depth " << d;
}

// Under tournament rules, as published for 8 x 8 (and counted by other
// programs). Depth 10 would differ: the published 24 571 284 also counts the
// 228 games that have ended after 9 moves, which here count no leaf.
TEST(CorePerft, TournamentCountsFromTheStart)
{
    const Position start = Position::start(8, RuleSet::Tournament);
    const unsigned long long expected[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288};
    for (unsigned d = 1; d <= 9; ++d)
        EXPECT_EQ(perft(start, d), expected[d - 1]) << "depth " << d;
}

struct LateGame {
    unsigned size;
    unsigned seed;
    unsigned empties;
};

class TournamentPerft : public testing::TestWithParam<LateGame> {};

// From late positions of random games, where sides pass, to the end of the
// game: the rules core against the plain generator with passes.
TEST_P(TournamentPerft, CoreAgreesWithFullRecomputation)
{
    const LateGame g = GetParam();
    std::mt19937 rng(g.seed);
    Position p = Position::start(g.size, RuleSet::Tournament);
    while (p.stoneCount(Player::First) + p.stoneCount(Player::Second) + g.empties <
           g.size * g.size) {
        ASSERT_FALSE(p.isOver()) << "the game ended early; take another seed";
        std::vector<Move> moves;
        for (const Move m : p.legalMoves(p.toMove()))
            moves.push_back(m);
        p = p.play(moves.empty() ? Move::pass() : moves[rng() % moves.size()]);
    }
    Plain plain{int(g.size)};
    for (unsigned x = 0; x < g.size; ++x)
        for (unsigned y = 0; y < g.size; ++y)
            plain.at(int(x), int(y)) = int(raw(p.owner(x, y)));
    for (unsigned d = 1; d <= g.empties + 2; ++d)
        EXPECT_EQ(perft(p, d), plainTournamentPerft(plain, int(raw(p.toMove())), d))
            << "depth " << d;
}

INSTANTIATE_TEST_SUITE_P(AllSizes, TournamentPerft,
                         testing::Values(LateGame{8, 1, 8}, LateGame{8, 2, 9}, LateGame{8, 3, 9},
                                         LateGame{8, 4, 8}, LateGame{10, 1, 8}, LateGame{10, 2, 8},
                                         LateGame{12, 1, 8}, LateGame{12, 2, 8}));

INSTANTIATE_TEST_SUITE_P(
    AllSizes, CorePerft,
    testing::Values(DeepCase{8, {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005264}},
                    DeepCase{10, {4, 12, 56, 244, 1396, 8200, 55180, 392268, 3045812}},
                    DeepCase{12, {4, 12, 56, 244, 1396, 8200, 55180, 392268, 3046196}}),
    [](const testing::TestParamInfo<DeepCase>& row) {
        return "Size" + std::to_string(row.param.size);
    });
} // namespace
