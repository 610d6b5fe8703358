// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "common/win1250.h"

namespace {
[[noreturn]] void fail(const QString& message, const QString& fileName)
{
    throw std::runtime_error(message.arg(fileName).toStdString());
}

[[noreturn]] void failTooLarge(const QString& fileName)
{
    fail(QCoreApplication::translate("TextFile",
                                     "Soubor %1 je příliš velký: lze načíst nejvýše 16 MiB"),
         fileName);
}

// The program's own two English messages, the same in every language.
[[noreturn]] void failToCreate(const QString& fileName)
{
    fail(QStringLiteral("Cannot create file %1"), fileName);
}

[[noreturn]] void failToOpen(const QString& fileName)
{
    fail(QStringLiteral("Cannot open file %1"), fileName);
}

// Asked without opening the file: opening a named pipe waits for a writer,
// and opening a device may do something of its own.
bool existsAsSomethingElse(const QByteArray& path)
{
    struct stat node {};
    return ::stat(path.constData(), &node) == 0 && !S_ISREG(node.st_mode);
}

bool isRegularFile(int fd)
{
    struct stat node {};
    return ::fstat(fd, &node) == 0 && S_ISREG(node.st_mode);
}

// Opens a regular file for reading and nothing else. The path can become a
// pipe between the question and the open, so the open cannot block either.
int openRegularFile(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    if (existsAsSomethingElse(path)) failToOpen(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) failToOpen(fileName);
    const int flags = ::fcntl(fd, F_GETFL);
    if (!isRegularFile(fd) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        failToOpen(fileName);
    }
    return fd;
}

// Reads in pieces so that a file that grows while it is read cannot push more
// than the limit into memory.
QByteArray readAtMost(QFile& file, const QString& fileName)
{
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                fail(QCoreApplication::translate("TextFile", "Soubor %1 nelze přečíst"), fileName);
            return bytes;
        }
        if (bytes.size() + piece.size() > TextFile::MaxSize) failTooLarge(fileName);
        bytes += piece;
    }
}
} // namespace

void TextFile::writeLines(const QString& fileName, const std::vector<std::string>& lines)
{
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n", 2);
    }
    // A pipe or a device would be replaced by a regular file.
    if (existsAsSomethingElse(QFile::encodeName(fileName))) failToCreate(fileName);
    QSaveFile file(fileName);
    // Writing in place would empty the old file before the new one is whole.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk fails the write itself: the error of a
    // buffered write's last flush does not stop commit() from replacing the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) failToCreate(fileName);
    if (file.write(bytes) != bytes.size() || ::fsync(file.handle()) != 0 || !file.commit())
        failToCreate(fileName);
}

void TextFile::writeLines(const QString& fileName, const QStringList& lines)
{
    std::vector<std::string> bytes;
    bytes.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(toWin1250(line).toStdString());
    writeLines(fileName, bytes);
}

std::vector<std::string> TextFile::readLines(const QString& fileName)
{
    const int fd = openRegularFile(fileName);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failToOpen(fileName);
    }
    if (file.size() > MaxSize) failTooLarge(fileName);
    return splitLines(readAtMost(file, fileName));
}

std::vector<std::string> TextFile::splitLines(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype end = nul < 0 ? bytes.size() : nul;
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.constData() + start, std::size_t(i - start));
        if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < end) lines.emplace_back(bytes.constData() + start, std::size_t(end - start));
    return lines;
}
