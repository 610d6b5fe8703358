// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "sound/wavfile.h"

// The stone sound as the main window uses it: one wave file, opened when the
// sound is switched on. The window takes this interface, so tests give it a fake.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Throws std::runtime_error with the sound system's message when the file
    // cannot be opened or played; the player then stays closed.
    virtual void Open() = 0;
    // Does nothing when nothing is open.
    virtual void Close() = 0;
    // Returns at once. A sound that still plays goes on; one that has ended
    // starts again from the beginning; with nothing open nothing happens.
    virtual void Play() = 0;
    // False when nothing is open.
    virtual bool IsPlaying() const = 0;

    // The program never changes it.
    QString FileName = QStringLiteral("C:\\WINDOWS\\MEDIA\\Chimes.wav");

    // FileName where it exists; otherwise the file of that name in the
    // program's directory, where the build puts the chime.
    QString soundFile() const;

protected:
    // The format of soundFile() when the file is there and is a wave file that
    // `plays` accepts; otherwise throws the message that tells which it is not.
    WavFile::Format playableFormat(const std::function<bool(const WavFile::Format&)>& plays) const;
    // The message of the sound device that is not there.
    [[noreturn]] static void FailNoDevice();
    [[noreturn]] static void Fail(const QString& message);
};

// The player of this build: libcanberra where the build found it, Qt Multimedia
// elsewhere.
std::unique_ptr<SoundPlayer> makeSoundPlayer();
