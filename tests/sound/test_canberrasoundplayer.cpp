// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "openerror.h"
#include "sound/canberrasoundplayer.h"
#include "sound/wavfile.h"
#include "soundserver.h"
#include "wavebytes.h"

namespace {
// How long the player reports playing, up to a limit, while `during` runs
// once at the start of the wait.
qint64 playingTime(SoundPlayer& player, const std::function<void()>& during = {})
{
    QElapsedTimer timer;
    timer.start();
    player.Play();
    if (during) during();
    while (player.IsPlaying() && timer.elapsed() < 20000)
        QThread::msleep(1);
    return timer.elapsed();
}

const std::string NoDevice = "Není k dispozici žádné zvukové zařízení";

// No sound server at the address the sound library is given, as on a machine
// without sound.
class CanberraWithoutServer : public testing::Test {
protected:
    QTemporaryDir dir;
    SoundServerEnvironment environment{"unix:" + dir.filePath("no-server").toLocal8Bit()};
    CanberraSoundPlayer player;
};

TEST_F(CanberraWithoutServer, OpenFailsForWantOfADeviceAndPlayDoesNothing)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(openError(player), NoDevice);
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
    EXPECT_LT(timer.elapsed(), 1000) << "nothing waits for a server that is not there";
}

TEST_F(CanberraWithoutServer, EachOpenFailsAgain)
{
    EXPECT_EQ(openError(player), NoDevice);
    EXPECT_EQ(openError(player), NoDevice);
}

struct FormatCase {
    const char* name;
    WaveHeader header;
    bool plays;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

WaveHeader format(quint16 tag, quint16 channels, quint16 bits)
{
    WaveHeader h;
    h.tag = tag;
    h.channels = channels;
    h.bits = bits;
    return h;
}

// Wave files that libcanberra's reader refuses, though they are sound files,
// fail to open as unplayable rather than play nothing. The format is looked at
// before the device, so those it plays fail here for want of a device.
class CanberraFormat : public CanberraWithoutServer,
                       public testing::WithParamInterface<FormatCase> {};

TEST_P(CanberraFormat, OpensOnlyWhatLibcanberraPlays)
{
    const QString name = dir.filePath("sound.wav");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(waveFile(GetParam().header));
    file.close();
    player.FileName = name;
    const std::string message = openError(player);
    if (GetParam().plays) {
        EXPECT_EQ(message, NoDevice);
    } else {
        EXPECT_NE(message.find("není zvukový soubor WAV, který lze přehrát"), std::string::npos)
            << message;
    }
    EXPECT_FALSE(player.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Canberra, CanberraFormat,
                         testing::Values(FormatCase{"mono16", format(1, 1, 16), true},
                                         FormatCase{"stereo16", format(1, 2, 16), true},
                                         FormatCase{"mono8", format(1, 1, 8), true},
                                         FormatCase{"extensibleStereo16", format(0xFFFE, 2, 16),
                                                    true},
                                         FormatCase{"mono24", format(1, 1, 24), false},
                                         FormatCase{"mono32", format(1, 1, 32), false},
                                         FormatCase{"float32", format(3, 1, 32), false},
                                         FormatCase{"quad16", format(1, 4, 16), false},
                                         FormatCase{"adpcm", format(2, 1, 4), false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Real playback on a null sink, whose buffer delays the report of each end by
// about two seconds after the sound has gone out.
class CanberraOnNullSink : public testing::Test {
protected:
    void SetUp() override
    {
        const QString why = server.start();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString() << " (scripts/install-deps --listen)";
        environment = std::make_unique<SoundServerEnvironment>(server.Address());
        ASSERT_NO_THROW(player.Open());
        length = *WavFile::durationMs(player.soundFile());
    }

    NullSinkServer server;
    std::unique_ptr<SoundServerEnvironment> environment;
    CanberraSoundPlayer player;
    qint64 length = 0;
};

TEST_F(CanberraOnNullSink, PlayLastsUntilLibcanberraReportsItsEnd)
{
    const qint64 bound = length + CanberraSoundPlayer::MarginMs;
    bool playingAtOnce = false;
    const qint64 played = playingTime(player, [&] { playingAtOnce = player.IsPlaying(); });
    EXPECT_TRUE(playingAtOnce);
    // The null sink reports an end about two seconds after the play began.
    EXPECT_GT(played, length + 1000) << "the play lasted past the sound's own length";
    EXPECT_LT(played, bound - 200) << "the report ended the play, not the bound";
}

TEST_F(CanberraOnNullSink, RequestDuringPlaybackLetsItGoOnAndAfterTheEndPlaysAgain)
{
    const qint64 first = playingTime(player, [&] {
        QThread::msleep(100);
        player.Play();
        EXPECT_TRUE(player.IsPlaying());
    });
    const qint64 second = playingTime(player);
    EXPECT_GT(second, length) << "the sound played again in full";
    EXPECT_NEAR(double(first), double(second), 500)
        << "the request during playback restarted nothing";
}

// A hung server never reports the end: the play ends by the bound, and closing
// does not wait for the server.
TEST_F(CanberraOnNullSink, LostReportEndsThePlayByTheSoundsLengthAndTheMargin)
{
    const qint64 bound = length + CanberraSoundPlayer::MarginMs;
    const qint64 played = playingTime(player, [&] {
        QThread::msleep(200); // the sound is under way
        server.Stop();
    });
    EXPECT_GE(played, bound);
    EXPECT_LT(played, bound + 200);
    QElapsedTimer timer;
    timer.start();
    player.Close();
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(player.IsPlaying());
}

// Every call into a hung server blocks for half a minute; the window's thread
// makes none of them.
TEST_F(CanberraOnNullSink, HungServerHoldsNeitherAPlayNorAClose)
{
    server.Stop();
    const qint64 bound = length + CanberraSoundPlayer::MarginMs;
    QElapsedTimer timer;
    timer.start();
    player.Play();
    EXPECT_LT(timer.elapsed(), 50) << "the request returned at once";
    EXPECT_TRUE(player.IsPlaying());
    while (player.IsPlaying() && timer.elapsed() < 20000)
        QThread::msleep(1);
    EXPECT_GE(timer.elapsed(), bound);
    EXPECT_LT(timer.elapsed(), bound + 200);

    timer.restart();
    player.Play();
    EXPECT_LT(timer.elapsed(), 50) << "the next request returned at once too";
    player.Close();
    EXPECT_LT(timer.elapsed(), CanberraSoundPlayer::CloseTimeoutMs + 200);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(CanberraOnNullSink, SwitchingOnWhileTheServerHangsFailsInTime)
{
    server.Stop();
    CanberraSoundPlayer other;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(openError(other), "Zvukové zařízení neodpovídá");
    EXPECT_GE(timer.elapsed(), CanberraSoundPlayer::OpenTimeoutMs);
    EXPECT_LT(timer.elapsed(), CanberraSoundPlayer::OpenTimeoutMs + 500);
    other.Play();
    EXPECT_FALSE(other.IsPlaying()) << "the player stayed closed";
}

TEST_F(CanberraOnNullSink, ServerThatDiesEndsThePlayAndLaterRequestsReturnAtOnce)
{
    const qint64 played = playingTime(player, [&] {
        QThread::msleep(50);
        server.Kill();
    });
    EXPECT_LT(played, length + 500);
    EXPECT_LT(playingTime(player), 500) << "the request went to no server";
}

TEST_F(CanberraOnNullSink, ClosingDuringPlaybackEndsIt)
{
    player.Play();
    ASSERT_TRUE(player.IsPlaying());
    player.Close();
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << "nothing is open";
    ASSERT_NO_THROW(player.Open());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GT(playingTime(player), length);
}
} // namespace
