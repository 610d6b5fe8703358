// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "closedfolder.h"
#include "common/textfile.h"
#include "pipewatchdog.h"
#include "smalldisk.h"
#include "tempfiles.h"

using Lines = std::vector<std::string>;

namespace {
// The lines one by one, as the file held them.
Lines linesOf(const TextFile::Lines& lines)
{
    Lines each;
    // Each end is the offset just past a line in bytes, where the lines stand back to back without
    // their line ends. Bytes "ab" with ends 1 and 2 give "a" and "b"; an empty line repeats the
    // end before it.
    std::uint32_t begin = 0;
    for (const std::uint32_t end : lines.ends) {
        each.emplace_back(lines.bytes, begin, end - begin);
        begin = end;
    }
    return each;
}

Lines readLines(const QString& fileName)
{
    return linesOf(TextFile::readLines(fileName));
}

struct SplitCase {
    const char* name;
    // A std::string and not a pointer, so that the text can hold NUL bytes.
    std::string bytes;
    Lines lines;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << c.name;
}

class splitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(splitLines, GivesTheLinesOfTheText)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(linesOf(TextFile::splitLines(c.bytes)), c.lines);
}

using namespace std::string_literals;

// CR, LF and CR LF are one line end each, and an end at the very end of the text opens no further
// line. So the row of eight bytes in EmptyLinesKept splits as LF, LF, CR, CR, CR LF, CR LF: six
// empty lines. A NUL ends the text, and an unfinished line before it still counts. The rows with a
// NUL need the s suffix, since a plain literal would be cut at the NUL when made into a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, splitLines,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLineWithoutEnd", "abc", {"abc"}},
                    SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                    SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                    SplitCase{"MixedEnds", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"OnlyALineEnd", "\r\n", {""}},
                    SplitCase{"EmptyLinesKept", "\n\n\r\r\r\n\r\n", {"", "", "", "", "", ""}},
                    SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"CrCrLfIsTwoEnds", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"NulEndsTheText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                    SplitCase{"NulAfterLineEnd", "a\r\n\0b"s, {"a"}},
                    SplitCase{"NulFirst", "\0abc"s, {}},
                    SplitCase{"NulBetweenCrAndLf", "a\r\0\nb"s, {"a"}},
                    SplitCase{"BytesAbove127Kept",
                              "Z\xE1znam tah\xF9\r\n\xFF\x80\x9E",
                              {"Z\xE1znam tah\xF9", "\xFF\x80\x9E"}},
                    SplitCase{"BlanksKept", "  a \t\r\n ", {"  a \t", " "}}),
    [](const testing::TestParamInfo<SplitCase>& row) { return std::string(row.param.name); });

// The message the standard error box would show for a call that fails.
template <typename F> std::string messageOf(F call)
{
    // Only std::runtime_error is turned into text; an exception of another type leaves this
    // function and fails the test.
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // Tests compare with this text to state that a call succeeded.
    return "(no error)";
}

std::string cannotCreate(const QString& name)
{
    return "Cannot create file " + name.toStdString();
}

std::string cannotOpen(const QString& name)
{
    return "Cannot open file " + name.toStdString();
}

// The text for a missing file keeps it apart from an empty one, which gives an empty array.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

class TextFileTest : public testing::Test, protected TempFiles {};

TEST_F(TextFileTest, EmptyListGivesAnEmptyFile)
{
    TextFile::writeLines(path("tumbrik.txt"), Lines{});
    EXPECT_TRUE(QFile::exists(path("tumbrik.txt")));
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray());
}

TEST_F(TextFileTest, EveryLineEndsWithCrLfAndBytesStayAsTheyAre)
{
    // This overload takes bytes and converts nothing: 0xFF comes out as it went in.
    TextFile::writeLines(path("tumbrik.txt"), Lines{"Z\xE1znam", "", "10", "\xFF"});
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("Z\xE1znam\r\n\r\n10\r\n\xFF\r\n"));
}

TEST_F(TextFileTest, TextLinesAreWrittenInWindows1250)
{
    // The QStringList overload encodes: the letter ě becomes the single byte 0xEC and š becomes
    // 0x9A, where UTF-8 would take two bytes for each.
    TextFile::writeLines(path("report.txt"), QStringList{QStringLiteral("Úspěšnost: 50 %"),
                                                         QStringLiteral("Záznam tahů")});
    EXPECT_EQ(contents("report.txt"),
              QByteArray("\xDAsp\xEC\x9Anost: 50 %\r\nZ\xE1znam tah\xF9\r\n"));
}

TEST_F(TextFileTest, AnExistingFileIsReplacedWithoutTrace)
{
    // 1000 bytes shrink to 3, so a save that wrote over the start without cutting the rest would
    // show.
    put("tumbrik.txt", QByteArray(1000, 'x'));
    TextFile::writeLines(path("tumbrik.txt"), Lines{"a"});
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("a\r\n"));
}

TEST_F(TextFileTest, RoundTripOfMixedLineEndsBytesAbove127AndNul)
{
    // Loading stops at the NUL and drops "after". The round trip therefore keeps the six lines and
    // not the bytes: each line end comes out as CR LF, and loading the copy gives the same six
    // lines.
    put("in.txt", raw("one\ntwo\rthree\r\n\xE8\xF8\xFD\n\nlast\0after\r\n"));
    const Lines loaded = readLines(path("in.txt"));
    EXPECT_EQ(loaded, (Lines{"one", "two", "three", "\xE8\xF8\xFD", "", "last"}));

    TextFile::writeLines(path("out.txt"), loaded);
    EXPECT_EQ(contents("out.txt"),
              QByteArray("one\r\ntwo\r\nthree\r\n\xE8\xF8\xFD\r\n\r\nlast\r\n"));
    EXPECT_EQ(readLines(path("out.txt")), loaded);
}

TEST_F(TextFileTest, EmptyFileGivesNoLines)
{
    put("empty.txt", QByteArray());
    EXPECT_EQ(readLines(path("empty.txt")), Lines{});
}

TEST_F(TextFileTest, MissingFileCannotBeOpened)
{
    const QString name = path("missing.txt");
    EXPECT_EQ(messageOf([&] { TextFile::readLines(name); }), cannotOpen(name));
}

TEST_F(TextFileTest, FolderCannotBeOpenedAsAFile)
{
    // On Linux open() accepts a folder for reading, so success of that call alone does not tell a
    // file from a folder.
    EXPECT_EQ(messageOf([&] { TextFile::readLines(dir.path()); }),
              "Cannot open file " + dir.path().toStdString());
}

TEST_F(TextFileTest, FileWithoutReadPermissionCannotBeOpened)
{
    // Permission bits do not hold root back, so the load would succeed and the test would fail for
    // no reason.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    put("locked.txt", "a\r\n");
    QFile::setPermissions(path("locked.txt"), QFileDevice::WriteOwner);
    EXPECT_EQ(messageOf([&] { TextFile::readLines(path("locked.txt")); }),
              "Cannot open file " + path("locked.txt").toStdString());
}

TEST_F(TextFileTest, FileInAMissingFolderCannotBeCreated)
{
    // The save does not make the folders on the way to the file.
    const QString name = path("no/such/folder/tumbrik.txt");
    EXPECT_EQ(messageOf([&] { TextFile::writeLines(name, Lines{"a"}); }),
              "Cannot create file " + name.toStdString());
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(TextFileTest, FolderCannotBeCreatedAsAFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_EQ(messageOf([&] { TextFile::writeLines(path("sub"), Lines{"a"}); }),
              "Cannot create file " + path("sub").toStdString());
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
}

TEST_F(TextFileTest, FileOverTheLimitIsRefusedWithoutReadingIt)
{
    {
        QFile file(path("big.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit; resize() sets the length without the test having to write the
        // data. The block closes the file before it is loaded.
        ASSERT_TRUE(file.resize(TextFile::MaxSize + 1));
    }
    const std::string message = messageOf([&] { TextFile::readLines(path("big.txt")); });
    // This message differs from the plain "Cannot open file": it must give the reason, the limit
    // and the file's name.
    EXPECT_NE(message.find("příliš velký"), std::string::npos) << message;
    EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
    EXPECT_NE(message.find(path("big.txt").toStdString()), std::string::npos) << message;
}

TEST_F(TextFileTest, FileOfExactlyTheLimitIsRead)
{
    QByteArray bytes(TextFile::MaxSize, 'a');
    // The limit counts the bytes of the file, line end included, so the single line is two bytes
    // shorter than the limit.
    bytes[TextFile::MaxSize - 2] = '\r';
    bytes[TextFile::MaxSize - 1] = '\n';
    put("limit.txt", bytes);
    const Lines lines = readLines(path("limit.txt"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), std::size_t(TextFile::MaxSize - 2));
}

// A line is four bytes beside its own: a file of line feeds alone takes no
// more than four times its size, whichever line end it uses.
TEST_F(TextFileTest, LinesTakeLittleMoreMemoryThanTheFile)
{
    for (const char* end : {"\n", "\r", "\r\n"}) {
        // 1 << 20 line ends. For a lone LF the file is 1 MiB and the ends take 4 MiB, exactly the
        // bound; the 64 bytes on top leave room for the small buffer that an empty std::string
        // reports as capacity.
        const QByteArray file = QByteArray(end).repeated(1 << 20);
        put("ends.txt", file);
        const TextFile::Lines lines = TextFile::readLines(path("ends.txt"));
        ASSERT_EQ(lines.ends.size(), std::size_t(1) << 20) << end;
        // Capacity and not size is counted, so room reserved but unused counts too.
        const std::size_t held = lines.bytes.capacity() + lines.ends.capacity() * 4;
        EXPECT_LE(held, std::size_t(file.size()) * 4 + 64) << end;
    }
}

// Something other than a regular file where the user points a dialog; an
// empty path when this machine cannot make one.
struct OddFile {
    const char* name;
    // Gets the test's own folder to make the node in; the tests skip a row whose path comes back
    // empty.
    QString (*make)(const QTemporaryDir& folder);
};

std::ostream& operator<<(std::ostream& out, const OddFile& c)
{
    return out << c.name;
}

std::string oddFileName(const testing::TestParamInfo<OddFile>& info)
{
    return info.param.name;
}

QString namedPipe(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("tumbrik.txt"));
    // mkfifo fails on file systems without pipes, which gives the empty path that skips the row.
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0 ? path : QString();
}

// A node of the same device as /dev/full, so that a save that replaced it
// could never touch the system's own.
QString nodeOfDevFull(const QTemporaryDir& folder)
{
    struct stat full {};
    if (::stat("/dev/full", &full) != 0) return {};
    const QString path = folder.filePath(QStringLiteral("tumbrik.txt"));
    // The device number comes from the real node, so this one behaves the same. mknod needs
    // privileges, and without them the row is skipped.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, full.st_rdev) == 0
               ? path
               : QString();
}

// The system's own node, so it serves the load tests only and is not among the saves. Reading it
// to the end would never finish.
QString devZero(const QTemporaryDir&)
{
    return QFile::exists(QStringLiteral("/dev/zero")) ? QStringLiteral("/dev/zero") : QString();
}

QString devFull(const QTemporaryDir&)
{
    return QFile::exists(QStringLiteral("/dev/full")) ? QStringLiteral("/dev/full") : QString();
}

class LoadOddFile : public testing::TestWithParam<OddFile> {
protected:
    QTemporaryDir folder;
};

TEST_P(LoadOddFile, IsRefusedAtOnceWithoutReadingIt)
{
    const QString path = GetParam().make(folder);
    if (path.isEmpty()) GTEST_SKIP() << "this machine cannot make it";
    std::string message;
    bool released = false;
    {
        // Opening a pipe for reading blocks until a writer opens it too, so a load that did this
        // would hang the test run. The watchdog must be started before the load.
        const PipeWatchdog watchdog(path);
        message = messageOf([&] { TextFile::readLines(path); });
        // Asked while the watchdog still lives, since it ends with the block.
        released = watchdog.released();
    }
    EXPECT_FALSE(released) << "the load waited in open() until a writer came";
    EXPECT_EQ(message, cannotOpen(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadOddFile,
                         testing::Values(OddFile{"NamedPipe", namedPipe},
                                         OddFile{"EndlessDevice", devZero},
                                         OddFile{"FullDevice", devFull}),
                         oddFileName);

class SaveOntoOddFile : public testing::TestWithParam<OddFile> {
protected:
    QStringList entries() const
    {
        // QDir lists pipes and device nodes only with System, and temporary files with a leading
        // dot only with Hidden.
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_P(SaveOntoOddFile, IsRefusedAndTheNodeStays)
{
    const QString path = GetParam().make(folder);
    if (path.isEmpty()) GTEST_SKIP() << "this machine cannot make it";
    struct stat before {};
    // lstat looks at the node itself and does not open it, so a pipe cannot block here.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);

    EXPECT_EQ(messageOf([&] { TextFile::writeLines(path, Lines{"a", "b"}); }), cannotCreate(path));

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    // A save that writes a new file and renames it over the path would pass unnoticed by name, but
    // it changes the inode number.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the node was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(entries(), QStringList{QFileInfo(path).fileName()}) << "nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOntoOddFile,
                         testing::Values(OddFile{"NamedPipe", namedPipe},
                                         OddFile{"NodeOfDevFull", nodeOfDevFull}),
                         oddFileName);

// What a save over an existing file keeps of it.
class SaveOverAFile : public testing::Test, protected TempFiles {
protected:
    struct stat statOf(const QString& name) const
    {
        // lstat does not follow links, so a symbolic link shows up as a link and not as its
        // target.
        struct stat node {};
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        EXPECT_EQ(::lstat(QFile::encodeName(path(name)).constData(), &node), 0)
            << name.toStdString();
        return node;
    }

    void chmodFile(const QString& name, mode_t mode) const
    {
        // chmod sets the mode exactly, whereas the mode given when a file is created is cut by the
        // umask.
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
    }

    QStringList entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    const QByteArray oldText = "old\r\ntext\r\n";
    const Lines newLines{"new", "text", "longer than the old one"};
    // newLines with a CR LF behind each, 36 bytes; it must be kept in step with newLines.
    const QByteArray newText = "new\r\ntext\r\nlonger than the old one\r\n";
};

TEST_F(SaveOverAFile, OwnedByAnotherUserKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user's";
    put("tumbrik.txt", oldText);
    // The file now belongs to someone other than the user who saves, so a new file put in its
    // place would show the saver's owner and group unless they were carried over.
    ASSERT_EQ(::chown(QFile::encodeName(path("tumbrik.txt")).constData(), WithoutRootRights::Nobody,
                      WithoutRootRights::Nobody),
              0);
    chmodFile("tumbrik.txt", 0640);
    const struct stat before = statOf("tumbrik.txt");

    TextFile::writeLines(path("tumbrik.txt"), newLines);

    const struct stat after = statOf("tumbrik.txt");
    EXPECT_EQ(contents("tumbrik.txt"), newText);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(entries(), QStringList{"tumbrik.txt"});
}

TEST_F(SaveOverAFile, KeepsItsMode)
{
    put("tumbrik.txt", oldText);
    // 0604 gives others more than the group, which no usual umask produces, so a kept mode cannot
    // be chance.
    chmodFile("tumbrik.txt", 0604);
    TextFile::writeLines(path("tumbrik.txt"), newLines);
    // The mask drops the bits for the file type and leaves the permissions.
    EXPECT_EQ(statOf("tumbrik.txt").st_mode & 07777, 0604u);
    EXPECT_EQ(contents("tumbrik.txt"), newText);
}

TEST_F(SaveOverAFile, WithTwoNamesStaysOneFileThatBothNamesShow)
{
    put("tumbrik.txt", oldText);
    // A hard link: both names lead to one inode. Renaming a new file over one of them would part
    // them and leave the old text under the other.
    ASSERT_EQ(::link(QFile::encodeName(path("tumbrik.txt")).constData(),
                     QFile::encodeName(path("other.txt")).constData()),
              0);
    const struct stat before = statOf("tumbrik.txt");

    TextFile::writeLines(path("tumbrik.txt"), newLines);

    EXPECT_EQ(contents("tumbrik.txt"), newText);
    EXPECT_EQ(contents("other.txt"), newText) << "the other name kept the old text";
    const struct stat after = statOf("tumbrik.txt");
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Still two names on the inode, so neither was unlinked and made anew.
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(statOf("other.txt").st_ino, before.st_ino);
    EXPECT_EQ(entries(), (QStringList{"other.txt", "tumbrik.txt"}));
}

TEST_F(SaveOverAFile, ThroughASymbolicLinkWritesTheFileItLeadsTo)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    put("real/tumbrik.txt", oldText);
    // The target is relative to the link's folder and not to the working directory, so a save that
    // resolves it itself must start from the link's folder.
    ASSERT_EQ(::symlink("real/tumbrik.txt", QFile::encodeName(path("link.txt")).constData()), 0);

    TextFile::writeLines(path("link.txt"), newLines);

    EXPECT_TRUE(S_ISLNK(statOf("link.txt").st_mode)) << "the link was replaced";
    EXPECT_EQ(contents("real/tumbrik.txt"), newText);
}

TEST_F(SaveOverAFile, InAFolderClosedToTheUserIsOverwrittenInPlace)
{
    // 1000 old bytes against 36 new ones: after an overwrite in place the file must also be cut to
    // its new length.
    put("tumbrik.txt", QByteArray(1000, 'x'));
    // The file is open to every user while the folder is not, so writing it in place is the only
    // way left.
    chmodFile("tumbrik.txt", 0666);
    const struct stat before = statOf("tumbrik.txt");
    std::string message;
    {
        // Lives only for the save; the checks run after the folder has been opened again.
        const ClosedFolder closed(dir.path());
        message = messageOf([&] { TextFile::writeLines(path("tumbrik.txt"), newLines); });
    }
    EXPECT_EQ(message, "(no error)");
    EXPECT_EQ(contents("tumbrik.txt"), newText) << "the longer old text was not cut";
    EXPECT_EQ(statOf("tumbrik.txt").st_ino, before.st_ino);
    EXPECT_EQ(entries(), QStringList{"tumbrik.txt"});
}

// Even where a new file could take its name.
TEST_F(SaveOverAFile, ThatTheUserMayNotWriteIsRefused)
{
    put("tumbrik.txt", oldText);
    chmodFile("tumbrik.txt", 0444);
    // The folder lets any user make and rename files, so a new file could replace this one. The
    // save must still respect the mode of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    std::string message;
    {
        // Root could write the file in spite of its mode, so the save runs with fewer rights.
        const WithoutRootRights user;
        message = messageOf([&] { TextFile::writeLines(path("tumbrik.txt"), newLines); });
    }
    EXPECT_EQ(message, cannotCreate(path("tumbrik.txt")));
    EXPECT_EQ(contents("tumbrik.txt"), oldText);
    EXPECT_EQ(entries(), QStringList{"tumbrik.txt"});
}

// A save onto a real file system with little or no room left.
struct FullDiskCase {
    const char* name;
    bool older;  // an older file of the same name is there
    qint64 room; // bytes left free once the disk has been filled
    int lines;   // of 98 letters each, 100 bytes with the line end
    bool fits;
};

std::ostream& operator<<(std::ostream& out, const FullDiskCase& c)
{
    return out << c.name;
}

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, SaveThatDoesNotFitKeepsTheOlderFileByteForByte)
{
    const FullDiskCase& c = GetParam();
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QByteArray older =
        "Z\xE1znam tah\xF9 hry Tumbrik\r\n; older\r\n8\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";
    if (c.older) {
        // The older file must be written before the disk is filled, or it would find no room
        // itself.
        ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.txt"), older));
    }
    ASSERT_TRUE(disk.fill(c.room));
    // Listed after the disk has been filled, so whatever fill() leaves there counts as present
    // before the save.
    const QStringList entries = disk.entries();
    const Lines lines(std::size_t(c.lines), std::string(98, 'n'));
    const QString path = disk.path(QStringLiteral("tumbrik.txt"));

    const std::string message = messageOf([&] { TextFile::writeLines(path, lines); });

    if (c.fits) {
        EXPECT_EQ(message, "(no error)");
        EXPECT_EQ(contentsOf(path).size(), 100 * c.lines);
        return;
    }
    EXPECT_EQ(message, cannotCreate(path));
    // Without an older file the name must stay free: a failed save may not leave a partial file
    // there.
    EXPECT_EQ(contentsOf(path), c.older ? older : QByteArray("(no file)"));
    EXPECT_EQ(disk.entries(), entries) << "nothing left behind";
}

// 400 lines are 40,000 bytes against 8192 free, so that save starts with some room and then runs
// out. 8 lines are 800 bytes and fit into 16384.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullDisk,
    testing::Values(FullDiskCase{"NoRoomAtAll", true, 0, 8, false},
                    FullDiskCase{"RoomForPartOfTheFile", true, 8192, 400, false},
                    FullDiskCase{"NoRoomForANewFile", false, 0, 8, false},
                    FullDiskCase{"RoomEnough", true, 16384, 8, true}),
    [](const testing::TestParamInfo<FullDiskCase>& row) { return std::string(row.param.name); });

// A save that must overwrite the file itself, onto a disk with little or no
// room left: the room for the new text is taken before the old text is touched.
enum class InPlaceBecause { ClosedFolder, SecondName };

struct FullDiskInPlaceCase {
    const char* name;
    // Either the folder takes no new file, or a second name would be parted from the file by a
    // replacement.
    InPlaceBecause because;
    int oldLines; // of the file there, 100 bytes each
    qint64 room;  // bytes left free once the disk has been filled
    int lines;    // of the new text
    bool fits;
};

std::ostream& operator<<(std::ostream& out, const FullDiskInPlaceCase& c)
{
    return out << c.name;
}

class FullDiskInPlace : public testing::TestWithParam<FullDiskInPlaceCase> {};

TEST_P(FullDiskInPlace, SaveThatDoesNotFitKeepsTheOldTextByteForByte)
{
    const FullDiskInPlaceCase& c = GetParam();
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.path(QStringLiteral("tumbrik.txt"));
    const QByteArray older = QByteArray(98, 'o').append("\r\n").repeated(c.oldLines);
    ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.txt"), older));
    // Writable by everyone, so that a closed folder and not the file's mode decides how the save
    // goes.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    if (c.because == InPlaceBecause::SecondName) {
        // The second name is made before the disk is filled and listed, so it needs no room later
        // and belongs to the expected entries.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(disk.path(QStringLiteral("other.txt"))).constData()),
                  0);
    }
    ASSERT_TRUE(disk.fill(c.room));
    const QStringList entries = disk.entries();
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    const Lines lines(std::size_t(c.lines), std::string(98, 'n'));

    std::string message;
    {
        // Filled only for the rows that need a closed folder; leaving the block ends it before the
        // checks.
        std::optional<ClosedFolder> closed;
        if (c.because == InPlaceBecause::ClosedFolder) closed.emplace(disk.path(QString()));
        message = messageOf([&] { TextFile::writeLines(path, lines); });
    }

    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // Holds for saves that fail too: the file must keep its inode whether or not the new text
    // fits.
    EXPECT_EQ(after.st_ino, before.st_ino) << "not written in place";
    EXPECT_EQ(disk.entries(), entries) << "nothing left behind";
    if (c.fits) {
        EXPECT_EQ(message, "(no error)");
        EXPECT_EQ(contentsOf(path), QByteArray(98, 'n').append("\r\n").repeated(c.lines));
        return;
    }
    EXPECT_EQ(message, cannotCreate(path));
    EXPECT_EQ(contentsOf(path), older);
}

// What counts is the room beyond what the file already holds. 400 old lines are 40,000 bytes, so 8
// new lines fit with nothing free; 8 old lines are 800 bytes, so 400 new ones need far more than
// the 8192 bytes free.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskInPlace,
    testing::Values(
        FullDiskInPlaceCase{"ClosedFolderNoRoom", InPlaceBecause::ClosedFolder, 8, 0, 400, false},
        FullDiskInPlaceCase{"ClosedFolderRoomForPart", InPlaceBecause::ClosedFolder, 8, 8192, 400,
                            false},
        FullDiskInPlaceCase{"ClosedFolderRoomEnough", InPlaceBecause::ClosedFolder, 8, 16384, 40,
                            true},
        FullDiskInPlaceCase{"ClosedFolderShorterTextNeedsNoRoom", InPlaceBecause::ClosedFolder, 400,
                            0, 8, true},
        FullDiskInPlaceCase{"SecondNameNoRoom", InPlaceBecause::SecondName, 8, 0, 400, false},
        FullDiskInPlaceCase{"SecondNameRoomForPart", InPlaceBecause::SecondName, 8, 8192, 400,
                            false}),
    [](const testing::TestParamInfo<FullDiskInPlaceCase>& row) {
        return std::string(row.param.name);
    });

// A save in a child process that is killed (SIGKILL) while it writes 15 MB
// over a 14 MB record. Root runs the child as "nobody", so that a folder of
// root's is closed to it.
constexpr int OldLines = 140000;
// More than the old record, so the writing passes the old end: 150000 lines of 100 bytes are
// 15,000,000 bytes against 14,000,000.
constexpr int NewLines = 150000;
// Letters in a line; CR LF makes it 100 bytes.
constexpr int Width = 98;
constexpr uid_t Nobody = 65534;
// Exit statuses of a child that could not become the save.
constexpr int NoChild = 120;

QByteArray recordOf(int lines, char letter)
{
    QByteArray line(Width, letter);
    line += "\r\n";
    return line.repeated(lines);
}

// How far process pid has written the file that it has open in folder (its
// position there: the size of a new file, the bytes overwritten of an old
// one), or -1 while it has none open there.
qint64 writtenSoFar(pid_t pid, const QByteArray& folder)
{
    // Each entry in this folder is a link named after a descriptor number that leads to the open
    // file.
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    // The process may already be gone, or its descriptors may be closed to this user.
    if (!dir) return -1;
    qint64 size = -1;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string link = fds + "/" + entry->d_name;
        char target[4096];
        // readlink adds no terminating NUL, so one byte of the buffer is kept back for it.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        // Covers a failed readlink, which gives -1, and targets too short to lie inside the
        // folder.
        if (n <= folder.size()) continue;
        target[n] = '\0';
        // The slash is checked as well, so that a folder /tmp/ab is not taken for /tmp/a.
        if (std::strncmp(target, folder.constData(), std::size_t(folder.size())) != 0 ||
            target[folder.size()] != '/')
            continue;
        const std::string info =
            "/proc/" + std::to_string(pid) + "/fdinfo/" + std::string(entry->d_name);
        // The descriptor may be closed between the listing and this call; it is then passed over.
        // Of several files open in the folder, the furthest position counts.
        if (std::FILE* f = std::fopen(info.c_str(), "r")) {
            long long position = -1;
            if (std::fscanf(f, "pos: %lld", &position) == 1)
                size = std::max(size, qint64(position));
            std::fclose(f);
        }
    }
    ::closedir(dir);
    return size;
}

// The file as a kill in the middle of an overwrite leaves it: the first
// `written` bytes of the new text, then the old text from there on.
QByteArray overwritten(const QByteArray& oldText, const QByteArray& newText, qint64 written)
{
    // For old "oooo", new "nnnnnn" and 2 written this gives "nnoo". Beyond the end of the old
    // text, mid() is empty and only the new bytes remain.
    return newText.left(written) + oldText.mid(written);
}

// Can run past the bytes really written: both records have CR LF at the same places, so after 98
// new letters the old line end matches too and the result is 100. The file's content is the same
// either way.
qint64 commonPrefix(const QByteArray& a, const QByteArray& b)
{
    const qint64 shorter = std::min(a.size(), b.size());
    qint64 n = 0;
    while (n < shorter && a[n] == b[n])
        ++n;
    return n;
}

class KilledSave : public testing::Test {
protected:
    // The user may write the file; with `folderClosed` not create files beside it.
    explicit KilledSave(bool folderClosed = false) : folderClosed_(folderClosed) {}

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The save runs in a program of its own that must lie beside the test's binary.
        ASSERT_TRUE(QFile::exists(child)) << child.toStdString();
        const bool root = ::geteuid() == 0;
        // A root test runs the child as another user, so the bits for others decide: 0755 closes
        // the folder and 0777 opens it. Otherwise child and folder have the same owner, and the
        // owner's bits decide: 0555 closes and 0755 opens.
        mode_ = folderClosed_ ? (root ? 0755 : 0555) : (root ? 0777 : 0755);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), mode_), 0);
    }
    // A folder without write permission could not be emptied by its owner when QTemporaryDir
    // removes it afterwards.
    void TearDown() override { ::chmod(QFile::encodeName(folder.path()).constData(), 0700); }

    // The folder is opened to the test for it, as a folder closed to the
    // user may have been open when the file was made.
    void putOld() const
    {
        const QByteArray where = QFile::encodeName(folder.path());
        ASSERT_EQ(::chmod(where.constData(), 0700), 0);
        QFile file(path);
        // Truncate matters on a repeated attempt, when a finished save may have left the longer
        // new record.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(oldRecord), oldRecord.size());
        file.close();
        // The child may run as a user who does not own the file and must still be allowed to write
        // it.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        ASSERT_EQ(::chmod(where.constData(), mode_), 0);
    }

    // Starts the save; its messages come through the returned pipe.
    pid_t startChild(int& errors) const
    {
        int pipeFds[2];
        // With O_CLOEXEC both pipe ends close at exec, while the copy that dup2 puts on the
        // child's standard error stays open. The parent closes its own writing end, so reading
        // ends when the child does.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
        const QByteArray program = QFile::encodeName(child);
        const QByteArray file = QFile::encodeName(path);
        const std::string lines = std::to_string(NewLines);
        const std::string width = std::to_string(Width);
        // Everything the child needs is made before fork(), so the child only makes system calls
        // until exec. The casts are there because execv takes pointers to non-const, though it
        // changes nothing.
        char* const argv[] = {const_cast<char*>(program.constData()),
                              const_cast<char*>(file.constData()),
                              const_cast<char*>(lines.c_str()),
                              const_cast<char*>(width.c_str()),
                              const_cast<char*>("n"),
                              nullptr};
        const bool dropRoot = ::geteuid() == 0;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeFds[1], STDERR_FILENO);
            // The order matters: after setuid() the process no longer has the right to change its
            // groups. If one step fails, the child exits rather than run the save as root.
            if (dropRoot &&
                (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
                ::_exit(NoChild);
            ::execv(argv[0], argv);
            ::_exit(NoChild + 1);
        }
        ::close(pipeFds[1]);
        // The caller owns this end; readAll() closes it.
        errors = pipeFds[0];
        return pid;
    }

    static std::string readAll(int fd)
    {
        std::string text;
        char buffer[512];
        // Ends at 0, when the last writing end is closed, or at an error below 0.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(fd);
        return text;
    }

    struct Kill {
        bool landed = false; // in the middle of the writing
        qint64 at = -1;      // bytes written when it was sent
        // As waitpid gives it, to be read with the WIFEXITED and WEXITSTATUS macros.
        int status = 0;
        std::string errors;
    };

    // Starts the save over the old record and kills it once it has written
    // part of the new one; `check` looks at the file each time.
    template <typename Check> Kill killMidway(Check check)
    {
        // The links in /proc show resolved paths, so a temporary folder reached through a symbolic
        // link would not match without this.
        const QByteArray where = QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath());
        Kill kill;
        // A save may end before the kill can land; it is tried again then.
        for (int attempt = 0; attempt < 20 && !kill.landed; ++attempt) {
            // Each attempt needs the old record back, since a save that finished has replaced it.
            putOld();
            int errorPipe = -1;
            const pid_t pid = startChild(errorPipe);
            if (pid <= 0) break;
            for (;;) {
                // With WNOHANG this returns 0 while the child runs, so the loop goes on watching;
                // it ends here when the save was over before a kill.
                if (::waitpid(pid, &kill.status, WNOHANG) == pid) break;
                const qint64 written = writtenSoFar(pid, where);
                // Below 1 the child has no file open in the folder or has written nothing yet; at
                // the full size there is nothing left to interrupt, and the loop waits for its
                // exit.
                if (written > 0 && written < newRecord.size()) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &kill.status, 0);
                    // The child has been reaped by now, so the file no longer changes when check
                    // looks at it.
                    kill.landed = true;
                    kill.at = written;
                    break;
                }
            }
            kill.errors = readAll(errorPipe);
            // Exit status 120 means the change of user failed and 121 that the program could not
            // be started. No save ran, so the file says nothing about one.
            if (WIFEXITED(kill.status) && WEXITSTATUS(kill.status) >= NoChild) return kill;
            // Called for a save that ended by itself too, where the new record should be complete.
            check(kill, contentsOf(path));
            // A save that failed on its own has nothing more to show.
            if (WIFEXITED(kill.status) && WEXITSTATUS(kill.status) != 0) break;
        }
        return kill;
    }

    // A child ended by SIGKILL did not exit by itself, so WIFEXITED is false and it counts as
    // having run.
    static bool cannotRun(const Kill& kill)
    {
        return WIFEXITED(kill.status) && WEXITSTATUS(kill.status) >= NoChild;
    }

    // Must stay ahead of path, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tumbrik.txt"));
    const QString child = QCoreApplication::applicationDirPath() + "/textfile_savechild";
    const QByteArray oldRecord = recordOf(OldLines, 'o');
    const QByteArray newRecord = recordOf(NewLines, 'n');

private:
    bool folderClosed_;
    // Set by SetUp() and put back by putOld() after it has opened the folder for writing the old
    // record.
    mode_t mode_ = 0700;
};

TEST_F(KilledSave, LeavesTheOldFileOrTheNewOneWhole)
{
    const Kill kill = killMidway([&](const Kill& k, const QByteArray& now) {
        // Holds wherever the kill fell, since a partly written text may not appear under the
        // file's own name.
        ASSERT_TRUE(now == oldRecord || now == newRecord)
            << "a file of " << now.size() << " bytes, neither the old one (" << oldRecord.size()
            << ") nor the new one (" << newRecord.size() << ")";
        if (k.landed)
            std::printf("killed at %lld of %lld bytes: %s file whole\n", k.at,
                        qint64(newRecord.size()), now == oldRecord ? "old" : "new");
    });
    if (cannotRun(kill)) GTEST_SKIP() << "the save cannot run as its own user here";
    // Without a kill in the middle, only finished saves were looked at and the test has shown
    // nothing.
    EXPECT_TRUE(kill.landed) << "no kill landed in the middle of the save: " << kill.errors;
}

// With no room for a new file beside it, the file is written in place: a kill
// cannot leave the old text whole, and leaves the new bytes over the old.
class KilledSaveInPlace : public KilledSave {
protected:
    KilledSaveInPlace() : KilledSave(true) {}
};

TEST_F(KilledSaveInPlace, LeavesTheNewBytesWrittenSoFarOverTheOldText)
{
    const Kill kill = killMidway([&](const Kill& k, const QByteArray& now) {
        const qint64 written = commonPrefix(now, newRecord);
        // The bytes after the common prefix must be exactly the old text's, so a file cut short or
        // filled with zeros on the way fails.
        ASSERT_EQ(now, overwritten(oldRecord, newRecord, written))
            << "a file of " << now.size() << " bytes, " << written << " of them the new text's";
        if (k.landed) {
            // The child may write on between the measuring and the kill, so more than k.at is
            // fine. Less would mean that bytes already written were lost.
            EXPECT_GE(written, k.at) << "bytes written before the kill are gone";
            std::printf("killed at %lld of %lld bytes: the new text's first %lld bytes, then "
                        "the old text's from there on, %lld bytes in all\n",
                        k.at, qint64(newRecord.size()), written, qint64(now.size()));
        }
    });
    if (cannotRun(kill)) GTEST_SKIP() << "the save cannot run as its own user here";
    EXPECT_TRUE(kill.landed) << "no kill landed in the middle of the save: " << kill.errors;
    // The save reported nothing before it was killed.
    EXPECT_EQ(kill.errors, "");
}
} // namespace
