// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

#include "engine/settings.h"
#include "play/autoplay.h"

class QWidget;

// Every setting of the main window's menus as "Uložit nastavení" keeps it,
// and where the window stands. The defaults are the menus as the program
// starts, with no place of its own for the window.
struct MenuSettings {
    // Board size, game type, who starts, both levels, recording, the rules.
    GameSettings game;
    // 1 "Předloha 1", 2 "Předloha2", 3 "Předloha 3 – vysoký kontrast".
    unsigned look = 1;
    bool possibleCur = false;
    bool possibleOpp = false;
    // "Vyznačit poslední tah".
    bool lastMove = false;
    bool sound = false;
    // "Způsob potvrzení", and the delay of "Po časové prodlevě..." in
    // milliseconds, kept as the data of that item.
    Confirmation confirmation = Confirmation::Key;
    int delayMs = AutoPlay::DefaultDelayMs;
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
