// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "sound/soundplayer.h"

// A sound that plays for a few polls after every Play, so a move waits for it
// without a clock; onStart runs as each sound starts.
class ShortSound : public SoundPlayer {
public:
    void Open() override { open_ = true; }
    void Close() override { open_ = false; }
    void Play() override
    {
        ++plays;
        if (!open_) return;
        polls_ = 3;
        if (onStart) onStart(plays);
    }
    bool IsPlaying() const override { return open_ && polls_-- > 0; }

    int plays = 0;
    std::function<void(int)> onStart;

private:
    bool open_ = false;
    mutable int polls_ = 0;
};
