// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings.h"

#include "gameview.h"
#include "levels.h"

namespace {
// The first checked level above the lowest; the lowest when none is checked.
std::uint8_t levelFromMenu(const GameView& view, unsigned computer)
{
    // The lowest checked item wins: with levels 3 and 5 both checked, 3 is returned. Level 1's own
    // item is never asked about.
    for (unsigned level = 2; level <= LevelCount; ++level)
        if (view.IsChecked(levelItem(computer, level))) return static_cast<std::uint8_t>(level);
    return 1;
}
} // namespace

GameSettings GameSettings::fromMenus(const GameView& view)
{
    // Every field is set below, so the defaults of GameSettings never show through: with no size
    // item checked the board is 12, not the default 8.
    GameSettings s;
    s.boardSize = view.IsChecked(MenuItem::N8x8) ? 8 : view.IsChecked(MenuItem::N10x10) ? 10 : 12;
    s.gameType = view.IsChecked(MenuItem::clvspc)   ? GameKind::PersonVsComputer
                 : view.IsChecked(MenuItem::pcvspc) ? GameKind::ComputerVsComputer
                                                    : GameKind::PersonVsPerson;
    s.starter = view.IsChecked(MenuItem::PcStart)       ? Starter::Computer
                : view.IsChecked(MenuItem::RandomStart) ? Starter::Random
                                                        : Starter::Person;
    // At least 1 and at most LevelCount, so both levels pass NewGame's check.
    s.level1 = levelFromMenu(view, 1);
    s.level2 = levelFromMenu(view, 2);
    s.recording = view.IsChecked(MenuItem::Zaznam1);
    s.rules = view.IsChecked(MenuItem::Turnajovpravidla1) ? RuleSet::Tournament : RuleSet::Tumbrik;
    return s;
}
