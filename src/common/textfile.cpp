#include "common/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

#include "common/win1250.h"

namespace {
[[noreturn]] void fail(const QString& message, const QString& fileName)
{
    throw std::runtime_error(message.arg(fileName).toStdString());
}

[[noreturn]] void failTooLarge(const QString& fileName)
{
    fail(QStringLiteral("Soubor %1 je příliš velký: lze načíst nejvýše 16 MiB"), fileName);
}

// Reads in pieces so that a file that grows, or a device without a size,
// cannot push more than the limit into memory.
QByteArray readAtMost(QFile& file, const QString& fileName)
{
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                fail(QStringLiteral("Soubor %1 nelze přečíst"), fileName);
            return bytes;
        }
        if (bytes.size() + piece.size() > TextFile::MaxSize) failTooLarge(fileName);
        bytes += piece;
    }
}
} // namespace

void TextFile::WriteLines(const QString& fileName, const std::vector<std::string>& lines)
{
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n", 2);
    }
    QSaveFile file(fileName);
    // A file we may write in a folder we may not create files in is still written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) fail(QStringLiteral("Cannot create file %1"), fileName);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Do souboru %1 nelze zapsat"), fileName);
}

void TextFile::WriteLines(const QString& fileName, const QStringList& lines)
{
    std::vector<std::string> bytes;
    bytes.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(toWin1250(line).toStdString());
    WriteLines(fileName, bytes);
}

std::vector<std::string> TextFile::ReadLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot open file %1"), fileName);
    if (file.size() > MaxSize) failTooLarge(fileName);
    return SplitLines(readAtMost(file, fileName));
}

std::vector<std::string> TextFile::SplitLines(const QByteArray& bytes)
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
