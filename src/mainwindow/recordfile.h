// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "engine/recordlines.h"

// The game record as a text file: each line ended by CR LF. Failures throw
// std::runtime_error with the message of the standard error box.
void saveRecord(const QString& fileName, const RecordLines& record);
// A line ends at CR LF, a lone CR or a lone LF, and a NUL byte ends the text.
RecordLines loadRecord(const QString& fileName);
