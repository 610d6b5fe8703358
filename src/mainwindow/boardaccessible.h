// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "mainwindow/shownboard.h"

// What screen readers hear of the board: a table of its cells, row by row
// from the top, each named by its cell in the Othello world's notation and
// its state ("e4, hráč 1"), the current cell holding the focus. Installed
// once, before any board is made.
void installBoardAccessibility();

// "prázdné", "hráč 1", "hráč 2", "možný tah".
QString cellStateText(CellState state);
// The name of cell (x, y) of a board of `size` cells a side, with its state.
QString cellText(unsigned x, unsigned y, unsigned size, CellState state);
