/*
 * Checks how QtSoundPlayer finds its sound file, reports a failed Open and tells whether a sound
 * is still playing. Play has an effect only after a successful Open; with nothing open it returns
 * and IsPlaying stays false. Failures arrive as std::runtime_error, whose text the tests search.
 * The last test follows one of two paths, depending on whether the machine has an audio output.
 */
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

#include "mainwindow/qtsoundplayer.h"
#include "mainwindow/wavfile.h"

namespace {
// applicationDirPath needs the application object to exist, so main creates it before the tests
// run.
QString programDirFile(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// A successful Open gives "(no error)", which fails the text checks of the callers.
std::string openError(SoundPlayer& player)
{
    try {
        player.Open();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(SoundPlayer, DefaultIsTheWindowsChimeFoundBesideTheProgram)
{
    QtSoundPlayer player;
    EXPECT_EQ(player.FileName, QStringLiteral("C:\\WINDOWS\\MEDIA\\Chimes.wav"));
    // Only the last part of the Windows path is kept and looked for beside the program.
    EXPECT_EQ(player.SoundFile(), programDirFile("Chimes.wav"));
    EXPECT_TRUE(QFile::exists(player.SoundFile()));
}

TEST(SoundPlayer, AnExistingFileNameIsTakenAsItIs)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("other.wav");
    // Opening for writing creates an empty file; that is enough, as only the name is resolved and
    // nothing is opened as sound.
    QFile(name).open(QIODevice::WriteOnly);
    QtSoundPlayer player;
    player.FileName = name;
    EXPECT_EQ(player.SoundFile(), name);
}

TEST(SoundPlayer, NothingOpenPlaysNothingAndReturnsAtOnce)
{
    QtSoundPlayer player;
    player.Close();
    QElapsedTimer timer;
    timer.start();
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_LT(timer.elapsed(), 50);
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
}

TEST(SoundPlayer, MissingFileFailsToOpenAndLeavesThePlayerClosed)
{
    QtSoundPlayer player;
    player.FileName = QStringLiteral("C:\\WINDOWS\\MEDIA\\no-such-sound.wav");
    const std::string message = openError(player);
    EXPECT_NE(message.find("nebyl nalezen"), std::string::npos) << message;
    EXPECT_NE(message.find("no-such-sound.wav"), std::string::npos) << message;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

TEST(SoundPlayer, FileThatIsNoWaveFailsToOpen)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("tumbrik.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but holds plain text, so the failure has to come from its content.
    file.write("Záznam tahů hry Tumbrik\r\n");
    file.close();
    QtSoundPlayer player;
    player.FileName = file.fileName();
    const std::string message = openError(player);
    EXPECT_NE(message.find("WAV"), std::string::npos) << message;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

// Without a sound device QSoundEffect would report playing for ever; with one,
// a play must still end by the sound's length and a margin.
TEST(SoundPlayer, ChimeEitherFailsForWantOfADeviceOrPlaysForItsLength)
{
    QtSoundPlayer player;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_EQ(openError(player), "Není k dispozici žádné zvukové zařízení");
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
        return;
    }
    ASSERT_NO_THROW(player.Open());
    const qint64 length = *WavFile::DurationMs(player.SoundFile());
    QElapsedTimer timer;
    timer.start();
    // No event loop runs inside a test, so events are processed by hand. The 5000 ms limit ends
    // the wait if the player never stops reporting that it plays.
    const auto waitForEnd = [&] {
        while (player.IsPlaying() && timer.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
            // A request during playback must not start the sound again.
            if (timer.elapsed() > length / 2 && timer.elapsed() < length) player.Play();
        }
    };
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    waitForEnd();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GE(timer.elapsed(), length);
    // A restart by the repeated requests could push the end to nearly twice the length, which this
    // bound is there to catch.
    EXPECT_LE(timer.elapsed(), length + QtSoundPlayer::MarginMs + 50);

    timer.restart();
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << "a request after the end plays the sound again";
    // Close comes while the sound is still playing and must end it at once.
    player.Close();
    EXPECT_FALSE(player.IsPlaying());
}
} // namespace
