// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "enums.h"

class GameView;

// Who begins a game of a person against the computer.
enum class Starter : std::uint8_t {
    Person,
    Computer,
    Random, // drawn afresh at every new game
};

// What a new game is set up from, as one value: the window reads its menus
// into it at every new game; the protocol and the benchmark build it
// themselves. The defaults are the menus as the program starts. The way the
// computer's moves are confirmed is no setting of a new game: it takes effect
// at once, in the game under way (play/autoplay.h).
struct GameSettings {
    std::uint16_t boardSize = 8; // 8, 10 or 12
    GameKind gameType = GameKind::PersonVsComputer;
    // Read only against the computer; the other game types start with player 1.
    Starter starter = Starter::Person;
    // "Obtížnost Počítače 1": the computer against a person, and the side
    // that the person does not play in computer against computer.
    std::uint8_t level1 = 1;
    // "Obtížnost Počítače 2": the person's side in computer against computer.
    std::uint8_t level2 = 1;
    bool recording = false;
    // "Nastavení › Pravidla": the program's end rule unless "Turnajová pravidla".
    RuleSet rules = RuleSet::Tumbrik;

    // The check marks as NewGame reads them: the first checked item of each
    // group, and where none is, 12 x 12, person against person, the person
    // first, level 1.
    static GameSettings fromMenus(const GameView& view);
};
