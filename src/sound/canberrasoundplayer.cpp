// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/canberrasoundplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <canberra.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

using Clock = std::chrono::steady_clock;

// What the window's thread, the player's thread and libcanberra's thread
// share. The player's thread owns the context; it keeps the channel alive
// until the context is gone, so no report of an end arrives after that.
struct CanberraSoundPlayer::Channel {
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    int openError = CA_SUCCESS;
    std::uint32_t request = 0; // the play to start, 0 for none
    Clock::time_point requestedAt;
    bool closing = false;
    bool closed = false;
    // The highest play whose end was reported; written on libcanberra's thread.
    std::atomic<std::uint32_t> finished{0};

    void finish(std::uint32_t id)
    {
        std::uint32_t seen = finished.load(std::memory_order_relaxed);
        while (seen < id) {
            if (finished.compare_exchange_weak(seen, id, std::memory_order_release)) return;
        }
    }
};

namespace {
using Channel = CanberraSoundPlayer::Channel;

void reportEnd(ca_context*, std::uint32_t id, int, void* channel)
{
    static_cast<Channel*>(channel)->finish(id);
}

int openContext(const std::string& path, ca_context*& context, ca_proplist*& sound)
{
    int error = ca_context_create(&context);
    if (error == CA_SUCCESS)
        error = ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tumbrik", nullptr);
    if (error == CA_SUCCESS) error = ca_context_open(context);
    if (error == CA_SUCCESS) error = ca_proplist_create(&sound);
    // The chime is played from the file each time: a sample cached in the
    // server would outlive a change of the file.
    if (error == CA_SUCCESS) error = ca_proplist_sets(sound, CA_PROP_MEDIA_FILENAME, path.c_str());
    if (error == CA_SUCCESS)
        error = ca_proplist_sets(sound, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    return error;
}

// The player's thread: opens the context, starts each play asked for, and
// destroys the context once the player closes.
void serve(std::shared_ptr<Channel> channel, std::string path, qint64 staleMs)
{
    ca_context* context = nullptr;
    ca_proplist* sound = nullptr;
    const int error = openContext(path, context, sound);
    std::unique_lock lock(channel->mutex);
    channel->opened = true;
    channel->openError = error;
    channel->changed.notify_all();
    while (error == CA_SUCCESS) {
        channel->changed.wait(lock, [&] { return channel->closing || channel->request != 0; });
        if (channel->closing) break;
        const std::uint32_t id = std::exchange(channel->request, 0);
        // A request that waited for a hung server has been given up by the window.
        const bool stale = Clock::now() - channel->requestedAt > std::chrono::milliseconds(staleMs);
        lock.unlock();
        if (stale ||
            ca_context_play_full(context, id, sound, reportEnd, channel.get()) != CA_SUCCESS)
            channel->finish(id);
        lock.lock();
    }
    lock.unlock();
    // Ends every play; the reports of their ends come before this returns.
    if (context) ca_context_destroy(context);
    if (sound) ca_proplist_destroy(sound);
    lock.lock();
    channel->closed = true;
    channel->changed.notify_all();
}

// No sound server answers, and no other output is there.
bool noDevice(int error)
{
    return error == CA_ERROR_NOTAVAILABLE || error == CA_ERROR_NODRIVER ||
           error == CA_ERROR_DISCONNECTED || error == CA_ERROR_NOTFOUND;
}
} // namespace

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    Close();
}

bool CanberraSoundPlayer::plays(const WavFile::Format& format)
{
    return format.encoding == WavFile::Encoding::Integer &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           (format.channels == 1 || format.channels == 2);
}

void CanberraSoundPlayer::Open()
{
    Close();
    const WavFile::Format format = playableFormat(plays);
    const QByteArray path = QFile::encodeName(QFileInfo(soundFile()).absoluteFilePath());

    auto channel = std::make_shared<Channel>();
    std::thread(serve, channel, path.toStdString(), format.durationMs + MarginMs).detach();
    std::unique_lock lock(channel->mutex);
    const bool answered = channel->changed.wait_for(lock, std::chrono::milliseconds(OpenTimeoutMs),
                                                    [&] { return channel->opened; });
    if (!answered) {
        // The thread closes the context when the server answers at last.
        channel->closing = true;
        Fail(QCoreApplication::translate("SoundPlayer", "Zvukové zařízení neodpovídá"));
    }
    if (noDevice(channel->openError)) FailNoDevice();
    if (channel->openError != CA_SUCCESS)
        Fail(QCoreApplication::translate("SoundPlayer", "Zvukové zařízení nelze otevřít: %1")
                 .arg(QString::fromUtf8(ca_strerror(channel->openError))));
    channel_ = std::move(channel);
    durationMs_ = format.durationMs;
    playTimer_.invalidate();
}

void CanberraSoundPlayer::Close()
{
    if (!channel_) return;
    const std::shared_ptr<Channel> channel = std::move(channel_);
    playTimer_.invalidate();
    std::unique_lock lock(channel->mutex);
    channel->closing = true;
    channel->changed.notify_all();
    // The sound stops here, unless a hung server holds the thread: then the
    // thread ends it later by itself.
    channel->changed.wait_for(lock, std::chrono::milliseconds(CloseTimeoutMs),
                              [&] { return channel->closed; });
}

void CanberraSoundPlayer::Play()
{
    if (!channel_ || IsPlaying()) return;
    ++playId_;
    playTimer_.start();
    const std::lock_guard lock(channel_->mutex);
    channel_->request = playId_;
    channel_->requestedAt = Clock::now();
    channel_->changed.notify_all();
}

bool CanberraSoundPlayer::IsPlaying() const
{
    if (!channel_ || !playTimer_.isValid()) return false;
    if (channel_->finished.load(std::memory_order_acquire) >= playId_) return false;
    return playTimer_.elapsed() < durationMs_ + MarginMs;
}
