// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "selfplay.h"

// The depth D of "ab:D", the plain alpha-beta player (alphabeta.h); any other
// player, or a depth out of its range, is refused (std::invalid_argument).
unsigned parseOpponent(const std::string& text);

// Level 5 against the alpha-beta player of depth options.opponent, level 5
// first in every other game from the first. Prints the time of both sides'
// moves and the wins, draws and losses of level 5.
SelfplayResult playAgainstOpponent(const SelfplayOptions& options);
