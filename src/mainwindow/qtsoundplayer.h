#pragma once

#include <QElapsedTimer>
#include <memory>

#include "mainwindow/soundplayer.h"

class QSoundEffect;

// The stone sound through Qt Multimedia. QSoundEffect cannot be trusted to end
// by itself (with no device it plays for ever, and a real sink reports playing
// long after the sound), so every play counts as over after the sound's own
// length and a small margin.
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
