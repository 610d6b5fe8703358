// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/qtsoundplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

// Plays one wave file through QSoundEffect and keeps its own clock for when a play is over. Open
// checks the file and the device, loads the effect and stores the duration from the header; Play
// starts the effect and the timer together, and IsPlaying compares the elapsed time with that
// duration. A non-null effect_ marks an open player: Close empties it, and Play and IsPlaying
// return early without it.
QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    Close();
}

void QtSoundPlayer::Open()
{
    Close();
    const QString file = soundFile();
    // QSoundEffect says itself, once loaded, whether it plays the format.
    const WavFile::Format format = playableFormat([](const WavFile::Format&) { return true; });
    if (QMediaDevices::audioOutputs().isEmpty()) FailNoDevice();

    auto effect = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // The member is set before the wait, because waitWhileLoading works on effect_.
    effect_ = std::move(effect);
    waitWhileLoading();
    if (effect_->status() != QSoundEffect::Ready) {
        // Read before the reset destroys the effect; a status that is still Loading here means the
        // wait ran out.
        const bool loading = effect_->status() == QSoundEffect::Loading;
        effect_.reset();
        Fail(loading ? QCoreApplication::translate("SoundPlayer",
                                                   "Zvukový soubor %1 se nepodařilo včas načíst")
                           .arg(file)
                     : QCoreApplication::translate("SoundPlayer", "Zvukový soubor %1 nelze přehrát")
                           .arg(file));
    }
    durationMs_ = format.durationMs;
    playTimer_.invalidate();
}

// The sample loads on another thread and reports back through the event loop;
// user input waits meanwhile, so no handler runs in the middle of Open.
void QtSoundPlayer::waitWhileLoading()
{
    // An effect that has already settled may send no further statusChanged, and the loop would
    // then run until the timeout.
    if (effect_->status() != QSoundEffect::Loading) return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, &loop, [&loop, this] {
        if (effect_->status() != QSoundEffect::Loading) loop.quit();
    });
    timeout.start(LoadTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtSoundPlayer::Close()
{
    if (!effect_) return;
    effect_->stop();
    effect_.reset();
    playTimer_.invalidate();
}

void QtSoundPlayer::Play()
{
    if (!effect_ || IsPlaying()) return;
    effect_->play();
    playTimer_.start();
}

bool QtSoundPlayer::IsPlaying() const
{
    if (!effect_ || !playTimer_.isValid() || effect_->status() == QSoundEffect::Error) return false;
    const qint64 elapsed = playTimer_.elapsed();
    // For a 400 ms sound: at 399 ms it plays whatever the effect says, at 450 ms only if the
    // effect still plays, and from 500 ms it is over.
    return elapsed < durationMs_ || (elapsed < durationMs_ + MarginMs && effect_->isPlaying());
}
