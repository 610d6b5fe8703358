// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "paths/datafolder.h"

#ifdef TUMBRIK_HAVE_CANBERRA
#include "sound/canberrasoundplayer.h"
#else
#include "sound/qtsoundplayer.h"
#endif

// Finds the wave file to play, checks that it can be played, and picks the player class at build
// time. QtSoundPlayer::Open calls playableFormat, which takes the path from soundFile, reads the
// header and lets the caller's own test decide. A failed check leaves through Fail as a
// std::runtime_error, so the caller needs no result to test.
QString SoundPlayer::soundFile() const
{
    if (QFileInfo::exists(FileName)) return FileName;
    // The default is a Windows path: its last part follows the last backslash.
    const QString name = FileName.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    // The default FileName gives Chimes.wav in the data folder. The result may name a file that
    // does not exist; playableFormat checks that.
    return QDir(dataFolder()).filePath(name);
}

WavFile::Format
SoundPlayer::playableFormat(const std::function<bool(const WavFile::Format&)>& plays) const
{
    const QString file = soundFile();
    if (!QFileInfo::exists(file))
        Fail(QCoreApplication::translate("SoundPlayer", "Zvukový soubor %1 nebyl nalezen")
                 .arg(file));
    const std::optional<WavFile::Format> format = WavFile::readFormat(file);
    // The caller's test runs only on a header that could be read.
    if (!format || !plays(*format))
        Fail(QCoreApplication::translate("SoundPlayer",
                                         "Soubor %1 není zvukový soubor WAV, který lze přehrát")
                 .arg(file));
    return *format;
}

void SoundPlayer::FailNoDevice()
{
    Fail(QCoreApplication::translate("SoundPlayer", "Není k dispozici žádné zvukové zařízení"));
}

void SoundPlayer::Fail(const QString& message)
{
    // The text travels as UTF-8, and main decodes it as such.
    throw std::runtime_error(message.toStdString());
}

std::unique_ptr<SoundPlayer> makeSoundPlayer()
{
#ifdef TUMBRIK_HAVE_CANBERRA
    return std::make_unique<CanberraSoundPlayer>();
#else
    return std::make_unique<QtSoundPlayer>();
#endif
}
