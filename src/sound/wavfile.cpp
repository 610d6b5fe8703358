// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/wavfile.h"

#include <QFile>
#include <QtEndian>
#include <unistd.h>

#include "files/regularfile.h"

namespace {
// Reads a wave file's header for its sample format and playing time, without reading the samples.
// readFormat walks the chunks after the 12-byte RIFF header, hands the "fmt " chunk to
// parseFormatChunk and stops at "data", whose size divided by the byte rate gives the duration. So
// "fmt " must come before "data". A header that is cut short or fails a check gives nullopt.
constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;
// An extensible header carries the real format tag in the first two bytes of
// its sub-format, 24 bytes into the chunk.
constexpr int ExtensibleSize = 40;
constexpr int SubFormatOffset = 24;

struct Chunk {
    QByteArray id;
    quint32 size = 0;
};

// Leaves the file at the first byte of the chunk's content. Fewer than eight bytes left, as at the
// end of the file, give nullopt, which ends the loop in readFormat.
std::optional<Chunk> readChunkHeader(QFile& file)
{
    const QByteArray header = file.read(8);
    if (header.size() != 8) return std::nullopt;
    return Chunk{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}

// Does not check the range: the caller makes sure that two bytes lie at this offset, as
// parseFormatChunk does with its size tests.
quint16 le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

struct Header {
    WavFile::Format format;
    quint32 byteRate = 0;
};

std::optional<Header> parseFormatChunk(const QByteArray& chunk)
{
    if (chunk.size() < 16) return std::nullopt;
    quint16 tag = le16(chunk, 0);
    if (tag == FormatExtensible) {
        if (chunk.size() < ExtensibleSize) return std::nullopt;
        tag = le16(chunk, SubFormatOffset);
    }
    Header header;
    WavFile::Format& format = header.format;
    format.channels = le16(chunk, 2);
    format.sampleRate = le32(chunk, 4);
    header.byteRate = le32(chunk, 8);
    const quint16 blockAlign = le16(chunk, 12);
    format.bitsPerSample = le16(chunk, 14);
    if (tag == FormatPcm && format.bitsPerSample >= 1 && format.bitsPerSample <= 32) {
        format.encoding = WavFile::Encoding::Integer;
    } else if (tag == FormatFloat && (format.bitsPerSample == 32 || format.bitsPerSample == 64)) {
        format.encoding = WavFile::Encoding::Float;
    } else {
        return std::nullopt;
    }
    if (format.channels == 0 || format.sampleRate == 0) return std::nullopt;
    // Each sample takes whole bytes: 12-bit stereo gives 2 * ((12 + 7) / 8) = 4 bytes a frame, and
    // at 44100 Hz a byte rate of 176400.
    const quint64 frameBytes = quint64(format.channels) * ((format.bitsPerSample + 7u) / 8u);
    // The products are 64-bit, so an overflow cannot pass for a match. Since channels, rate and
    // bits are at least 1 here, an accepted byte rate is never zero, and readFormat can divide by
    // it.
    if (blockAlign != frameBytes || header.byteRate != quint64(format.sampleRate) * frameBytes)
        return std::nullopt;
    return header;
}
} // namespace

std::optional<WavFile::Format> WavFile::readFormat(const QString& fileName)
{
    // A named pipe or a device would hold the window until something came.
    const int fd = files::openRegularFile(QFile::encodeName(fileName).constData());
    if (fd < 0) return std::nullopt;
    QFile file;
    // QFile owns the descriptor only once open has succeeded; until then it has to be closed by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Header> header;
    while (const std::optional<Chunk> chunk = readChunkHeader(file)) {
        if (chunk->id == "fmt ") {
            const QByteArray bytes = file.read(qMin<qint64>(chunk->size, ExtensibleSize));
            if (bytes.size() != qMin<qint64>(chunk->size, ExtensibleSize)) return std::nullopt;
            header = parseFormatChunk(bytes);
            if (!header) return std::nullopt;
            // Chunks are padded to an even length. A size of 41 leaves 41 - 40 + 1 = 2 bytes to
            // skip, a size of 18 leaves none.
            const qint64 rest = qint64(chunk->size) - bytes.size() + (chunk->size & 1);
            if (!file.seek(file.pos() + rest)) return std::nullopt;
        } else if (chunk->id == "data") {
            if (!header) return std::nullopt;
            // Streamed files leave the size open or too large: what is there counts.
            const qint64 bytes = qMin<qint64>(chunk->size, file.size() - file.pos());
            // Rounded down: 88200 bytes at 176400 bytes a second give 500 ms.
            header->format.durationMs = bytes * 1000 / header->byteRate;
            return header->format;
        } else if (!file.seek(file.pos() + chunk->size + (chunk->size & 1))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<qint64> WavFile::durationMs(const QString& fileName)
{
    const std::optional<Format> format = readFormat(fileName);
    if (!format) return std::nullopt;
    return format->durationMs;
}
