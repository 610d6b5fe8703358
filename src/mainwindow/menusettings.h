// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

#include "engine/settings.h"

class QWidget;

// How a person's move is confirmed: the radio items of "Způsob potvrzení".
enum class Confirmation : std::uint8_t { Automatic, Key, Delay };

// Every setting of the main window's menus as "Uložit nastavení" keeps it,
// and where the window stands. The defaults are the menus as the program
// starts, with no place of its own for the window.
struct MenuSettings {
    // Board size, game type, who starts, both levels, recording.
    GameSettings game;
    // 1 "Předloha 1", 2 "Předloha2", 3 "Předloha 3 – vysoký kontrast".
    unsigned look = 1;
    bool possibleCur = false;
    bool possibleOpp = false;
    // "Vyznačit poslední tah".
    bool lastMove = false;
    bool sound = false;
    Confirmation confirmation = Confirmation::Automatic;
    // The delay of "Po časové prodlevě..." belongs here, beside its mode.
    // The left and top of the window's frame.
    std::optional<QPoint> position;
};

bool operator==(const MenuSettings& a, const MenuSettings& b);
inline bool operator!=(const MenuSettings& a, const MenuSettings& b)
{
    return !(a == b);
}

// The check marks of the menu items of `window`, found by their names.
MenuSettings menuSettingsOf(const QWidget& window);
// Sets the check marks and nothing else: no handler of an item runs.
void setMenus(QWidget& window, const MenuSettings& settings);
