#include "tgame.h"

bool TGame::ScanRay(std::uint8_t x, std::uint8_t y, unsigned d, unsigned p) const
{
    bool first = true;
    for (;;) {
        if (!Step(x, y, d))
            return false;
        const unsigned owner = ownerOf(Board.raw(x, y));
        if (owner == 0)
            return false;
        if (owner == 3)
            internalError();
        if (owner == p)
            return !first;
        first = false;
    }
}

bool TGame::CanMove(std::uint8_t x, std::uint8_t y, unsigned p) const
{
    for (unsigned d = 0; d < 8; ++d)
        if (ScanRay(x, y, d, p))
            return true;
    return false;
}

// One walk along a ray tells the marks of both players: a run of stones of one
// owner, closed by a stone of the other, is a capture for the other.
Cell TGame::legalMarks(std::uint8_t x, std::uint8_t y) const
{
    Cell marks = 0;
    for (unsigned d = 0; d < 8 && marks != MarkMask; ++d) {
        std::uint8_t cx = x;
        std::uint8_t cy = y;
        if (!Step(cx, cy, d))
            continue;
        const unsigned run = ownerOf(Board.raw(cx, cy));
        if (run == 0)
            continue;
        if (run == 3)
            internalError();
        unsigned owner = run;
        while (owner == run) {
            if (!Step(cx, cy, d)) {
                owner = 0;
                break;
            }
            owner = ownerOf(Board.raw(cx, cy));
        }
        if (owner == 3)
            internalError();
        if (owner == 3 - run)
            marks |= markOf(owner);
    }
    return marks;
}

void TGame::ClearCell(std::uint8_t x, std::uint8_t y)
{
    Cell& c = Board(x, y);
    const unsigned mark = c / 4;
    if (mark > 3)
        internalError();
    if (mark & 1)
        --LegalCount[1];
    if (mark & 2)
        --LegalCount[2];
    c = 0;
}

void TGame::RefreshCell(std::uint8_t x, std::uint8_t y)
{
    ClearCell(x, y);
    const Cell marks = legalMarks(x, y);
    Cell& c = Board.raw(x, y);
    if (marks & markOf(1)) {
        c |= markOf(1);
        ++LegalCount[1];
    }
    if (marks & markOf(2)) {
        c |= markOf(2);
        ++LegalCount[2];
    }
}

void TGame::RefreshRay(std::uint8_t x, std::uint8_t y, unsigned d)
{
    while (Step(x, y, d)) {
        if (ownerOf(Board.raw(x, y)) == 0) {
            RefreshCell(x, y);
            return;
        }
    }
}

void TGame::RefreshAround(std::uint8_t x, std::uint8_t y)
{
    for (unsigned d = 0; d < 8; ++d)
        RefreshRay(x, y, d);
}

void TGame::PutStone(std::uint8_t x, std::uint8_t y, unsigned p)
{
    checkedPlayer(p);
    ClearCell(x, y);
    Board.raw(x, y) = static_cast<Cell>(p);
    view_->PlayStoneSound();
    ++StoneCount[p];
    RefreshAround(x, y);
    Draw();
    view_->WaitStoneSound(*this);
}

void TGame::FlipRay(std::uint8_t x, std::uint8_t y, unsigned d)
{
    const unsigned p = checkedPlayer(CurrentPlayer);
    for (;;) {
        if (!Step(x, y, d))
            return;
        Cell& c = Board.raw(x, y);
        if (ownerOf(c) == p)
            return;
        // Only the opponent's stones lie between the new stone and the closing
        // one; anything else means the ray was not a capture.
        if (ownerOf(c) != 3 - p)
            internalError();
        c = static_cast<Cell>(p);
        view_->PlayStoneSound();
        Draw();
        ++StoneCount[p];
        --StoneCount[3 - p];
        RefreshAround(x, y);
        view_->WaitStoneSound(*this);
    }
}

void TGame::FlipAll(std::uint8_t x, std::uint8_t y)
{
    for (unsigned d = 0; d < 8; ++d)
        if (ScanRay(x, y, d, CurrentPlayer))
            FlipRay(x, y, d);
}

void TGame::MakeMove(std::uint8_t x, std::uint8_t y)
{
    PutStone(x, y, CurrentPlayer);
    FlipAll(x, y);
    CurrentPlayer = static_cast<std::uint8_t>(3 - CurrentPlayer);
    Draw();
}
