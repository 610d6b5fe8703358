// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Text files as the program writes and reads them: lines of raw bytes, every
// line ended by CR LF. Failures throw std::runtime_error with a message for the
// standard error box.
namespace TextFile {

// Larger files are refused before anything is read into memory.
constexpr qint64 MaxSize = 16 * 1024 * 1024;

// The file is replaced only once every line has been written and is on the
// disk; every failure leaves the old file as it was. Only a regular file or a
// name that does not exist yet is written.
void writeLines(const QString& fileName, const std::vector<std::string>& lines);
// The lines converted to Windows-1250 first.
void writeLines(const QString& fileName, const QStringList& lines);

// Only a regular file is read; anything else is refused without waiting.
std::vector<std::string> readLines(const QString& fileName);

// A line ends at CR LF, a lone CR or a lone LF; a last line without an end
// counts, a final line end adds no empty line, and a NUL byte ends the text.
std::vector<std::string> splitLines(const QByteArray& bytes);

} // namespace TextFile
