// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace WavFile {

enum class Encoding { Integer, Float };

// What a wave file's header says about its samples, and how long it plays.
struct Format {
    Encoding encoding = Encoding::Integer;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    qint64 durationMs = 0;
};

// The format of a PCM wave file, read from its header; nothing when the file is
// not a regular file (read without waiting on a pipe or opening a device), not
// a wave file, or its header contradicts itself (a byte rate or block size
// that does not follow from the sample format would give a false length).
std::optional<Format> readFormat(const QString& fileName);

// The playing time of such a file in milliseconds.
std::optional<qint64> durationMs(const QString& fileName);

} // namespace WavFile
