// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cell.h"
#include "checked.h"
#include "directions.h"
#include "enums.h"
#include "etumbrikbar.h"
#include "gamemove.h"
#include "gameview.h"
#include "rays.h"
#include "recordlines.h"
#include "settings.h"

namespace search {
class Searcher;
}

// The whole state of one game of Reversi and its operations. Plain data with
// fixed-width fields; it reaches its window only through GameView.
class TGame {
public:
    explicit TGame(GameView& view) : view_(&view) {}

    struct CellPos {
        std::uint16_t x = 0;
        std::uint16_t y = 0;
    };

    TBoard Board;
    // Raw Windows-1250 bytes, line by line, without line ends.
    RecordLines GameRecord;
    PerPlayer<Counter16> StoneCount;
    PerPlayer<Counter16> LegalCount;
    std::uint16_t CellSize = 0;
    std::uint16_t BoardSize = 0;
    PerPlayer<TColor> PlayerColor;
    bool Busy = false;
    bool Recording = false;
    std::uint8_t CurrentPlayer = 0;
    std::uint8_t Result = 0;
    std::uint8_t HumanPlayer = 0;
    PerPlayer<std::uint8_t> Skill;
    std::uint8_t GameType = 0;
    CellPos PressCell;
    // Taken from the settings by NewGame; SetUpStones keeps it.
    RuleSet Rules = RuleSet::Tumbrik;

    // Game state and new game
    void Init();
    // A new game from the view's menus, read once into the settings.
    void NewGame();
    void NewGame(const GameSettings& settings);
    void CheckEnd();
    void WriteRecordHeader();

    // Move rules and legal-move bookkeeping
    inline bool Step(std::uint8_t& x, std::uint8_t& y, unsigned d) const;
    bool ScanRay(std::uint8_t x, std::uint8_t y, unsigned d, unsigned p) const;
    bool CanMove(std::uint8_t x, std::uint8_t y, unsigned p) const;
    void ClearCell(std::uint8_t x, std::uint8_t y);
    void RefreshCell(std::uint8_t x, std::uint8_t y);
    void RefreshRay(std::uint8_t x, std::uint8_t y, unsigned d);
    void PutStone(std::uint8_t x, std::uint8_t y, unsigned p);
    void FlipRay(std::uint8_t x, std::uint8_t y, unsigned d);
    void FlipAll(std::uint8_t x, std::uint8_t y);
    void MakeMove(std::uint8_t x, std::uint8_t y);

    // Turn control and player input
    void MouseDownAt(std::int32_t X, std::int32_t Y);
    void MouseUpAt(std::int32_t X, std::int32_t Y);
    void PlayTurn(std::uint8_t x, std::uint8_t y);
    void TryHumanMove(std::uint8_t x, std::uint8_t y);
    // Under tournament rules a person may not pass while a move is open: the
    // rules pass for a side that has none.
    void PassTurn();
    // A pass of whoever is to move, as a game read from a file may hold one;
    // PassTurn passes only a person's turn.
    void PlayPass();
    // p's stones, and once p has won under tournament rules the empty cells
    // too, as the final count gives them.
    unsigned FinalCount(unsigned p) const;
    // Under tournament rules the last move was a pass that the rules made,
    // so the status panel says who had no move.
    bool ForcedPass() const;

    // Computer player
    void ComputerMove();
    std::uint16_t CountFlips(std::uint8_t x, std::uint8_t y, unsigned player) const;
    std::uint8_t CountFlipsRay(std::uint8_t x, std::uint8_t y, unsigned player, unsigned d) const;
    std::uint16_t PositionWeight(std::uint8_t x, std::uint8_t y) const;
    // The node budget of each move of the searching level: the board size's
    // own unless one is set.
    void setSearchNodes(std::uint64_t nodes) { searchNodes_ = nodes; }
    std::uint64_t searchNodes() const
    {
        return searchNodes_ ? searchNodes_ : search::defaultNodes(BoardSize);
    }
    // The threads of the searching level's moves; a seeded game searches on
    // one, so that it plays the same moves every time.
    void setSearchThreads(unsigned threads) { searchThreads_ = threads; }
    unsigned searchThreads() const { return searchThreads_; }
    // The deepest iteration of those moves (0: as deep as the budget allows),
    // for measuring the search.
    void setSearchDepth(unsigned depth) { searchDepth_ = depth; }

    void Draw() { view_->Draw(*this); }
    // The view that shows this game. A copy is shown in the same view until
    // it is given another one.
    GameView& view() const { return *view_; }
    void setView(GameView& view) { view_ = &view; }

    // True when the marks and both counters equal a full recomputation of the
    // board: the consistency check the tests run after every move.
    bool IsConsistent() const;

    // Every move of this game, the first first; NewGame empties the list.
    // MakeMove files its move before the stone is set, so a drawing in the
    // middle of the move already knows it.
    const std::vector<GameMove>& moves() const { return moves_; }
    // The last move made, or null before the first.
    const GameMove* lastMove() const { return moves_.empty() ? nullptr : &moves_.back(); }
    // A game that starts on the stones given, `owners` read as x + size * y
    // (0 empty, 1 or 2), with `toMove` to move: the marks and both counters
    // follow from the stones, no move has been made, the game is open and
    // nothing is drawn. The size may be any up to the board's capacity, so
    // tests can play on small boards.
    void SetUpStones(unsigned size, const std::vector<std::uint8_t>& owners, unsigned toMove);

private:
    // Inside the current game's board, and so inside the ray tables.
    bool onBoard(unsigned x, unsigned y) const
    {
        return x < BoardSize && y < BoardSize && BoardSize <= TBoard::Capacity;
    }
    // A cell outside the current game may still hold what a larger board left
    // there; its marks were never counted, so no operation may touch it.
    void checkOnBoard(unsigned x, unsigned y) const
    {
        if (!onBoard(x, y)) throw std::out_of_range("Cell outside the game's board");
    }
    // How many cells a ray walk from (x, y) along d can visit before it leaves
    // the board: the same walk as Step, looked up instead of stepped.
    inline unsigned rayLength(unsigned x, unsigned y, unsigned d) const;
    // Both players' marks for the empty cell at Board.data()[index].
    Cell legalMarksAt(unsigned index) const;
    // RefreshRay in all eight directions from a cell that ClearCell or Step has
    // already found on the board.
    void refreshAround(std::uint8_t x, std::uint8_t y);
    // RefreshCell for a cell that a walk has already found on the board.
    void refreshAt(unsigned index);
    unsigned randomCell(unsigned p, unsigned legal, bool quiet);
    unsigned bestCell(unsigned p, unsigned legal, unsigned skill, bool quiet);
    bool searchedCell(unsigned& cell);
    void filePass(unsigned p);

    GameView* view_;
    std::vector<GameMove> moves_;
    // MakeMove is under way: the stones FlipRay turns belong to the last move.
    bool moving_ = false;
    // Made at the first searched move; copies of the game share it, since
    // its table only remembers positions.
    std::shared_ptr<search::Searcher> searcher_;
    // 0: the board size's budget.
    std::uint64_t searchNodes_ = 0;
    unsigned searchThreads_ = 1;
    unsigned searchDepth_ = 0;
};

unsigned TGame::rayLength(unsigned x, unsigned y, unsigned d) const
{
    if (d >= 8) throw std::out_of_range("Direction out of range");
    if (!onBoard(x, y)) return 0;
    return detail::Rays.length[BoardSize][x][y][d];
}

// Inline: FlipRay takes one step for every stone it turns.
bool TGame::Step(std::uint8_t& x, std::uint8_t& y, unsigned d) const
{
    if (d >= 8) throw std::out_of_range("Direction out of range");
    const Direction step = Directions[d];
    if (step.dx < 0) {
        if (x == 0) return false;
        --x;
    } else if (step.dx > 0) {
        if (x + 1 >= BoardSize) return false;
        ++x;
    }
    if (step.dy < 0) {
        if (y == 0) return false;
        --y;
    } else if (step.dy > 0) {
        if (y + 1 >= BoardSize) return false;
        ++y;
    }
    return true;
}
