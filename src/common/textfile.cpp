// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "common/win1250.h"
#include "files/regularfile.h"
#include "files/savefile.h"

namespace {
// Saves and loads whole files as bytes or as lines, and turns every failure into an exception that
// names the file. The writing functions wrap their data in a byte source, which files::saveFile
// draws on piece by piece; the overloads for lists of lines narrow down to the one that takes a
// callback. Reading goes through readBytes, which checks the size of the opened file and then
// gathers its bytes, and readLines passes the result to splitLines.
[[noreturn]] void fail(const QString& message, const QString& fileName)
{
    // The text leaves as UTF-8, the encoding in which Messages::showCaughtError reads what() back.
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

// Owns an open descriptor and closes it on every way out, exceptions included. It must be given a
// valid one, and it cannot be copied, as a copy would close the same descriptor twice.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads in pieces so that a file that grows while it is read cannot push more
// than the limit into memory.
std::string readAtMost(int fd, qint64 expected, const QString& fileName)
{
    constexpr std::size_t Piece = 64 * 1024;
    std::string bytes;
    // The expected size only saves reallocations; the loop reads to the real end of the file,
    // whether that comes sooner or later.
    bytes.reserve(std::size_t(std::clamp<qint64>(expected, 0, TextFile::MaxSize)));
    char piece[Piece];
    for (;;) {
        const ssize_t n = ::read(fd, piece, Piece);
        // A signal that interrupts the read is no failure, so the same piece is asked for again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            fail(QCoreApplication::translate("TextFile", "Soubor %1 nelze přečíst"), fileName);
        if (n == 0) return bytes;
        // Checked before the piece is added, so the text never exceeds the limit; a file of
        // exactly MaxSize still passes.
        if (qint64(bytes.size()) + n > TextFile::MaxSize) failTooLarge(fileName);
        bytes.append(piece, std::size_t(n));
    }
}

// The lines with CR LF after each, handed out piece by piece.
class LineBytes : public files::ByteSource {
public:
    // Asks for each line once to add up the size, and read asks for each again later, so the
    // callback must give the same lines both times. Only a reference to it is kept: it must
    // outlive this object.
    LineBytes(std::size_t count, const TextFile::LineAt& line) : count_(count), line_(line)
    {
        for (std::size_t i = 0; i < count_; ++i)
            size_ += line_(i).size() + 2;
    }

    std::uint64_t size() const override { return size_; }

    // Fills the buffer across line borders and remembers where it stopped, even between CR and LF.
    // With the lines "ab" and "" and a capacity of 3, the first call gives a, b, CR, the second
    // LF, CR, LF, and the third returns 0.
    std::size_t read(char* buffer, std::size_t capacity) override
    {
        std::size_t filled = 0;
        while (filled < capacity && next_ < count_) {
            if (!started_) {
                current_ = line_(next_);
                at_ = 0;
                started_ = true;
            }
            const std::size_t total = current_.size() + 2;
            const std::size_t take = std::min(capacity - filled, total - at_);
            for (std::size_t k = 0; k < take; ++k, ++at_)
                buffer[filled + k] = at_ < current_.size()    ? current_[at_]
                                     : at_ == current_.size() ? '\r'
                                                              : '\n';
            filled += take;
            if (at_ == total) {
                ++next_;
                started_ = false;
            }
        }
        return filled;
    }

private:
    std::size_t count_;
    const TextFile::LineAt& line_;
    std::uint64_t size_ = 0;
    std::size_t next_ = 0;
    bool started_ = false;
    // Only a view: the callback's bytes must stay valid until the whole line has been handed out,
    // which may take several reads.
    std::string_view current_;
    std::size_t at_ = 0;
};
class PlainBytes : public files::ByteSource {
public:
    // The size is stored apart because bytes_ shrinks with each read, while size() must go on
    // giving the full length.
    explicit PlainBytes(std::string_view bytes) : bytes_(bytes), size_(bytes.size()) {}
    std::uint64_t size() const override { return size_; }
    std::size_t read(char* buffer, std::size_t capacity) override
    {
        const std::size_t take = std::min(capacity, bytes_.size());
        std::copy_n(bytes_.data(), take, buffer);
        bytes_.remove_prefix(take);
        return take;
    }

private:
    std::string_view bytes_;
    std::uint64_t size_;
};
} // namespace

void TextFile::writeLines(const QString& fileName, std::size_t count, const LineAt& line)
{
    LineBytes bytes(count, line);
    if (!files::saveFile(QFile::encodeName(fileName).constData(), bytes)) failToCreate(fileName);
}

void TextFile::writeLines(const QString& fileName, const std::vector<std::string>& lines)
{
    writeLines(fileName, lines.size(),
               [&lines](std::size_t i) { return std::string_view(lines[i]); });
}

void TextFile::writeLines(const QString& fileName, const QStringList& lines)
{
    // All lines are converted up front, since the callback hands out views and the bytes behind
    // them need an owner until the save is done.
    std::vector<std::string> bytes;
    bytes.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(toWin1250(line).toStdString());
    writeLines(fileName, bytes);
}

TextFile::Lines TextFile::readLines(const QString& fileName)
{
    return splitLines(readBytes(fileName));
}

void TextFile::writeBytes(const QString& fileName, std::string_view bytes)
{
    PlainBytes source(bytes);
    if (!files::saveFile(QFile::encodeName(fileName).constData(), source)) failToCreate(fileName);
}

std::string TextFile::readBytes(const QString& fileName)
{
    const int fd = files::openRegularFile(QFile::encodeName(fileName).constData());
    if (fd < 0) failToOpen(fileName);
    // Takes over the descriptor only after the check above, as its destructor closes whatever it
    // holds.
    const OpenFile file(fd);
    struct stat node {};
    // Asks about the open descriptor rather than the name, so the size belongs to the very file
    // that is read.
    if (::fstat(file.get(), &node) != 0) failToOpen(fileName);
    if (node.st_size > MaxSize) failTooLarge(fileName);
    return readAtMost(file.get(), node.st_size, fileName);
}

TextFile::Lines TextFile::splitLines(std::string bytes)
{
    // Without a NUL, find gives npos, and min turns that into the full length.
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    // Counted first, so that the list of line ends is made once, of its size.
    std::size_t count = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (!isEnd(bytes[i])) continue;
        ++count;
        if (bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
    }
    Lines lines;
    // One more than the line ends found, which leaves room for a last line without an end.
    lines.ends.reserve(count);
    // Each line moves down over the line ends before it.
    std::size_t kept = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (!isEnd(c)) {
            // kept never runs ahead of i, so no byte is overwritten before it has been read.
            bytes[kept++] = c;
            continue;
        }
        // Line i runs from the end of line i - 1, or from 0, to its own end. "a", CR, LF, LF, "b"
        // leaves the bytes "ab" and the ends 1, 1, 2; the repeated 1 is the empty line.
        lines.ends.push_back(std::uint32_t(kept));
        if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
        lineStart = i + 1;
    }
    // After a final line end lineStart equals end and nothing is added; an empty text therefore
    // has no lines at all.
    if (lineStart < end) lines.ends.push_back(std::uint32_t(kept));
    bytes.resize(kept);
    bytes.shrink_to_fit();
    lines.bytes = std::move(bytes);
    return lines;
}
