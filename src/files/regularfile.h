// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace files {

// Opens `path` for reading when it is a regular file, and never waits: a named
// pipe would wait for a writer and a device may do something of its own when
// opened, so anything but a regular file is refused before and after the open.
// Returns a blocking, close-on-exec descriptor, or -1 with errno set (EINVAL
// for a file that is not regular).
int openRegularFile(const char* path);

// Whether the open descriptor `fd` is a regular file.
bool isRegularFile(int fd);

} // namespace files
