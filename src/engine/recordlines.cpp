// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordlines.h"

#include <limits>
#include <stdexcept>
#include <utility>

// Lines lie back to back in bytes_ while ends_ holds the offset where each one stops, so "ab", "",
// "c" become "abc" with 2, 2, 3. Ends never decrease and the last equals the byte count, which
// operator[] relies on to slice.
RecordLines::RecordLines(std::initializer_list<std::string_view> lines)
{
    for (const std::string_view line : lines)
        push_back(line);
}

RecordLines::RecordLines(std::string bytes, std::vector<std::uint32_t> ends)
{
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("Record lines past their 4 GiB");
    std::uint32_t last = 0;
    for (const std::uint32_t end : ends) {
        // An end equal to the previous one passes: it marks an empty line.
        if (end < last || end > bytes.size())
            throw std::invalid_argument("Record line ends that do not fit its bytes");
        last = end;
    }
    // Without any ends, last stays 0, so only empty bytes are accepted.
    if (last != bytes.size()) throw std::invalid_argument("Record bytes after the last line end");
    bytes_ = std::move(bytes);
    ends_ = std::move(ends);
}

std::string_view RecordLines::operator[](std::size_t i) const
{
    if (i >= ends_.size()) throw std::out_of_range("Record line out of range");
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    // Slicing a string_view avoids a temporary string; the result points into bytes_, so a later
    // push_back or clear can invalidate it.
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
}

void RecordLines::push_back(std::string_view line)
{
    // Subtracting from the limit, rather than adding the sizes, cannot wrap around.
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("Record line past the record's 4 GiB");
    bytes_.append(line);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void RecordLines::clear()
{
    bytes_.clear();
    ends_.clear();
}

void RecordLines::swap(RecordLines& other) noexcept
{
    bytes_.swap(other.bytes_);
    ends_.swap(other.ends_);
}
