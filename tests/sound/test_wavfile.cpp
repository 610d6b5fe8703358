// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#include "sound/wavfile.h"
#include "wavebytes.h"

namespace {
// A wave file of the given format and data size, 16-bit mono, with an optional chunk before "fmt ".
QByteArray wave(quint16 tag, quint32 byteRate, quint32 dataBytes, const QByteArray& extra = {})
{
    // 16-bit mono takes 2 bytes per sample, so the sample rate is half the byte rate: 88200 gives
    // 44100. This keeps the header consistent, and a refusal then comes from the value the test
    // meant to vary.
    WaveHeader h;
    h.tag = tag;
    h.sampleRate = byteRate / 2;
    h.byteRate = byteRate;
    h.blockAlign = 2;
    h.dataBytes = dataBytes;
    return waveFile(h, extra);
}

// The reader takes a file name, so the bytes go through a real file in a temporary folder that is
// removed with the fixture.
class WavFileTest : public testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString name = dir.filePath("sound.wav");
        QFile file(name);
        // The same name is used for every call in a test, so a shorter file must not keep the tail
        // of the one before.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes; the reader opens the file separately and might otherwise find
        // it incomplete.
        file.close();
        return name;
    }
    // std::nullopt means the file was refused, which is different from a length of 0.
    std::optional<qint64> durationOf(const QByteArray& bytes)
    {
        return WavFile::durationMs(write(bytes));
    }

    QTemporaryDir dir;
};

TEST_F(WavFileTest, DurationComesFromTheDataSize)
{
    // 44100 bytes at 88200 bytes a second last half a second. No data at all is still a valid
    // wave, with length 0.
    EXPECT_EQ(durationOf(wave(1, 88200, 44100)), 500);
    EXPECT_EQ(durationOf(wave(1, 88200, 0)), 0);
}

TEST_F(WavFileTest, ChunksBeforeTheFormatAreSkipped)
{
    // Chunks are padded to an even length and the size does not count the padding. The reader must
    // pass 8 + 5 + 1 = 14 bytes; with 13 it would stop at the zero byte and miss "fmt ".
    const QByteArray list = "LIST" + le32(5) + "abcde" + '\0';
    EXPECT_EQ(durationOf(wave(1, 88200, 8820, list)), 100);
}

TEST_F(WavFileTest, DataSizePastTheEndCountsWhatIsThere)
{
    QByteArray bytes = wave(1, 88200, 8820);
    // The header still promises 8820 bytes but 4410 are left, so the length is 50 ms and not 100.
    bytes.truncate(bytes.size() - 4410);
    EXPECT_EQ(durationOf(bytes), 50);
}

TEST_F(WavFileTest, WhatIsNotAPlayableWaveIsRefused)
{
    EXPECT_EQ(durationOf(QByteArray("Záznam tahů hry Tumbrik\r\n")), std::nullopt);
    EXPECT_EQ(durationOf(QByteArray()), std::nullopt);
    EXPECT_EQ(durationOf(wave(2, 88200, 100)), std::nullopt) << "ADPCM";
    EXPECT_EQ(durationOf(wave(1, 0, 100)), std::nullopt) << "no byte rate";
    // The RIFF header takes 12 bytes and the chunk's id and size 8 more, so only 10 bytes of the
    // format itself remain.
    EXPECT_EQ(durationOf(wave(1, 88200, 100).left(30)), std::nullopt) << "cut in the format";
    EXPECT_EQ(WavFile::durationMs(dir.filePath("missing.wav")), std::nullopt);
}

struct FormatCase {
    const char* name;
    WaveHeader header;
    WavFile::Encoding encoding;
    // Written out by hand for each case, so the reader is not checked against a copy of its own
    // formula.
    qint64 durationMs;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

// Byte rate and block align stay at their defaults; the expected lengths count on the written file
// having values that fit the channels, rate and bits.
WaveHeader header(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint32 dataBytes)
{
    WaveHeader h;
    h.tag = tag;
    h.channels = channels;
    h.sampleRate = rate;
    h.bits = bits;
    h.dataBytes = dataBytes;
    return h;
}

// The tag 0xFFFE only says that the real encoding is in the extension, so subTag decides between
// integer, float and refusal.
WaveHeader extensible(quint16 subTag, quint16 channels, quint16 bits, quint32 dataBytes)
{
    WaveHeader h = header(0xFFFE, channels, 48000, bits, dataBytes);
    h.subTag = subTag;
    return h;
}

class ReadableFormat : public WavFileTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(ReadableFormat, IsReadWithItsLength)
{
    const FormatCase& c = GetParam();
    const std::optional<WavFile::Format> format = WavFile::readFormat(write(waveFile(c.header)));
    // The checks below dereference the result, so the test has to stop here if the file was
    // refused.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->encoding, c.encoding);
    EXPECT_EQ(format->channels, c.header.channels);
    EXPECT_EQ(format->sampleRate, c.header.sampleRate);
    EXPECT_EQ(format->bitsPerSample, c.header.bits);
    EXPECT_EQ(format->durationMs, c.durationMs);
}

using E = WavFile::Encoding;
// The lengths follow from channels × rate × bytes per sample. Six channels of 16 bits at 48000
// make 576000 bytes a second, so 57600 bytes last 100 ms; 24-bit mono at 8000 makes 24000, so 2400
// bytes last 100 ms as well.
INSTANTIATE_TEST_SUITE_P(
    WavFile, ReadableFormat,
    testing::Values(FormatCase{"mono16", header(1, 1, 44100, 16, 44100), E::Integer, 500},
                    FormatCase{"stereo8", header(1, 2, 22050, 8, 4410), E::Integer, 100},
                    FormatCase{"mono24", header(1, 1, 8000, 24, 2400), E::Integer, 100},
                    FormatCase{"float32", header(3, 2, 48000, 32, 38400), E::Float, 100},
                    FormatCase{"float64", header(3, 1, 1000, 64, 8000), E::Float, 1000},
                    FormatCase{"extensiblePcm6", extensible(1, 6, 16, 57600), E::Integer, 100},
                    FormatCase{"extensibleFloat", extensible(3, 2, 32, 38400), E::Float, 100}),
    [](const auto& row) { return std::string(row.param.name); });

struct BadHeader {
    const char* name;
    WaveHeader header;
};

void PrintTo(const BadHeader& c, std::ostream* os)
{
    *os << c.name;
}

// Changes one figure of the default header and leaves the rest, so the contradiction is the only
// reason to refuse it.
WaveHeader withByteRate(quint32 byteRate)
{
    WaveHeader h;
    h.byteRate = byteRate;
    return h;
}

WaveHeader withBlockAlign(quint16 blockAlign)
{
    WaveHeader h;
    h.blockAlign = blockAlign;
    return h;
}

// The header's figures must agree: a byte rate of 100 would make a third of a
// second of chime last a minute and a half.
class ContradictoryHeader : public WavFileTest, public testing::WithParamInterface<BadHeader> {};

TEST_P(ContradictoryHeader, IsRefused)
{
    EXPECT_EQ(WavFile::readFormat(write(waveFile(GetParam().header))), std::nullopt);
}

// The default header needs a byte rate of 88200 and a block align of 2. A rate of 88201 shows that
// no tolerance is allowed. The later cases have zero figures, sample widths that are not supported
// for their encoding, or an unsupported encoding behind an extensible tag.
INSTANTIATE_TEST_SUITE_P(WavFile, ContradictoryHeader,
                         testing::Values(BadHeader{"byteRate100", withByteRate(100)},
                                         BadHeader{"byteRateHalf", withByteRate(44100)},
                                         BadHeader{"byteRateDouble", withByteRate(176400)},
                                         BadHeader{"byteRateOneOff", withByteRate(88201)},
                                         BadHeader{"blockAlignOne", withBlockAlign(1)},
                                         BadHeader{"blockAlignFour", withBlockAlign(4)},
                                         BadHeader{"noChannels", header(1, 0, 44100, 16, 100)},
                                         BadHeader{"noSampleRate", header(1, 1, 0, 16, 100)},
                                         BadHeader{"noBits", header(1, 1, 44100, 0, 100)},
                                         BadHeader{"pcm40Bits", header(1, 1, 44100, 40, 100)},
                                         BadHeader{"float16", header(3, 1, 44100, 16, 100)},
                                         BadHeader{"extensibleAdpcm", extensible(2, 1, 16, 100)}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WavFileTest, ExtensibleHeaderWithoutItsExtensionIsRefused)
{
    QByteArray bytes = waveFile(header(1, 1, 44100, 16, 100));
    // The tag is at offset 20, low byte first, so the two bytes make 0xFFFE. The rest stays a
    // plain PCM header, with no extension to read the encoding from.
    bytes[20] = char(0xFE);
    bytes[21] = char(0xFF);
    EXPECT_EQ(durationOf(bytes), std::nullopt);
}

// A third of a second of chime, and a silent tail that Qt's sink may drop.
TEST(WavFile, TheBuiltChimeIsShort)
{
    const QString chime = QDir(QCoreApplication::applicationDirPath()).filePath("Chimes.wav");
    const std::optional<qint64> duration = WavFile::durationMs(chime);
    ASSERT_TRUE(duration.has_value()) << chime.toStdString();
    // A range and not an exact figure, so the chime's tail can change a little without breaking
    // the test.
    EXPECT_GE(*duration, 300);
    EXPECT_LE(*duration, 500);
}
} // namespace
