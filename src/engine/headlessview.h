// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "gameview.h"

// A GameView without a window: menu check marks that tests and scripts set,
// and counters of what the game asked of its view.
class HeadlessView : public GameView {
public:
    HeadlessView();

    bool IsChecked(MenuItem item) const override;
    // Checking a radio item unchecks the other items of its group, as the menu does.
    void SetChecked(MenuItem item, bool checked) override;
    int BoardImageWidth() const override { return BoardImageWidthPx; }
    void Draw(const TGame&) override { ++draws; }
    void PlayStoneSound() override { ++sounds; }
    void WaitStoneSound(const TGame&) override { ++waits; }
    void SetGaugeMax(int max) override { gaugeMax = max; }
    void SetGaugePosition(int position) override { gaugePosition = position; }
    bool QuietRun() const override { return quiet; }

    long long draws = 0;
    long long sounds = 0;
    long long waits = 0;
    int gaugeMax = 100;
    int gaugePosition = 0;
    bool quiet = false;

private:
    std::array<bool, MenuItemCount> checked_{};
};
