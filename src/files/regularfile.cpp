// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool files::isRegularFile(int fd)
{
    struct stat node {};
    return ::fstat(fd, &node) == 0 && S_ISREG(node.st_mode);
}

int files::openRegularFile(const char* path)
{
    // Asked first without opening, so that no device is ever opened.
    struct stat node {};
    if (::stat(path, &node) == 0 && !S_ISREG(node.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // The path can become a pipe between the question and the open.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (!isRegularFile(fd) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}
