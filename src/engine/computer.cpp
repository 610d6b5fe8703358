// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <utility>
#include <vector>

#include "engine/position/position.h"
#include "engine/search/search.h"
#include "levels.h"
#include "random.h"
#include "tgame.h"

namespace {
constexpr unsigned pack(unsigned x, unsigned y)
{
    return x + 256 * y;
}
} // namespace

void TGame::ComputerMove()
{
    const unsigned p = checkedPlayer(CurrentPlayer);
    const unsigned legal = LegalCount[p];
    if (legal == 0) {
        filePass(p);
        CurrentPlayer = static_cast<std::uint8_t>(3 - p);
        Draw();
    } else {
        view_->SetGaugeMax(static_cast<int>(legal));
        const unsigned skill = Skill[p];
        if (skill == 0 || skill > LevelCount) internalError();
        // The levels that weigh one move let nothing run before their move, so
        // they ask once. The search may let the window's events run, and the
        // move's sound waits may end a run, so the gauge reset below asks again.
        const bool quiet = view_->QuietRun();
        unsigned cell = 0;
        if (skill == SearchLevel) {
            // A search given up with its game leaves that game as it was.
            if (!searchedCell(cell)) return;
        } else {
            cell = skill == 1 ? randomCell(p, legal, quiet) : bestCell(p, legal, skill, quiet);
        }
        MakeMove(static_cast<std::uint8_t>(cell & 0xFF), static_cast<std::uint8_t>(cell >> 8));
    }
    if (!view_->QuietRun()) view_->SetGaugePosition(0);
}

// Level 1: the k-th legal cell in scan order, k uniform in 1 ... legal.
unsigned TGame::randomCell(unsigned p, unsigned legal, bool quiet)
{
    unsigned k = static_cast<unsigned>(Rng::Global().Real() * legal) + 1;
    if (k > legal) k = legal;
    if (!quiet) view_->SetGaugeMax(static_cast<int>(k));
    const Cell mark = markOf(p);
    unsigned n = k;
    if (quiet) {
        // No branch per cell: only the k-th legal cell ends the walk.
        for (std::uint8_t y = 0; y < BoardSize; ++y) {
            for (std::uint8_t x = 0; x < BoardSize; ++x) {
                n -= (Board.raw(x, y) & mark) != 0;
                if (n == 0) return pack(x, y);
            }
        }
        internalError();
    }
    for (std::uint8_t y = 0; y < BoardSize; ++y) {
        for (std::uint8_t x = 0; x < BoardSize; ++x) {
            n -= (Board.raw(x, y) & mark) != 0;
            view_->SetGaugePosition(static_cast<int>(k - n));
            if (n == 0) return pack(x, y);
        }
    }
    internalError();
}

// Levels 2 to 4: the best score wins, ties go to chance among every tying cell.
unsigned TGame::bestCell(unsigned p, unsigned legal, unsigned skill, bool quiet)
{
    std::array<std::uint16_t, TBoard::Capacity * TBoard::Capacity> entries;
    unsigned last = 0;
    unsigned best = 0;
    unsigned scored = 0;
    const Cell mark = markOf(p);
    for (std::uint8_t y = 0; y < BoardSize && scored < legal; ++y) {
        for (std::uint8_t x = 0; x < BoardSize && scored < legal; ++x) {
            if (!(Board.raw(x, y) & mark)) continue;
            unsigned s = 0;
            if (skill == 2)
                s = PositionWeight(x, y);
            else if (skill == 3)
                s = CountFlips(x, y, p);
            else
                s = 2u * CountFlips(x, y, p) + PositionWeight(x, y);
            const auto cell = static_cast<std::uint16_t>(pack(x, y));
            if (scored == 0) {
                best = s;
                entries[0] = cell;
            } else if (s > best) {
                best = s;
                last = 0;
                entries[0] = cell;
            } else if (s == best) {
                entries[++last] = cell;
            }
            ++scored;
            if (scored % 5 == 0 && !quiet) view_->SetGaugePosition(static_cast<int>(scored));
        }
    }
    if (scored < legal) internalError();
    return entries[Rng::Global().Below(last + 1)];
}

// Level 5: a search on the rules core, which the view may run on a thread of
// its own; the game is not touched until the search has returned.
bool TGame::searchedCell(unsigned& cell)
{
    if (Result != raw(GameResult::Open)) internalError();
    const Position position = Position::from(*this, Rules);
    if (position.isOver()) internalError();
    std::vector<Move> order;
    for (const Move m : position.legalMoves(position.toMove()))
        order.push_back(m);
    // The program's generator breaks ties: the first of equally good moves wins.
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[Rng::Global().Below(static_cast<std::uint32_t>(i + 1))]);
    if (!searcher_) searcher_ = std::make_shared<search::Searcher>();
    search::Searcher& searcher = *searcher_;
    searcher.setThreads(Rng::Global().Seeded() ? 1 : searchThreads_);
    searcher.setMaxDepth(searchDepth_);
    const std::uint64_t nodes = searchNodes();
    SearchControl control;
    Move best = order.front();
    const bool done = view_->RunSearch(
        control, [&] { best = searcher.bestMove(position, order, nodes, control); });
    if (!done) return false;
    cell = pack(best.x(), best.y());
    return true;
}

namespace {
// The stones that player's stone at origin would turn along one ray of
// `length` cells, `offset` apart in the board's array: a run of the
// opponent's stones counts only when the player's own stone closes it.
inline unsigned flipsAlong(const Cell* origin, int offset, unsigned length, unsigned player)
{
    const Cell* cell = origin;
    for (unsigned k = 1; k <= length; ++k) {
        cell += offset;
        const unsigned owner = ownerOf(*cell);
        if (owner == player) return k - 1;
        if (owner == 0) return 0;
        if (owner == 3) internalError();
    }
    return 0;
}

// One direction of CountFlips, its offset known when it is compiled.
template <unsigned D>
inline unsigned flipsAlong(const Cell* origin, const std::uint8_t* lengths, unsigned player)
{
    return flipsAlong(origin, RayOffsets[D], lengths[D], player);
}
} // namespace

std::uint16_t TGame::CountFlips(std::uint8_t x, std::uint8_t y, unsigned player) const
{
    if (!onBoard(x, y)) return 0;
    const std::uint8_t* lengths = detail::Rays.length[BoardSize][x][y];
    const Cell* origin = Board.data() + TBoard::index(x, y);
    const unsigned total =
        flipsAlong<0>(origin, lengths, player) + flipsAlong<1>(origin, lengths, player) +
        flipsAlong<2>(origin, lengths, player) + flipsAlong<3>(origin, lengths, player) +
        flipsAlong<4>(origin, lengths, player) + flipsAlong<5>(origin, lengths, player) +
        flipsAlong<6>(origin, lengths, player) + flipsAlong<7>(origin, lengths, player);
    return static_cast<std::uint16_t>(total);
}

std::uint8_t TGame::CountFlipsRay(std::uint8_t x, std::uint8_t y, unsigned player, unsigned d) const
{
    const unsigned length = rayLength(x, y, d);
    const Cell* origin = Board.data() + TBoard::index(x, y);
    return static_cast<std::uint8_t>(flipsAlong(origin, RayOffsets[d], length, player));
}

std::uint16_t TGame::PositionWeight(std::uint8_t x, std::uint8_t y) const
{
    const int n = BoardSize;
    const int h = n / 2;
    const int a = x < h ? x : n - 1 - x;
    const int b = y < h ? y : n - 1 - y;
    return checkedNarrow<std::uint16_t>(n - a - b);
}
