// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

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

#include "openerror.h"
#include "pipewatchdog.h"
#include "sound/qtsoundplayer.h"
#include "sound/wavfile.h"
#include "wavebytes.h"
#ifdef TUMBRIK_HAVE_CANBERRA
#include "sound/canberrasoundplayer.h"
#endif

namespace {
// Checks what the sound players do with good, missing and unplayable files. The typed tests run on
// QtSoundPlayer and, where it is built in, on CanberraSoundPlayer; none of them expects an open to
// succeed, so they need no sound device. Those with a bad file set FileName, take the message of
// the failed open from openError and then call Play to show that the player stayed closed. The
// last test plays the chime through QtSoundPlayer alone, if the machine has an audio output.
QString programDirFile(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// What holds for every player the program may be built with.
template <typename Player> class AnySoundPlayer : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a FileName set in one does not carry over
    // to the next.
    Player player;
};

#ifdef TUMBRIK_HAVE_CANBERRA
using Players = testing::Types<QtSoundPlayer, CanberraSoundPlayer>;
#else
using Players = testing::Types<QtSoundPlayer>;
#endif

// Passed to TYPED_TEST_SUITE so that test names show the player; without it they would show only
// the type's index.
struct PlayerName {
    template <typename Player> static std::string GetName(int)
    {
        // Whatever is not QtSoundPlayer is named Canberra, so a third player type would need a
        // branch of its own.
        if (std::is_same_v<Player, QtSoundPlayer>) return "Qt";
        return "Canberra";
    }
};
TYPED_TEST_SUITE(AnySoundPlayer, Players, PlayerName);

TYPED_TEST(AnySoundPlayer, DefaultIsTheWindowsChimeFoundBesideTheProgram)
{
    // FileName keeps the Windows path unchanged. Only soundFile() turns it into the file of the
    // same last name beside the test program, so the build has to put Chimes.wav there.
    EXPECT_EQ(this->player.FileName, QStringLiteral("C:\\WINDOWS\\MEDIA\\Chimes.wav"));
    EXPECT_EQ(this->player.soundFile(), programDirFile("Chimes.wav"));
    EXPECT_TRUE(QFile::exists(this->player.soundFile()));
}

TYPED_TEST(AnySoundPlayer, AnExistingFileNameIsTakenAsItIs)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("other.wav");
    // Opening for writing creates the file and the temporary QFile closes it at once. It stays
    // empty, which is enough because soundFile() does not judge the contents.
    QFile(name).open(QIODevice::WriteOnly);
    this->player.FileName = name;
    EXPECT_EQ(this->player.soundFile(), name);
}

TYPED_TEST(AnySoundPlayer, NothingOpenPlaysNothingAndReturnsAtOnce)
{
    // Close() on a player that was never opened, and once more at the end, must do no harm.
    this->player.Close();
    QElapsedTimer timer;
    timer.start();
    this->player.Play();
    EXPECT_FALSE(this->player.IsPlaying());
    this->player.Play();
    EXPECT_LT(timer.elapsed(), 50);
    EXPECT_FALSE(this->player.IsPlaying());
    this->player.Close();
}

TYPED_TEST(AnySoundPlayer, MissingFileFailsToOpenAndLeavesThePlayerClosed)
{
    // Exists neither under this path nor beside the program, so both places soundFile() can point
    // to are ruled out.
    this->player.FileName = QStringLiteral("C:\\WINDOWS\\MEDIA\\no-such-sound.wav");
    const std::string message = openError(this->player);
    EXPECT_NE(message.find("nebyl nalezen"), std::string::npos) << message;
    EXPECT_NE(message.find("no-such-sound.wav"), std::string::npos) << message;
    this->player.Play();
    EXPECT_FALSE(this->player.IsPlaying());
}

TYPED_TEST(AnySoundPlayer, FileThatIsNoWaveFailsToOpen)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("tumbrik.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Záznam tahů hry Tumbrik\r\n");
    file.close();
    this->player.FileName = file.fileName();
    const std::string message = openError(this->player);
    EXPECT_NE(message.find("WAV"), std::string::npos) << message;
    this->player.Play();
    EXPECT_FALSE(this->player.IsPlaying());
}

// Opening a named pipe for reading would wait for a writer, and the window with it.
TYPED_TEST(AnySoundPlayer, NamedPipeFailsToOpenWithoutWaiting)
{
    QTemporaryDir dir;
    // The pipe bears the chime's own name, so only the kind of file can be the reason for the
    // refusal.
    const QString pipe = dir.filePath("Chimes.wav");
    if (!makeNamedPipe(pipe)) GTEST_SKIP() << "this machine cannot make a named pipe";
    this->player.FileName = pipe;
    std::string message;
    bool released = false;
    {
        // The watchdog must exist before the open that might block, and released() has to be read
        // before the scope ends it.
        const PipeWatchdog watchdog(pipe);
        message = openError(this->player);
        released = watchdog.released();
    }
    EXPECT_FALSE(released) << "the open waited for a writer";
    EXPECT_NE(message.find("není zvukový soubor WAV, který lze přehrát"), std::string::npos)
        << message;
    EXPECT_NE(message.find(pipe.toStdString()), std::string::npos) << message;
    this->player.Play();
    EXPECT_FALSE(this->player.IsPlaying());
}

// The chime with its byte rate set to 100 would last a minute and a half, so
// every stone would wait as long as the window lets it.
TYPED_TEST(AnySoundPlayer, ChimeWhoseByteRateContradictsItsFormatFailsToOpen)
{
    QFile chime(programDirFile("Chimes.wav"));
    ASSERT_TRUE(chime.open(QIODevice::ReadOnly));
    QByteArray bytes = chime.readAll();
    // Searched for rather than assumed at a fixed offset, since other chunks may come first. A
    // result of -1 would mean there is no format chunk.
    const qsizetype format = bytes.indexOf("fmt ");
    ASSERT_GT(format, 0);
    // The byte rate lies 16 bytes after the start of the chunk: 4 for the id, 4 for the size, 2
    // for the tag, 2 for the channels and 4 for the sample rate. Four bytes replace four, so all
    // the other offsets stay valid.
    bytes.replace(format + 16, 4, le32(100));
    QTemporaryDir dir;
    QFile file(dir.filePath("Chimes.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    this->player.FileName = file.fileName();
    const std::string message = openError(this->player);
    EXPECT_NE(message.find("není zvukový soubor WAV, který lze přehrát"), std::string::npos)
        << message;
    this->player.Play();
    EXPECT_FALSE(this->player.IsPlaying());
}

// Without a sound device QSoundEffect would report playing for ever; with one,
// a play must still end by the sound's length and a margin.
TEST(SoundPlayer, ChimeEitherFailsForWantOfADeviceOrPlaysForItsLength)
{
    QtSoundPlayer player;
    // Both branches are valid results, so the test also means something on a machine without
    // sound.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_EQ(openError(player), "Není k dispozici žádné zvukové zařízení");
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
        return;
    }
    ASSERT_NO_THROW(player.Open());
    const qint64 length = *WavFile::durationMs(player.soundFile());
    QElapsedTimer timer;
    timer.start();
    const auto waitForEnd = [&] {
        // The five seconds only keep a player that never stops from hanging the test; the check of
        // IsPlaying() after the wait then fails.
        while (player.IsPlaying() && timer.elapsed() < 5000) {
            // QSoundEffect relies on the event loop, which does not run by itself in a test, so
            // its events are handled here by hand.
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
    // The upper limit catches a play that was begun again by the requests in its second half, as
    // well as an end that was never noticed.
    EXPECT_LE(timer.elapsed(), length + QtSoundPlayer::MarginMs + 50);

    timer.restart();
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << "a request after the end plays the sound again";
    // Closed while the sound has only just begun, so it is Close() that ends the play and not the
    // sound's length.
    player.Close();
    EXPECT_FALSE(player.IsPlaying());
}
} // namespace
