// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/menusettings.h"

#include <QAction>
#include <QWidget>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/levels.h"

namespace {
// Each radio group as its items stand in the menu; a setting's value is the
// index of its item.
template <std::size_t N> using Group = const char* const (&)[N];
// The order of the names is part of the meaning. Game types, starters, rules and confirmations are
// cast straight between index and enum, so each list must follow its enum's values; sizes, levels
// and looks are computed from the index. Moving a name changes what menuSettingsOf reads and what
// setMenus checks.
const char* const Sizes[] = {"N8x8", "N10x10", "N12x12"};
const char* const GameTypes[] = {"clvscl", "clvspc", "pcvspc"};
const char* const Starters[] = {"ClStart", "PcStart", "RandomStart"};
const char* const Levels1[] = {"nzk1", "stedn1", "vysok1", "nejvy1", "mistr1"};
const char* const Levels2[] = {"nzk2", "stedn2", "vysok2", "nejvy2", "mistr2"};
const char* const Looks[] = {"Predloha1", "Predloha2", "Predloha3"};
const char* const Rules[] = {"Koneckdyhrnemethnout1", "Turnajovpravidla1"};
// The last entry is also addressed directly by its index 2, because that item carries the delay as
// its data.
const char* const Confirmations[] = {"Automaticky1", "Klvesa1", "Poasovprodlev1"};
static_assert(std::size(Levels1) == LevelCount && std::size(Levels2) == LevelCount,
              "one radio item per level");

// Throws instead of returning null, so callers use the result unchecked. A renamed item shows up
// here at run time, not when compiling.
QAction* item(const QWidget& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    if (!action) throw std::logic_error(std::string("The menus have no item ") + name);
    return action;
}

// The checked item's index; the first item when none is checked.
template <std::size_t N> unsigned checkedIn(const QWidget& window, Group<N> group)
{
    for (unsigned i = 0; i < N; ++i)
        if (item(window, group[i])->isChecked()) return i;
    return 0;
}

// Uses setChecked, not trigger(): it emits toggled but never triggered. The bound also catches
// wrapped values: a level of 0 arrives as 0 - 1u, the largest unsigned, and throws.
template <std::size_t N> void check(QWidget& window, Group<N> group, unsigned index)
{
    if (index >= N) throw std::out_of_range("No such item in the menu");
    item(window, group[index])->setChecked(true);
}

// The inverse of 8 + 2 * index in menuSettingsOf: 8, 10 and 12 give 0, 1 and 2. Any other size
// also gives 2.
unsigned sizeIndex(unsigned size)
{
    return size == 8 ? 0 : size == 10 ? 1 : 2;
}
} // namespace

// Compares field by field, so a new setting must be added here or a change in it goes unnoticed.
// Two absent positions are equal; an absent one differs from any point.
bool operator==(const MenuSettings& a, const MenuSettings& b)
{
    const GameSettings& g = a.game;
    const GameSettings& h = b.game;
    return g.boardSize == h.boardSize && g.gameType == h.gameType && g.starter == h.starter &&
           g.level1 == h.level1 && g.level2 == h.level2 && g.recording == h.recording &&
           g.rules == h.rules && a.look == b.look && a.possibleCur == b.possibleCur &&
           a.possibleOpp == b.possibleOpp && a.lastMove == b.lastMove && a.sound == b.sound &&
           a.confirmation == b.confirmation && a.delayMs == b.delayMs && a.position == b.position;
}

// Leaves position empty, since the menus don't hold it; a caller that needs the window's place
// fills it in.
MenuSettings menuSettingsOf(const QWidget& window)
{
    MenuSettings s;
    // Index 1, "N10x10", gives 8 + 2 * 1 = 10.
    s.game.boardSize = static_cast<std::uint16_t>(8 + 2 * checkedIn(window, Sizes));
    s.game.gameType = static_cast<GameKind>(checkedIn(window, GameTypes));
    s.game.starter = static_cast<Starter>(checkedIn(window, Starters));
    s.game.level1 = static_cast<std::uint8_t>(1 + checkedIn(window, Levels1));
    s.game.level2 = static_cast<std::uint8_t>(1 + checkedIn(window, Levels2));
    s.game.recording = item(window, "Zaznam1")->isChecked();
    s.game.rules = static_cast<RuleSet>(checkedIn(window, Rules));
    s.look = 1 + checkedIn(window, Looks);
    s.possibleCur = item(window, "PossibleCur")->isChecked();
    s.possibleOpp = item(window, "PossibleOpp")->isChecked();
    s.lastMove = item(window, "Vyznaitposledntah1")->isChecked();
    s.sound = item(window, "Zvuk1")->isChecked();
    s.confirmation = static_cast<Confirmation>(checkedIn(window, Confirmations));
    // Data that is missing or not a number converts to 0. A delay that validDelay refuses leaves
    // the default in place.
    const int delay = item(window, Confirmations[2])->data().toInt();
    if (AutoPlay::validDelay(delay)) s.delayMs = delay;
    return s;
}

// Items are set one after another, so an exception leaves those before it already changed.
void setMenus(QWidget& window, const MenuSettings& s)
{
    check(window, Sizes, sizeIndex(s.game.boardSize));
    check(window, GameTypes, raw(s.game.gameType));
    check(window, Starters, static_cast<unsigned>(s.game.starter));
    check(window, Levels1, s.game.level1 - 1u);
    check(window, Levels2, s.game.level2 - 1u);
    item(window, "Zaznam1")->setChecked(s.game.recording);
    check(window, Rules, raw(s.game.rules));
    check(window, Looks, s.look - 1);
    item(window, "PossibleCur")->setChecked(s.possibleCur);
    item(window, "PossibleOpp")->setChecked(s.possibleOpp);
    item(window, "Vyznaitposledntah1")->setChecked(s.lastMove);
    item(window, "Zvuk1")->setChecked(s.sound);
    // Tested before setData, so a refused delay never replaces the one the item holds.
    if (!AutoPlay::validDelay(s.delayMs)) throw std::out_of_range("No such delay");
    item(window, Confirmations[2])->setData(s.delayMs);
    check(window, Confirmations, static_cast<unsigned>(s.confirmation));
}
