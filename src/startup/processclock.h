// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Milliseconds since the operating system started this process (not since
// main), so start-up figures include loading the program and its libraries.
// -1 where the system does not tell.
std::int64_t millisecondsSinceProcessStart();
