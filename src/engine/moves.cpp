// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tgame.h"

// A direction captures exactly when it would turn at least one stone.
bool TGame::ScanRay(std::uint8_t x, std::uint8_t y, unsigned d, unsigned p) const
{
    return CountFlipsRay(x, y, p, d) != 0;
}

bool TGame::CanMove(std::uint8_t x, std::uint8_t y, unsigned p) const
{
    for (unsigned d = 0; d < 8; ++d)
        if (ScanRay(x, y, d, p)) return true;
    return false;
}

namespace {
// One walk along a ray tells the marks of both players: a run of stones of one
// owner, closed by a stone of the other, is a capture for the other.
template <unsigned D> inline unsigned rayMark(const Cell* origin, const std::uint8_t* lengths)
{
    constexpr int offset = RayOffsets[D];
    const unsigned length = lengths[D];
    if (length < 2) return 0;
    const Cell* cell = origin + offset;
    const unsigned run = ownerOf(*cell);
    if (run == 0) return 0;
    const Cell* const end = origin + offset * static_cast<int>(length);
    unsigned owner = run;
    while (cell != end && owner == run) {
        cell += offset;
        owner = ownerOf(*cell);
    }
    if (owner == 3 || run == 3) internalError();
    return owner != run && owner != 0 ? markOf(owner) : 0;
}
} // namespace

Cell TGame::legalMarksAt(unsigned index) const
{
    const std::uint8_t* lengths = detail::Rays.length[BoardSize][0][0] + 8 * index;
    const Cell* origin = Board.data() + index;
    const unsigned marks = rayMark<0>(origin, lengths) | rayMark<1>(origin, lengths) |
                           rayMark<2>(origin, lengths) | rayMark<3>(origin, lengths) |
                           rayMark<4>(origin, lengths) | rayMark<5>(origin, lengths) |
                           rayMark<6>(origin, lengths) | rayMark<7>(origin, lengths);
    return static_cast<Cell>(marks);
}

void TGame::refreshAt(unsigned index)
{
    Cell& cell = Board.data()[index];
    if (cell > MarkMask) internalError();
    const Cell marks = legalMarksAt(index);
    // Only a changed mark moves the counters.
    if (const Cell changed = cell ^ marks; changed != 0) {
        if (changed & markOf(1)) {
            if (marks & markOf(1))
                ++LegalCount[1];
            else
                --LegalCount[1];
        }
        if (changed & markOf(2)) {
            if (marks & markOf(2))
                ++LegalCount[2];
            else
                --LegalCount[2];
        }
    }
    cell = marks;
}

void TGame::ClearCell(std::uint8_t x, std::uint8_t y)
{
    checkOnBoard(x, y);
    Cell& c = Board.raw(x, y);
    // Only marks may be cleared: emptying a stone's cell would leave its
    // owner's count too high, and bits above the marks are never set.
    if (c & ~MarkMask) internalError();
    const unsigned mark = c / 4;
    if (mark & 1) --LegalCount[1];
    if (mark & 2) --LegalCount[2];
    c = 0;
}

void TGame::RefreshCell(std::uint8_t x, std::uint8_t y)
{
    ClearCell(x, y);
    refreshAt(TBoard::index(x, y));
}

void TGame::RefreshRay(std::uint8_t x, std::uint8_t y, unsigned d)
{
    const unsigned length = rayLength(x, y, d);
    const int offset = RayOffsets[d];
    const Cell* cell = Board.data() + TBoard::index(x, y);
    for (unsigned k = 1; k <= length; ++k) {
        cell += offset;
        if (ownerOf(*cell) == 0) {
            RefreshCell(static_cast<std::uint8_t>(x + int(k) * Directions[d].dx),
                        static_cast<std::uint8_t>(y + int(k) * Directions[d].dy));
            return;
        }
    }
}

// The ray lengths are looked up once for all eight directions.
void TGame::refreshAround(std::uint8_t x, std::uint8_t y)
{
    const std::uint8_t* lengths = detail::Rays.length[BoardSize][x][y];
    const Cell* const board = Board.data();
    const Cell* const origin = board + TBoard::index(x, y);
    for (unsigned d = 0; d < 8; ++d) {
        const Cell* cell = origin;
        for (unsigned k = lengths[d]; k > 0; --k) {
            cell += RayOffsets[d];
            if (ownerOf(*cell) == 0) {
                refreshAt(static_cast<unsigned>(cell - board));
                break;
            }
        }
    }
}

void TGame::PutStone(std::uint8_t x, std::uint8_t y, unsigned p)
{
    checkedPlayer(p);
    ClearCell(x, y);
    Board.raw(x, y) = static_cast<Cell>(p);
    view_->PlayStoneSound();
    ++StoneCount[p];
    refreshAround(x, y);
    Draw();
    view_->WaitStoneSound(*this);
}

void TGame::FlipRay(std::uint8_t x, std::uint8_t y, unsigned d)
{
    const unsigned p = checkedPlayer(CurrentPlayer);
    for (;;) {
        // Only the opponent's stones lie between the new stone and the closing
        // one; the edge or anything else means the ray was not a capture.
        if (!Step(x, y, d)) internalError();
        Cell& c = Board.raw(x, y);
        if (ownerOf(c) == p) return;
        if (ownerOf(c) != 3 - p) internalError();
        c = static_cast<Cell>(p);
        if (moving_) moves_.back().turned.insert(Move::at(x, y));
        view_->PlayStoneSound();
        Draw();
        ++StoneCount[p];
        --StoneCount[3 - p];
        refreshAround(x, y);
        view_->WaitStoneSound(*this);
    }
}

void TGame::FlipAll(std::uint8_t x, std::uint8_t y)
{
    for (unsigned d = 0; d < 8; ++d)
        if (ScanRay(x, y, d, CurrentPlayer)) FlipRay(x, y, d);
}

void TGame::MakeMove(std::uint8_t x, std::uint8_t y)
{
    const unsigned p = checkedPlayer(CurrentPlayer);
    checkOnBoard(x, y);
    // Filed before the stone is set: the drawing of each stone shows the move.
    moves_.push_back({static_cast<Player>(p), Move::at(x, y), BoardCells(BoardSize)});
    struct Moving {
        bool& flag;
        ~Moving() { flag = false; }
    } moving{moving_};
    moving_ = true;
    PutStone(x, y, p);
    FlipAll(x, y);
    CurrentPlayer = static_cast<std::uint8_t>(3 - p);
    Draw();
}

void TGame::filePass(unsigned p)
{
    moves_.push_back({static_cast<Player>(p), Move::pass(), BoardCells(BoardSize)});
}
