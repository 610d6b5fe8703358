// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gameview.h"

// The computer's skill levels run from 1 ("nízká") to LevelCount. A new level
// is one more here, its radio item at the end of both "Obtížnost Počítače"
// menus (and of each menu's run in MenuItem), its entry at the end of both
// lists of the test window, and its way of choosing a move.
constexpr unsigned LevelCount = 5;
// The level that searches ahead ("mistr"); the others weigh one move.
constexpr unsigned SearchLevel = 5;

// The radio item of a level in the menu of computer 1 or 2. Each menu's items
// follow one another in MenuItem, level 1 first.
constexpr MenuItem levelItem(unsigned computer, unsigned level)
{
    const MenuItem first = computer == 1 ? MenuItem::nzk1 : MenuItem::nzk2;
    return static_cast<MenuItem>(static_cast<int>(first) + static_cast<int>(level) - 1);
}

static_assert(static_cast<int>(MenuItem::nzk2) - static_cast<int>(MenuItem::nzk1) == LevelCount,
              "the menu of computer 1 has one item per level");
static_assert(levelItem(2, LevelCount) == MenuItem::mistr2,
              "the menu of computer 2 has one item per level, the highest last");
