// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtEndian>

inline QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The fields of a wave header, consistent unless a test sets them otherwise.
struct WaveHeader {
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 sampleRate = 44100;
    quint16 bits = 16;
    quint32 dataBytes = 8820;
    // Zero: worked out from the fields above.
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    // For tag 0xFFFE, the tag inside the extension.
    quint16 subTag = 1;

    quint16 frameBytes() const { return blockAlign ? blockAlign : channels * ((bits + 7) / 8); }
    quint32 bytesPerSecond() const { return byteRate ? byteRate : sampleRate * frameBytes(); }
};

// A whole wave file of silence with the given header, with an optional chunk before "fmt ".
inline QByteArray waveFile(const WaveHeader& h, const QByteArray& extra = {})
{
    QByteArray format = le16(h.tag) + le16(h.channels) + le32(h.sampleRate) +
                        le32(h.bytesPerSecond()) + le16(h.frameBytes()) + le16(h.bits);
    if (h.tag == 0xFFFE) {
        static const char guidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
        format += le16(22) + le16(h.bits) + le32(0) + le16(h.subTag) +
                  QByteArray(guidTail, sizeof guidTail - 1);
    }
    const QByteArray body = "WAVE" + extra + "fmt " + le32(quint32(format.size())) + format +
                            "data" + le32(h.dataBytes) + QByteArray(qsizetype(h.dataBytes), '\0');
    return "RIFF" + le32(quint32(body.size())) + body;
}
