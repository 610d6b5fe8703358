// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "engine/search/control.h"

class TGame;

// The main window's menu items whose check marks the game and the renderer read.
enum class MenuItem {
    N8x8,
    N10x10,
    N12x12,
    clvscl,
    clvspc,
    pcvspc,
    ClStart,
    PcStart,
    RandomStart,
    nzk1,
    stedn1,
    vysok1,
    nejvy1,
    mistr1,
    nzk2,
    stedn2,
    vysok2,
    nejvy2,
    mistr2,
    Zaznam1,
    Zvuk1,
    Predloha1,
    Predloha2,
    Predloha3,
    PossibleCur,
    PossibleOpp,
    Koneckdyhrnemethnout1,
    Turnajovpravidla1,
};

constexpr int MenuItemCount = static_cast<int>(MenuItem::Turnajovpravidla1) + 1;

// The board image is a square of this many pixels on every board size; a cell
// is this width div the board size.
constexpr int BoardImageWidthPx = 201;

// What the game needs from the window that shows it. A window-less
// implementation (HeadlessView) runs the engine in tests and benchmarks.
class GameView {
public:
    virtual ~GameView() = default;
    virtual bool IsChecked(MenuItem item) const = 0;
    virtual void SetChecked(MenuItem item, bool checked) = 0;
    virtual int BoardImageWidth() const = 0;
    virtual void Draw(const TGame& game) = 0;
    virtual void PlayStoneSound() = 0;
    virtual void WaitStoneSound(const TGame& game) = 0;
    virtual void SetGaugeMax(int max) = 0;
    virtual void SetGaugePosition(int position) = 0;
    virtual bool QuietRun() const = 0;
    // Runs the search of the searching level. A view may run `work` on another
    // thread and wait for it while its own events go on; it then returns false
    // when the game has been given up meanwhile (the search was told to stop,
    // and no move may follow). Here it runs on the calling thread.
    virtual bool RunSearch(SearchControl&, const std::function<void()>& work)
    {
        work();
        return true;
    }
};
