// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

namespace files {

// The bytes of a save, handed out piece by piece so that no second copy of a
// long text is needed.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // How many bytes read() hands out in all.
    virtual std::uint64_t size() const = 0;
    // Fills `buffer` with the next bytes, up to `capacity`; 0 once all are out.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// Saves the source's bytes under `path`, following symbolic links. A file of
// that name keeps its mode and every other name it has, and its owner and
// group as far as the user may give them:
// - A new file, or one with one name beside which a file can be made, is
//   replaced by a file written whole beside it and renamed over it; a failure
//   leaves the old file as it was.
// - Otherwise (a folder the user may not write, a file of several names) the
//   file itself is overwritten, once the space for the new bytes has been
//   reserved on the disk; a full disk then also leaves the old file as it was.
//   A kill or a failing disk in the middle of the writing leaves the new
//   bytes written so far followed by the old ones from there on.
// Anything but a regular file is refused. Returns false with errno set on
// failure.
bool saveFile(const char* path, ByteSource& source);

} // namespace files
