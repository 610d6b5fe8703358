// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The font of the program's forms: 11 pixels high by default, in the narrow
// face the fixed layouts were measured for.
QFont formFont(int pixelSize = 11, bool bold = false);
