// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The program's icon: the four starting stones on a green board. Drawn rather
// than stored, so the window icons, the about box and the installed PNG files
// all come from this one drawing.
QImage tumbrikIcon(int size);
