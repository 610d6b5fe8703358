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
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/textfile.h"
#include "smalldisk.h"
#include "tempfiles.h"

using Lines = std::vector<std::string>;

namespace {
QByteArray bytesOf(const char* text, std::size_t size)
{
    return QByteArray(text, qsizetype(size));
}

struct SplitCase {
    const char* name;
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
    EXPECT_EQ(TextFile::splitLines(bytesOf(c.bytes.data(), c.bytes.size())), c.lines);
}

using namespace std::string_literals;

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
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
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
    TextFile::writeLines(path("tumbrik.txt"), Lines{"Z\xE1znam", "", "10", "\xFF"});
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("Z\xE1znam\r\n\r\n10\r\n\xFF\r\n"));
}

TEST_F(TextFileTest, TextLinesAreWrittenInWindows1250)
{
    TextFile::writeLines(path("report.txt"), QStringList{QStringLiteral("Úspěšnost: 50 %"),
                                                         QStringLiteral("Záznam tahů")});
    EXPECT_EQ(contents("report.txt"),
              QByteArray("\xDAsp\xEC\x9Anost: 50 %\r\nZ\xE1znam tah\xF9\r\n"));
}

TEST_F(TextFileTest, AnExistingFileIsReplacedWithoutTrace)
{
    put("tumbrik.txt", QByteArray(1000, 'x'));
    TextFile::writeLines(path("tumbrik.txt"), Lines{"a"});
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("a\r\n"));
}

TEST_F(TextFileTest, RoundTripOfMixedLineEndsBytesAbove127AndNul)
{
    put("in.txt", raw("one\ntwo\rthree\r\n\xE8\xF8\xFD\n\nlast\0after\r\n"));
    const Lines loaded = TextFile::readLines(path("in.txt"));
    EXPECT_EQ(loaded, (Lines{"one", "two", "three", "\xE8\xF8\xFD", "", "last"}));

    TextFile::writeLines(path("out.txt"), loaded);
    EXPECT_EQ(contents("out.txt"),
              QByteArray("one\r\ntwo\r\nthree\r\n\xE8\xF8\xFD\r\n\r\nlast\r\n"));
    EXPECT_EQ(TextFile::readLines(path("out.txt")), loaded);
}

TEST_F(TextFileTest, EmptyFileGivesNoLines)
{
    put("empty.txt", QByteArray());
    EXPECT_EQ(TextFile::readLines(path("empty.txt")), Lines{});
}

TEST_F(TextFileTest, MissingFileCannotBeOpened)
{
    const QString name = path("missing.txt");
    EXPECT_EQ(messageOf([&] { TextFile::readLines(name); }), cannotOpen(name));
}

TEST_F(TextFileTest, FolderCannotBeOpenedAsAFile)
{
    EXPECT_EQ(messageOf([&] { TextFile::readLines(dir.path()); }),
              "Cannot open file " + dir.path().toStdString());
}

TEST_F(TextFileTest, FileWithoutReadPermissionCannotBeOpened)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    put("locked.txt", "a\r\n");
    QFile::setPermissions(path("locked.txt"), QFileDevice::WriteOwner);
    EXPECT_EQ(messageOf([&] { TextFile::readLines(path("locked.txt")); }),
              "Cannot open file " + path("locked.txt").toStdString());
}

TEST_F(TextFileTest, FileInAMissingFolderCannotBeCreated)
{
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
        ASSERT_TRUE(file.resize(TextFile::MaxSize + 1));
    }
    const std::string message = messageOf([&] { TextFile::readLines(path("big.txt")); });
    EXPECT_NE(message.find("příliš velký"), std::string::npos) << message;
    EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
    EXPECT_NE(message.find(path("big.txt").toStdString()), std::string::npos) << message;
}

TEST_F(TextFileTest, FileOfExactlyTheLimitIsRead)
{
    QByteArray bytes(TextFile::MaxSize, 'a');
    bytes[TextFile::MaxSize - 2] = '\r';
    bytes[TextFile::MaxSize - 1] = '\n';
    put("limit.txt", bytes);
    const Lines lines = TextFile::readLines(path("limit.txt"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), std::size_t(TextFile::MaxSize - 2));
}

// Something other than a regular file where the user points a dialog; an
// empty path when this machine cannot make one.
struct OddFile {
    const char* name;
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
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0 ? path : QString();
}

// A node of the same device as /dev/full, so that a save that replaced it
// could never touch the system's own.
QString nodeOfDevFull(const QTemporaryDir& folder)
{
    struct stat full {};
    if (::stat("/dev/full", &full) != 0) return {};
    const QString path = folder.filePath(QStringLiteral("tumbrik.txt"));
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, full.st_rdev) == 0
               ? path
               : QString();
}

QString devZero(const QTemporaryDir&)
{
    return QFile::exists(QStringLiteral("/dev/zero")) ? QStringLiteral("/dev/zero") : QString();
}

QString devFull(const QTemporaryDir&)
{
    return QFile::exists(QStringLiteral("/dev/full")) ? QStringLiteral("/dev/full") : QString();
}

// Opens the writing end of a named pipe once a load has waited on it for a
// few seconds: a load that blocks in open() then fails the test, not hangs it.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& path) : path_(QFile::encodeName(path)) {}
    ~PipeWatchdog()
    {
        stop_ = true;
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool released() const { return released_; }

private:
    void watch()
    {
        struct stat node {};
        if (::stat(path_.constData(), &node) != 0 || !S_ISFIFO(node.st_mode)) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < deadline) continue;
            // Opens only while a reader waits; otherwise fails with ENXIO.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            released_ = true;
            ::close(fd);
        }
    }

    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread thread_{[this] { watch(); }};
};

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
        const PipeWatchdog watchdog(path);
        message = messageOf([&] { TextFile::readLines(path); });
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
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);

    EXPECT_EQ(messageOf([&] { TextFile::writeLines(path, Lines{"a", "b"}); }), cannotCreate(path));

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the node was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(entries(), QStringList{QFileInfo(path).fileName()}) << "nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOntoOddFile,
                         testing::Values(OddFile{"NamedPipe", namedPipe},
                                         OddFile{"NodeOfDevFull", nodeOfDevFull}),
                         oddFileName);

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
        ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.txt"), older));
    }
    ASSERT_TRUE(disk.fill(c.room));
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
    EXPECT_EQ(contentsOf(path), c.older ? older : QByteArray("(no file)"));
    EXPECT_EQ(disk.entries(), entries) << "nothing left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDisk,
    testing::Values(FullDiskCase{"NoRoomAtAll", true, 0, 8, false},
                    FullDiskCase{"RoomForPartOfTheFile", true, 8192, 400, false},
                    FullDiskCase{"NoRoomForANewFile", false, 0, 8, false},
                    FullDiskCase{"RoomEnough", true, 16384, 8, true}),
    [](const testing::TestParamInfo<FullDiskCase>& row) { return std::string(row.param.name); });

// A save in a child process that is killed (SIGKILL) while it writes 15 MB
// over a 14 MB record. Root runs the child as "nobody", so that a folder of
// root's is closed to it.
struct KilledSaveCase {
    const char* name;
    bool folderClosed; // the user may write the file but may not create files beside it
};

std::ostream& operator<<(std::ostream& out, const KilledSaveCase& c)
{
    return out << c.name;
}

constexpr int OldLines = 140000;
constexpr int NewLines = 150000;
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

// The size of the file that process pid has open in folder, or -1 while it
// has none open there.
qint64 sizeBeingWritten(pid_t pid, const QByteArray& folder)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (!dir) return -1;
    qint64 size = -1;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string link = fds + "/" + entry->d_name;
        char target[4096];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= folder.size()) continue;
        target[n] = '\0';
        if (std::strncmp(target, folder.constData(), std::size_t(folder.size())) != 0 ||
            target[folder.size()] != '/')
            continue;
        struct stat file {};
        if (::stat(link.c_str(), &file) == 0) size = std::max(size, qint64(file.st_size));
    }
    ::closedir(dir);
    return size;
}

class KilledSave : public testing::TestWithParam<KilledSaveCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::exists(child)) << child.toStdString();
        const bool root = ::geteuid() == 0;
        const mode_t mode = GetParam().folderClosed ? (root ? 0755 : 0555) : (root ? 0777 : 0755);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), mode), 0);
    }
    void TearDown() override { ::chmod(QFile::encodeName(folder.path()).constData(), 0700); }

    void putOld() const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(oldRecord), oldRecord.size());
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    }

    // Starts the save; its messages come through the returned pipe.
    pid_t startChild(int& errors) const
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
        const QByteArray program = QFile::encodeName(child);
        const QByteArray file = QFile::encodeName(path);
        const std::string lines = std::to_string(NewLines);
        const std::string width = std::to_string(Width);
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
            if (dropRoot &&
                (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
                ::_exit(NoChild);
            ::execv(argv[0], argv);
            ::_exit(NoChild + 1);
        }
        ::close(pipeFds[1]);
        errors = pipeFds[0];
        return pid;
    }

    static std::string readAll(int fd)
    {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(fd);
        return text;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tumbrik.txt"));
    const QString child = QCoreApplication::applicationDirPath() + "/textfile_savechild";
    const QByteArray oldRecord = recordOf(OldLines, 'o');
    const QByteArray newRecord = recordOf(NewLines, 'n');
};

TEST_P(KilledSave, LeavesTheOldFileOrTheNewOneWhole)
{
    const QByteArray where = QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath());
    bool killed = false;
    qint64 killedAt = -1;
    int status = 0;
    std::string errors;
    // A save may end before the kill can land; it is tried again then.
    for (int attempt = 0; attempt < 20 && !killed; ++attempt) {
        putOld();
        int errorPipe = -1;
        const pid_t pid = startChild(errorPipe);
        ASSERT_GT(pid, 0);
        for (;;) {
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            const qint64 size = sizeBeingWritten(pid, where);
            if (size > 0 && size < newRecord.size()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                killed = true;
                killedAt = size;
                break;
            }
        }
        errors = readAll(errorPipe);
        if (WIFEXITED(status) && WEXITSTATUS(status) >= NoChild)
            GTEST_SKIP() << "the save cannot run as its own user here";
        const QByteArray now = contentsOf(path);
        ASSERT_TRUE(now == oldRecord || now == newRecord)
            << "a file of " << now.size() << " bytes, neither the old one (" << oldRecord.size()
            << ") nor the new one (" << newRecord.size() << ")";
        if (killed)
            std::printf("killed at %lld of %lld bytes: %s file whole\n", killedAt,
                        qint64(newRecord.size()), now == oldRecord ? "old" : "new");
        // A save that failed on its own has nothing more to show.
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) break;
    }

    if (GetParam().folderClosed) {
        EXPECT_FALSE(killed) << "the file was written in place";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
        EXPECT_EQ(errors, cannotCreate(path));
        EXPECT_EQ(contentsOf(path), oldRecord);
    } else {
        EXPECT_TRUE(killed) << "no kill landed in the middle of the save";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledSave,
                         testing::Values(KilledSaveCase{"WritableFolder", false},
                                         KilledSaveCase{"FolderClosedToTheUser", true}),
                         [](const testing::TestParamInfo<KilledSaveCase>& row) {
                             return std::string(row.param.name);
                         });
} // namespace
