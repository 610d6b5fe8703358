#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tumbrik authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one seeded series through the engine alone and through the real test
# window, and passes when both count the same games, wins and moves: the two
# play through one series loop. Arguments: the program, then its options.
program=$1
shift
engine=$("$program" "$@" | tail -n 1) || exit 1
window=$(QT_QPA_PLATFORM=offscreen "$program" --window "$@" 2>/dev/null | tail -n 1) || exit 1
echo "engine: $engine"
echo "window: $window"
strip() { echo "$1" | sed 's/ seconds=.*//'; }
[ -n "$engine" ] && [ "$(strip "$engine")" = "$(strip "$window")" ]
