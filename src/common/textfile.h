// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text files as the program writes and reads them: lines of raw bytes, every
// line ended by CR LF. Failures throw std::runtime_error with a message for the
// standard error box.
namespace TextFile {

// Larger files are refused before anything is read into memory.
constexpr qint64 MaxSize = 16 * 1024 * 1024;

// Lines as one block of bytes, one line after another without their ends,
// and where each line ends in it: a text of many short lines takes little
// more memory than the file.
struct Lines {
    std::string bytes;
    std::vector<std::uint32_t> ends;
};

// Gives line i of `count` lines.
using LineAt = std::function<std::string_view(std::size_t i)>;

// A new file is whole on the disk before it takes the name; every failure
// leaves the old file as it was. An existing file keeps its owner, group,
// mode and other names; where it cannot be replaced so, it is overwritten in
// place once the room for the new text is sure. Only a regular file or a name
// that does not exist yet is written.
void writeLines(const QString& fileName, std::size_t count, const LineAt& line);
void writeLines(const QString& fileName, const std::vector<std::string>& lines);
// The lines converted to Windows-1250 first.
void writeLines(const QString& fileName, const QStringList& lines);

// Only a regular file is read; anything else is refused without waiting.
Lines readLines(const QString& fileName);

// The same safe save and the same reading, for a file of bytes that are no
// lines of the record: every byte as it is, the limit of MaxSize too.
void writeBytes(const QString& fileName, std::string_view bytes);
std::string readBytes(const QString& fileName);

// A line ends at CR LF, a lone CR or a lone LF; a last line without an end
// counts, a final line end adds no empty line, and a NUL byte ends the text.
// The lines are gathered in the bytes' own memory.
Lines splitLines(std::string bytes);

} // namespace TextFile
