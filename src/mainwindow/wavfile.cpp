/*
 * Walks the chunks of a RIFF/WAVE file in order and divides the length of the data chunk by the
 * byte rate found in the format chunk. The samples themselves are not read. The format chunk must
 * come before the data chunk, and the first data chunk ends the walk.
 */
#include "mainwindow/wavfile.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

struct Chunk {
    QByteArray id;
    quint32 size = 0;
};

std::optional<Chunk> readChunkHeader(QFile& file)
{
    const QByteArray header = file.read(8);
    if (header.size() != 8) return std::nullopt;
    return Chunk{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}
} // namespace

std::optional<qint64> WavFile::DurationMs(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 byteRate = 0;
    while (const std::optional<Chunk> chunk = readChunkHeader(file)) {
        if (chunk->id == "fmt ") {
            const QByteArray format = file.read(16);
            if (format.size() != 16 || chunk->size < 16) return std::nullopt;
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            if (tag != FormatPcm && tag != FormatFloat && tag != FormatExtensible)
                return std::nullopt;
            byteRate = qFromLittleEndian<quint32>(format.constData() + 8);
            // The read above has gone 16 bytes into the chunk, hence the step back. Chunks are
            // padded to an even length: a size of 17 skips 18 bytes.
            if (!file.seek(file.pos() - 16 + chunk->size + (chunk->size & 1))) return std::nullopt;
        } else if (chunk->id == "data") {
            // Also catches a data chunk with no format chunk before it.
            if (byteRate == 0) return std::nullopt;
            // Streamed files leave the size open or too large: what is there counts.
            const qint64 bytes = qMin<qint64>(chunk->size, file.size() - file.pos());
            // 176400 bytes at 88200 a second give 2000 ms.
            return bytes * 1000 / byteRate;
        } else if (!file.seek(file.pos() + chunk->size + (chunk->size & 1))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
