// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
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

INSTANTIATE_TEST_SUITE_P(
    AllSizes, CorePerft,
    testing::Values(DeepCase{8, {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005264}},
                    DeepCase{10, {4, 12, 56, 244, 1396, 8200, 55180, 392268, 3045812}},
                    DeepCase{12, {4, 12, 56, 244, 1396, 8200, 55180, 392268, 3046196}}),
    [](const testing::TestParamInfo<DeepCase>& row) {
        return "Size" + std::to_string(row.param.size);
    });
} // namespace
