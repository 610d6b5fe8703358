// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tgame.h"

void TGame::MouseDownAt(std::int32_t X, std::int32_t Y)
{
    if (CellSize == 0) return;
    PressCell.x = checkedNarrow<std::uint16_t>(X / CellSize);
    PressCell.y = checkedNarrow<std::uint16_t>(Y / CellSize);
}

void TGame::MouseUpAt(std::int32_t X, std::int32_t Y)
{
    if (Busy || CellSize == 0) return;
    // C++ division truncates toward zero, so a release a few pixels left of or
    // above the image still names column or row 0.
    if (X / CellSize != PressCell.x || Y / CellSize != PressCell.y) return;
    PlayTurn(checkedNarrow<std::uint8_t>(PressCell.x), checkedNarrow<std::uint8_t>(PressCell.y));
}

void TGame::PlayTurn(std::uint8_t x, std::uint8_t y)
{
    if (Busy) return;
    Busy = true;
    switch (GameType) {
    case raw(GameKind::PersonVsPerson):
        TryHumanMove(x, y);
        break;
    case raw(GameKind::PersonVsComputer):
        if (CurrentPlayer == HumanPlayer)
            TryHumanMove(x, y);
        else
            ComputerMove();
        break;
    case raw(GameKind::ComputerVsComputer):
        ComputerMove();
        break;
    default:
        break;
    }
    CheckEnd();
    if (Result == raw(GameResult::Open)) Busy = false;
}

void TGame::TryHumanMove(std::uint8_t x, std::uint8_t y)
{
    // The strip beyond the last cell of the image names a cell outside the game.
    if (!onBoard(x, y)) return;
    if (Board(x, y) & markOf(CurrentPlayer)) MakeMove(x, y);
}

void TGame::PassTurn()
{
    if (Rules == RuleSet::Tournament && LegalCount[checkedPlayer(CurrentPlayer)] > 0) {
        Draw();
        return;
    }
    if (GameType == raw(GameKind::PersonVsPerson) ||
        (GameType == raw(GameKind::PersonVsComputer) && CurrentPlayer == HumanPlayer)) {
        filePass(checkedPlayer(CurrentPlayer));
        CurrentPlayer = static_cast<std::uint8_t>(3 - CurrentPlayer);
    }
    Draw();
}

void TGame::PlayPass()
{
    filePass(checkedPlayer(CurrentPlayer));
    CurrentPlayer = static_cast<std::uint8_t>(3 - CurrentPlayer);
    Draw();
}
