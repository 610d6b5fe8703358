// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <memory>

#include "sound/soundplayer.h"

// The stone sound through libcanberra, the desktop's event-sound library. A
// play lasts until libcanberra reports its end, which comes on libcanberra's
// own thread; a report that never comes ends the play by the sound's length
// and a margin. libcanberra's calls block while a sound server hangs (for half
// a minute each), so they run on a thread of the player's own, and the window
// only hands requests over.
class CanberraSoundPlayer : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    void Open() override;
    void Close() override;
    void Play() override;
    bool IsPlaying() const override;

    // Time a play waits for the report of its end past the sound's length. A
    // sound server's buffer delays the report: by about 2 s on PulseAudio's
    // null sink as it is loaded by default.
    static constexpr qint64 MarginMs = 3000;
    // Longest wait for the sound server when the sound is switched on.
    static constexpr int OpenTimeoutMs = 3000;
    // Longest wait for the sound to stop when it is switched off.
    static constexpr int CloseTimeoutMs = 1000;

    // Which files libcanberra's reader plays: 8- and 16-bit integer samples,
    // mono or stereo (with more channels it refuses some counts and loses the
    // report of the end for others).
    static bool plays(const WavFile::Format& format);

    // What the player shares with its thread; defined with the player.
    struct Channel;

private:
    std::shared_ptr<Channel> channel_;
    qint64 durationMs_ = 0;
    QElapsedTimer playTimer_;
    // Each play has its own number, counted on across opens.
    std::uint32_t playId_ = 0;
};
