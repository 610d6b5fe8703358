/*
 * Builds small wave files in memory, writes them to a temporary directory and checks the length in
 * milliseconds that WavFile::DurationMs reads back. le16 and le32 supply the little-endian fields
 * from which wave puts a file together, and durationOf takes the bytes through the disk. Files
 * that cannot be measured must give nullopt, which is distinct from a length of 0. The last test
 * measures the chime beside the test program instead.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "mainwindow/wavfile.h"

namespace {
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A wave file of the given format and data size, with an optional chunk before "fmt ".
QByteArray wave(quint16 tag, quint32 byteRate, quint32 dataBytes, const QByteArray& extra = {})
{
    // One channel of 16-bit samples makes 2 bytes a frame, so the sample rate is half the byte
    // rate: 88200 gives 44100.
    QByteArray body = "WAVE" + extra + "fmt " + le32(16) + le16(tag) + le16(1) +
                      le32(byteRate / 2) + le32(byteRate) + le16(2) + le16(16) + "data" +
                      le32(dataBytes) + QByteArray(qsizetype(dataBytes), '\0');
    return "RIFF" + le32(quint32(body.size())) + body;
}

class WavFileTest : public testing::Test {
protected:
    std::optional<qint64> durationOf(const QByteArray& bytes)
    {
        const QString name = dir.filePath("sound.wav");
        QFile file(name);
        // Not an ASSERT, because that needs a function returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes before DurationMs opens the file by name.
        file.close();
        return WavFile::DurationMs(name);
    }

    QTemporaryDir dir;
};

TEST_F(WavFileTest, DurationComesFromTheDataSize)
{
    // 44100 bytes at 88200 a second last 500 ms.
    EXPECT_EQ(durationOf(wave(1, 88200, 44100)), 500);
    EXPECT_EQ(durationOf(wave(1, 88200, 0)), 0);
}

TEST_F(WavFileTest, ChunksBeforeTheFormatAreSkipped)
{
    // The odd size 5 leaves out the padding byte, so a reader must skip 6 bytes to reach "fmt ".
    const QByteArray list = "LIST" + le32(5) + "abcde" + '\0';
    EXPECT_EQ(durationOf(wave(1, 88200, 8820, list)), 100);
}

TEST_F(WavFileTest, DataSizePastTheEndCountsWhatIsThere)
{
    QByteArray bytes = wave(1, 88200, 8820);
    // The header still claims 8820 bytes, but only 4410 remain: 50 ms.
    bytes.truncate(bytes.size() - 4410);
    EXPECT_EQ(durationOf(bytes), 50);
}

TEST_F(WavFileTest, WhatIsNotAPlayableWaveIsRefused)
{
    EXPECT_EQ(durationOf(QByteArray("Záznam tahů hry Tumbrik\r\n")), std::nullopt);
    EXPECT_EQ(durationOf(QByteArray()), std::nullopt);
    EXPECT_EQ(durationOf(wave(2, 88200, 100)), std::nullopt) << "ADPCM";
    EXPECT_EQ(durationOf(wave(1, 0, 100)), std::nullopt) << "no byte rate";
    // 12 bytes of RIFF header and 8 of chunk header leave 10 of the 16 format bytes.
    EXPECT_EQ(durationOf(wave(1, 88200, 100).left(30)), std::nullopt) << "cut in the format";
    EXPECT_EQ(WavFile::DurationMs(dir.filePath("missing.wav")), std::nullopt);
}

// A third of a second of chime, and a silent tail that Qt's sink may drop.
TEST(WavFile, TheBuiltChimeIsShort)
{
    const QString chime = QDir(QCoreApplication::applicationDirPath()).filePath("Chimes.wav");
    const std::optional<qint64> duration = WavFile::DurationMs(chime);
    ASSERT_TRUE(duration.has_value()) << chime.toStdString();
    EXPECT_GE(*duration, 300);
    EXPECT_LE(*duration, 500);
}
} // namespace
