#include "mainwindow/canberrasoundplayer.h"

#include <QFile>
#include <QFileInfo>
#include <canberra.h>

namespace {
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

bool CanberraSoundPlayer::Plays(const WavFile::Format& format)
{
    return format.encoding == WavFile::Encoding::Integer &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           (format.channels == 1 || format.channels == 2);
}

void CanberraSoundPlayer::Open()
{
    Close();
    const WavFile::Format format = PlayableFormat(Plays);
    const QByteArray path = QFile::encodeName(QFileInfo(SoundFile()).absoluteFilePath());

    ca_context* context = nullptr;
    int error = ca_context_create(&context);
    if (error == CA_SUCCESS)
        error = ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tumbrik", nullptr);
    if (error == CA_SUCCESS) error = ca_context_open(context);
    ca_proplist* sound = nullptr;
    if (error == CA_SUCCESS) error = ca_proplist_create(&sound);
    // The chime is played from the file each time: a sample cached in the
    // server would outlive a change of the file.
    if (error == CA_SUCCESS)
        error = ca_proplist_sets(sound, CA_PROP_MEDIA_FILENAME, path.constData());
    if (error == CA_SUCCESS)
        error = ca_proplist_sets(sound, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    if (error != CA_SUCCESS) {
        if (sound) ca_proplist_destroy(sound);
        if (context) ca_context_destroy(context);
        if (noDevice(error)) FailNoDevice();
        Fail(QStringLiteral("Zvukové zařízení nelze otevřít: %1")
                 .arg(QString::fromUtf8(ca_strerror(error))));
    }
    context_ = context;
    sound_ = sound;
    durationMs_ = format.durationMs;
    playTimer_.invalidate();
}

void CanberraSoundPlayer::Close()
{
    if (!context_) return;
    // Ends every play; its report comes before this returns, and none after.
    ca_context_destroy(context_);
    ca_proplist_destroy(sound_);
    context_ = nullptr;
    sound_ = nullptr;
    playTimer_.invalidate();
}

void CanberraSoundPlayer::Play()
{
    if (!context_ || IsPlaying()) return;
    ++playId_;
    playTimer_.start();
    // A play that the server refuses is not reported; it has ended at once.
    if (ca_context_play_full(context_, playId_, sound_, finished, this) != CA_SUCCESS)
        playTimer_.invalidate();
}

bool CanberraSoundPlayer::IsPlaying() const
{
    if (!context_ || !playTimer_.isValid()) return false;
    if (finishedId_.load(std::memory_order_acquire) >= playId_) return false;
    return playTimer_.elapsed() < durationMs_ + MarginMs;
}

// Runs on libcanberra's thread, or inside Close.
void CanberraSoundPlayer::finished(ca_context*, std::uint32_t id, int, void* player)
{
    std::atomic<std::uint32_t>& reported = static_cast<CanberraSoundPlayer*>(player)->finishedId_;
    std::uint32_t seen = reported.load(std::memory_order_relaxed);
    while (seen < id) {
        if (reported.compare_exchange_weak(seen, id, std::memory_order_release)) return;
    }
}
