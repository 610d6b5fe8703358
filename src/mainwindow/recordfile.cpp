// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/recordfile.h"

#include <utility>

#include "common/textfile.h"

// Passes a record to TextFile line by line through a callback, and builds a loaded one from the
// bytes and line ends that TextFile returns.
void saveRecord(const QString& fileName, const RecordLines& record)
{
    TextFile::writeLines(fileName, record.size(), [&record](std::size_t i) { return record[i]; });
}

RecordLines loadRecord(const QString& fileName)
{
    TextFile::Lines lines = TextFile::readLines(fileName);
    return RecordLines(std::move(lines.bytes), std::move(lines.ends));
}
