#pragma once

#include <QElapsedTimer>
#include <atomic>
#include <cstdint>

#include "mainwindow/soundplayer.h"

struct ca_context;
struct ca_proplist;

// The stone sound through libcanberra, the desktop's event-sound library. A
// play lasts until libcanberra reports its end, which comes on libcanberra's
// own thread; a report that never comes (a sound server that hangs) ends the
// play by the sound's length and a margin.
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

    // Which files libcanberra's reader plays: 8- and 16-bit integer samples,
    // mono or stereo (with more channels it refuses some counts and loses the
    // report of the end for others).
    static bool Plays(const WavFile::Format& format);

private:
    static void finished(ca_context* context, std::uint32_t id, int error, void* player);

    ca_context* context_ = nullptr;
    ca_proplist* sound_ = nullptr;
    qint64 durationMs_ = 0;
    QElapsedTimer playTimer_;
    // Each play has its own number. The report of an end may come late, after a
    // later play has started, so the highest number reported is kept.
    std::uint32_t playId_ = 0;
    std::atomic<std::uint32_t> finishedId_{0};
};
