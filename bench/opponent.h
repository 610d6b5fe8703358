// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "selfplay.h"

// "ab:D", the plain alpha-beta player of depth D (alphabeta.h), into
// options.opponent, or "engine:PATH", a tumbrik-engine run over its line
// protocol, such as a build of an earlier commit, into options.engine; any
// other player, a depth out of its range or a path that is no program is
// refused (std::invalid_argument).
void parseOpponent(const std::string& text, SelfplayOptions& options);

// Level 5 against that opponent, level 5 first in every other game from the
// first. Prints the time of both sides' moves and the wins, draws and losses
// of level 5.
SelfplayResult playAgainstOpponent(const SelfplayOptions& options);
