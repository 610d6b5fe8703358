#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tumbrik authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a program with the given arguments and passes when it refuses them:
# exit status 2, one line on standard error, nothing on standard output.
program=$1
shift
err=$(mktemp)
out=$("$program" "$@" 2>"$err")
status=$?
lines=$(wc -l <"$err")
cat "$err"
rm -f "$err"
[ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && [ -z "$out" ]
