// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/position/movegen.h"

// The larger boards keep their rows in lanes: SSE2 on x86-64, plain C++ on
// every other target. Both are built here, so the one that this machine does
// not run is checked against the one that it does.
namespace {

// Checks the cell sets and the move rules built on them for boards of side 8, 10 and 12, once with
// the default lanes and once with the portable ones. The fixture turns one kind of set into the
// other through plain 64-bit words, makes random boards and counts the leaves of the move tree.
// The tests build on each other: first the plain words and single steps, then moves and flips
// compared between both kinds, then leaf counts against fixed numbers. Where SSE2 is present, a
// last test compares the two lane types operation by operation.
template <typename Size> class CellSets : public testing::Test {
protected:
    static constexpr unsigned Side = Size::value;
    using NativeSet = CellSet<Side>;
    using PortableSet = CellSet<Side, lanes::Portable>;
    // Taken from the native set and used for both kinds, so converted() needs them to agree on the
    // number of plain words.
    static constexpr unsigned WordCount = NativeSet::Words;

    // The same cells in the other kind of set, through the plain order.
    template <class To, class From> static To converted(const From& s)
    {
        std::uint64_t w[WordCount];
        for (unsigned i = 0; i < WordCount; ++i)
            w[i] = s.word(i);
        return To::fromWords(w);
    }
    // Keeps the order of iteration, so comparing two lists checks the order of the cells as well
    // as their membership.
    template <class Set> static std::vector<unsigned> listed(const Set& s)
    {
        std::vector<unsigned> cells;
        for (const unsigned c : s)
            cells.push_back(c);
        return cells;
    }

    // Boards from nearly empty to nearly full, in which one side holds
    // anything from a few of the stones to most of them: long runs come up
    // as well as short ones.
    struct Board {
        // Never share a cell: randomBoards() gives each stone to one side only.
        NativeSet own, opp;
    };
    // The standard fixes the sequence of mt19937 but not that of uniform_real_distribution, so
    // another standard library may produce other boards from the same seed. Tests should not
    // expect exact figures from them.
    static std::vector<Board> randomBoards(unsigned count, std::uint32_t seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<Board> boards;
        for (unsigned b = 0; b < count; ++b) {
            // The share of cells filled, from 0.05 to 0.95, and the part of those that is own,
            // from 0.1 to 0.9. With 0.5 and 0.1 a board of 100 cells gets about 50 stones, 5 of
            // them own.
            const double stones = 0.05 + 0.9 * unit(rng), mine = 0.1 + 0.8 * unit(rng);
            Board board;
            for (unsigned c = 0; c < Side * Side; ++c) {
                if (unit(rng) >= stones) continue;
                (unit(rng) < mine ? board.own : board.opp) |= NativeSet::single(c);
            }
            boards.push_back(board);
        }
        return boards;
    }

    // Leaves at `depth` below a position, as the rules core counts them.
    template <class Set>
    static unsigned long long perft(const Set& mover, const Set& other, unsigned depth)
    {
        const Set moves = rules::movesOf(mover, other);
        // A position where either side has no move adds no leaves, even if the other side could
        // still play; passes are not followed.
        if (!moves.any() || !rules::hasMoves(other, mover)) return 0;
        // The moves themselves are the leaves here, so the last level is counted without being
        // played. Depth must start at 1 or more: from 0 the unsigned depth - 1 would wrap round.
        if (depth == 1) return moves.count();
        unsigned long long nodes = 0;
        for (const unsigned cell : moves) {
            const Set turned = rules::flipsOf(cell, mover, other);
            // The sides swap roles for the next level. The turned stones all belong to the other
            // side, so the exclusive or removes them there, while the mover gains them and the new
            // stone.
            nodes += perft(other ^ turned, mover | turned | Set::single(cell), depth - 1);
        }
        return nodes;
    }
};

using Sizes =
    testing::Types<std::integral_constant<unsigned, 8>, std::integral_constant<unsigned, 10>,
                   std::integral_constant<unsigned, 12>>;
class SizeName {
public:
    // GoogleTest calls this for each type, giving suites ending in Size8, Size10 and Size12
    // instead of a bare index.
    template <typename T> static std::string GetName(int)
    {
        return "Size" + std::to_string(T::value);
    }
};
TYPED_TEST_SUITE(CellSets, Sizes, SizeName);

TYPED_TEST(CellSets, PlainWordsRoundTrip)
{
    using Set = typename TestFixture::NativeSet;
    constexpr unsigned N = TestFixture::Side, Words = TestFixture::WordCount;
    std::mt19937_64 rng(N);
    for (unsigned k = 0; k < 200; ++k) {
        std::uint64_t w[Words];
        for (std::uint64_t& x : w)
            x = rng() & rng(); // a quarter of the cells, and the bits past the last
        const Set s = Set::fromWords(w);
        std::vector<unsigned> expected;
        for (unsigned c = 0; c < N * N; ++c) {
            // Plain order: cell c is bit c % 64 of word c / 64, so cell 70 is bit 6 of word 1.
            const bool in = (w[c / 64] >> (c % 64)) & 1;
            ASSERT_EQ(s.contains(c), in) << "cell " << c;
            if (in) expected.push_back(c);
        }
        EXPECT_EQ(TestFixture::listed(s), expected);
        EXPECT_EQ(s.count(), expected.size());
        // Fails if the complement also sets bits past the last cell.
        EXPECT_EQ((~s).count(), N * N - expected.size());
        EXPECT_EQ(s | ~s, Set::all());
        for (unsigned i = 0; i < Words; ++i) {
            // The cells from the start of word i to the end of the board. For side 10 and word 1
            // that is 100 - 64 = 36, so the low 36 bits must survive. A full word is handled apart
            // because shifting by 64 is undefined.
            const unsigned past = N * N - 64 * i;
            const std::uint64_t board = past >= 64 ? ~std::uint64_t{0} : (1ULL << past) - 1;
            EXPECT_EQ(s.word(i), w[i] & board) << "word " << i;
        }
        // An empty list has no front(). Otherwise the front is the lowest cell, as the list was
        // filled in ascending order.
        if (s.any()) {
            Set rest = s;
            rest.removeFirst();
            EXPECT_EQ(rest | Set::single(expected.front()), s);
            EXPECT_EQ(s.first(), expected.front());
        }
    }
}

// Every cell one step and two steps in each direction, where the step stays
// on the board: the cell it lands on, alone.
TYPED_TEST(CellSets, ShiftedMovesACellByItsStep)
{
    // Signed, because the steps below are negated and an unsigned -N would wrap.
    constexpr int N = int(TestFixture::Side);
    // The arguments matter only for their types: the step has to be a compile-time constant to
    // serve as the template argument of shifted().
    auto check = [](auto set, auto step) {
        using Set = decltype(set);
        constexpr int S = decltype(step)::value;
        // Splits a step into rows and columns by rounding to the nearest row. For N = 8, step 7
        // gives dy = (7 + 4) / 8 = 1 and dx = -1; step -14 gives dy = -18 / 8 = -2 and dx = 2. The
        // half row added takes the sign of S because division truncates toward zero.
        constexpr int dy = (S + (S > 0 ? N / 2 : -N / 2)) / N, dx = S - N * dy;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const int tx = x + dx, ty = y + dy;
                // In plain order a step of 1 from (7, 0) on side 8 would be cell 8, which is (0,
                // 1), so steps over an edge are left out.
                if (tx < 0 || ty < 0 || tx >= N || ty >= N) continue;
                EXPECT_EQ(Set::single(x, y).template shifted<S>() & Set::all(), Set::single(tx, ty))
                    << x << "," << y << " by " << dx << "," << dy;
            }
    };
    auto steps = [&](auto set) {
        check(set, std::integral_constant<int, 1>());
        check(set, std::integral_constant<int, -1>());
        check(set, std::integral_constant<int, 2>());
        check(set, std::integral_constant<int, -2>());
        check(set, std::integral_constant<int, N>());
        check(set, std::integral_constant<int, -N>());
        check(set, std::integral_constant<int, 2 * N>());
        check(set, std::integral_constant<int, -2 * N>());
        check(set, std::integral_constant<int, N + 1>());
        check(set, std::integral_constant<int, -N - 1>());
        check(set, std::integral_constant<int, 2 * N + 2>());
        check(set, std::integral_constant<int, -2 * N - 2>());
        check(set, std::integral_constant<int, N - 1>());
        check(set, std::integral_constant<int, 1 - N>());
        check(set, std::integral_constant<int, 2 * N - 2>());
        check(set, std::integral_constant<int, 2 - 2 * N>());
    };
    steps(typename TestFixture::NativeSet());
    steps(typename TestFixture::PortableSet());
}

TYPED_TEST(CellSets, PortableLanesGenerateWhatNativeOnesDo)
{
    using Native = typename TestFixture::NativeSet;
    using Portable = typename TestFixture::PortableSet;
    constexpr unsigned N = TestFixture::Side;
    unsigned flips = 0;
    for (const auto& b : TestFixture::randomBoards(300, 7 * N)) {
        const auto own = TestFixture::template converted<Portable>(b.own);
        const auto opp = TestFixture::template converted<Portable>(b.opp);
        const Native moves = rules::movesOf(b.own, b.opp);
        ASSERT_EQ(TestFixture::template converted<Native>(rules::movesOf(own, opp)), moves);
        ASSERT_EQ(rules::hasMoves(own, opp), moves.any());
        ASSERT_EQ(rules::hasMoves(b.own, b.opp), moves.any());
        ASSERT_EQ(own.count(), b.own.count());
        ASSERT_EQ(TestFixture::listed(own), TestFixture::listed(b.own));
        ASSERT_EQ(TestFixture::template converted<Native>(~(own | opp)), ~(b.own | b.opp));
        // Goes over every empty cell, not only the legal ones: flipsOf() must give an empty set
        // exactly where movesOf() has no cell.
        for (const unsigned cell : ~(b.own | b.opp)) {
            const Native turned = rules::flipsOf(cell, b.own, b.opp);
            ASSERT_EQ(TestFixture::template converted<Native>(rules::flipsOf(cell, own, opp)),
                      turned)
                << "cell " << cell;
            ASSERT_EQ(turned.any(), moves.contains(cell)) << "cell " << cell;
            // Adds 1 for a cell that turns anything, however many stones it turns.
            flips += turned.any();
        }
    }
    // Shows that the boards offered enough real moves for the comparisons above to mean something.
    EXPECT_GT(flips, 1000u);
}

TYPED_TEST(CellSets, PortableLanesCountThePerftOfTheStart)
{
    using Set = typename TestFixture::PortableSet;
    constexpr unsigned N = TestFixture::Side, h = N / 2;
    // For side 8 these are (3, 3) and (4, 4), with the second player on (4, 3) and (3, 4).
    const Set first = Set::single(h - 1, h - 1) | Set::single(h, h);
    const Set second = Set::single(h, h - 1) | Set::single(h - 1, h);
    // The sizes agree up to depth 6. Side 8 departs at depth 7, with 55092 against 55180, and
    // sides 10 and 12 differ only at depth 9, so shallower counts would not tell them apart.
    const std::vector<unsigned long long> expected =
        N == 8 ? std::vector<unsigned long long>{4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005264}
        : N == 10
            ? std::vector<unsigned long long>{4, 12, 56, 244, 1396, 8200, 55180, 392268, 3045812}
            : std::vector<unsigned long long>{4, 12, 56, 244, 1396, 8200, 55180, 392268, 3046196};
    for (unsigned d = 1; d <= expected.size(); ++d)
        EXPECT_EQ(TestFixture::perft(first, second, d), expected[d - 1]) << "depth " << d;
}

#if defined(__SSE2__)
// Bit for bit on any 128 bits, spare ones included, since the two must stay
// interchangeable for every use and not only for the sets the rules make.
TEST(Lanes, PortableOnesMatchSse2)
{
    std::mt19937_64 rng(2026);
    auto same = [](lanes::Portable p, lanes::Sse2 s) {
        // SSE2's aligned loads and stores need addresses that are multiples of 16.
        alignas(16) std::uint64_t w[2];
        s.store(w);
        return p.lo == w[0] && p.hi == w[1];
    };
    for (unsigned k = 0; k < 1000; ++k) {
        // The alignment applies to both arrays of this declaration.
        alignas(16) const std::uint64_t a[2] = {rng(), rng()}, b[2] = {rng(), rng()};
        const lanes::Portable pa = lanes::Portable::load(a), pb = lanes::Portable::load(b);
        const lanes::Sse2 sa = lanes::Sse2::load(a), sb = lanes::Sse2::load(b);
        ASSERT_TRUE(same(lanes::Portable::of(a[0], b[1]), lanes::Sse2::of(a[0], b[1])));
        ASSERT_TRUE(same(pa & pb, sa & sb));
        ASSERT_TRUE(same(pa | pb, sa | sb));
        ASSERT_TRUE(same(pa ^ pb, sa ^ sb));
        ASSERT_TRUE(same(pa.bitsMoved<1>(), sa.bitsMoved<1>()));
        ASSERT_TRUE(same(pa.bitsMoved<2>(), sa.bitsMoved<2>()));
        ASSERT_TRUE(same(pa.bitsMoved<-1>(), sa.bitsMoved<-1>()));
        ASSERT_TRUE(same(pa.bitsMoved<-2>(), sa.bitsMoved<-2>()));
        ASSERT_TRUE(same(pa.lanesMoved<1>(), sa.lanesMoved<1>()));
        ASSERT_TRUE(same(pa.lanesMoved<2>(), sa.lanesMoved<2>()));
        ASSERT_TRUE(same(pa.lanesMoved<-1>(), sa.lanesMoved<-1>()));
        ASSERT_TRUE(same(pa.lanesMoved<-2>(), sa.lanesMoved<-2>()));
        ASSERT_EQ(lanes::Portable::count(pa, pb), lanes::Sse2::count(sa, sb));
        // Two registers of two words each give four words.
        alignas(16) std::uint64_t po[4], so[4];
        lanes::Portable::interleave(pa, pb, po);
        lanes::Sse2::interleave(sa, sb, so);
        for (unsigned i = 0; i < 4; ++i)
            ASSERT_EQ(po[i], so[i]) << "word " << i;
    }
}
#endif

} // namespace
