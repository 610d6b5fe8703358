// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tgame.h"

#include "levels.h"
#include "random.h"

namespace {
// NewGame's set-up stones must be silent; the mark comes back even when a
// stone fails.
class SoundMuted {
public:
    explicit SoundMuted(GameView& view) : view_(view), was_(view.IsChecked(MenuItem::Zvuk1))
    {
        view_.SetChecked(MenuItem::Zvuk1, false);
    }
    ~SoundMuted() { view_.SetChecked(MenuItem::Zvuk1, was_); }
    SoundMuted(const SoundMuted&) = delete;
    SoundMuted& operator=(const SoundMuted&) = delete;

private:
    GameView& view_;
    bool was_;
};
} // namespace

void TGame::Init()
{
    GameRecord.clear();
    PlayerColor[1] = 0xFF0000;
    PlayerColor[2] = 0x0000FF;
    GameType = raw(GameKind::PersonVsPerson);
    Busy = false;
    NewGame();
    // NewGame's drawings came before CurrentPlayer was set.
    Draw();
    Rng::Global().MixClock();
}

// The first checked level above the lowest; the lowest when none is checked.
unsigned TGame::levelFromMenu(unsigned computer) const
{
    for (unsigned level = 2; level <= LevelCount; ++level)
        if (view_->IsChecked(levelItem(computer, level))) return level;
    return 1;
}

void TGame::NewGame()
{
    GameView& view = *view_;
    Busy = true;
    BoardSize = view.IsChecked(MenuItem::N8x8) ? 8 : view.IsChecked(MenuItem::N10x10) ? 10 : 12;
    CellSize = checkedNarrow<std::uint16_t>(view.BoardImageWidth() / BoardSize);
    for (unsigned x = 0; x < BoardSize; ++x)
        for (unsigned y = 0; y < BoardSize; ++y)
            Board(x, y) = 0;
    StoneCount[1] = 0;
    StoneCount[2] = 0;
    LegalCount[1] = 0;
    LegalCount[2] = 0;
    {
        SoundMuted muted(view);
        const auto h = static_cast<std::uint8_t>(BoardSize / 2);
        PutStone(h, h - 1, 2);
        PutStone(h - 1, h, 2);
        PutStone(h, h, 1);
        PutStone(h - 1, h - 1, 1);
    }
    Rng::Global().MixClock();
    Result = raw(GameResult::Open);
    CurrentPlayer = raw(Player::First);
    GameType = raw(GameKind::PersonVsPerson);
    Recording = view.IsChecked(MenuItem::Zaznam1);
    GameType = view.IsChecked(MenuItem::clvspc)   ? raw(GameKind::PersonVsComputer)
               : view.IsChecked(MenuItem::pcvspc) ? raw(GameKind::ComputerVsComputer)
                                                  : raw(GameKind::PersonVsPerson);
    HumanPlayer = CurrentPlayer;
    if (GameType == raw(GameKind::PersonVsComputer)) {
        if (view.IsChecked(MenuItem::PcStart))
            HumanPlayer = raw(Player::Second);
        else if (view.IsChecked(MenuItem::RandomStart) && Rng::Global().Below(2) == 0)
            HumanPlayer = raw(Player::Second);
    }
    Skill[3 - HumanPlayer] = static_cast<std::uint8_t>(levelFromMenu(1));
    if (GameType == raw(GameKind::ComputerVsComputer))
        Skill[HumanPlayer] = static_cast<std::uint8_t>(levelFromMenu(2));
    WriteRecordHeader();
    Busy = false;
}

void TGame::CheckEnd()
{
    Busy = true;
    if (LegalCount[1] > 0 && LegalCount[2] > 0) return;
    if (StoneCount[1] > StoneCount[2])
        Result = raw(GameResult::FirstWins);
    else if (StoneCount[2] > StoneCount[1])
        Result = raw(GameResult::SecondWins);
    else
        Result = raw(GameResult::Draw);
}

bool TGame::IsConsistent() const
{
    unsigned stones[3] = {0, 0, 0};
    unsigned legal[3] = {0, 0, 0};
    for (std::uint8_t x = 0; x < BoardSize; ++x) {
        for (std::uint8_t y = 0; y < BoardSize; ++y) {
            const Cell c = Board(x, y);
            if (c != 0 && c != 1 && c != 2 && c != 4 && c != 8 && c != 12) return false;
            if (ownerOf(c) != 0) {
                ++stones[ownerOf(c)];
                continue;
            }
            for (unsigned p = 1; p <= 2; ++p) {
                const bool marked = (c & markOf(p)) != 0;
                if (marked != CanMove(x, y, p)) return false;
                legal[p] += marked;
            }
        }
    }
    return stones[1] == StoneCount[1] && stones[2] == StoneCount[2] && legal[1] == LegalCount[1] &&
           legal[2] == LegalCount[2];
}
