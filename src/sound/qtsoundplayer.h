// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <memory>

#include "sound/soundplayer.h"

class QSoundEffect;

// The stone sound through Qt Multimedia. QSoundEffect's playing state cannot be
// trusted: with no device it plays for ever, and with one it may end early or
// late by the sink's buffer. So a play lasts the sound's own length, and longer
// only while QSoundEffect still plays, up to a small margin.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    void Open() override;
    void Close() override;
    void Play() override;
    bool IsPlaying() const override;

    // Time a play may run past the sound's length before it counts as over.
    static constexpr qint64 MarginMs = 100;
    // Longest wait for the sound system to load the file.
    static constexpr int LoadTimeoutMs = 3000;

private:
    void waitWhileLoading();

    std::unique_ptr<QSoundEffect> effect_;
    qint64 durationMs_ = 0;
    QElapsedTimer playTimer_;
};
