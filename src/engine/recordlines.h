// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The game record: lines of raw Windows-1250 bytes without their line ends.
// They are kept one after another in one block, with where each line ends,
// so a loaded file of many empty lines takes four bytes a line, not a string
// each.
class RecordLines {
public:
    class const_iterator;
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    RecordLines() = default;
    RecordLines(std::initializer_list<std::string_view> lines);
    // Takes over lines laid out so: line i ends at ends[i] in `bytes` and
    // begins where line i - 1 ended. Throws std::invalid_argument when the
    // ends do not fit the bytes.
    RecordLines(std::string bytes, std::vector<std::uint32_t> ends);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Throws std::out_of_range past the last line.
    std::string_view operator[](std::size_t i) const;

    // Throws std::length_error when the record would outgrow its 4 GiB.
    void push_back(std::string_view line);
    void clear();
    void swap(RecordLines& other) noexcept;

    const_iterator begin() const;
    const_iterator end() const;

    friend bool operator==(const RecordLines& a, const RecordLines& b)
    {
        return a.ends_ == b.ends_ && a.bytes_ == b.bytes_;
    }
    friend bool operator!=(const RecordLines& a, const RecordLines& b) { return !(a == b); }

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

// The lines in their order, each as a view into the record.
class RecordLines::const_iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return (*lines_)[index_]; }
    std::string_view operator[](difference_type n) const { return (*lines_)[index_ + n]; }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int)
    {
        const const_iterator was = *this;
        ++*this;
        return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int)
    {
        const const_iterator was = *this;
        --*this;
        return was;
    }
    const_iterator& operator+=(difference_type n)
    {
        index_ = std::size_t(difference_type(index_) + n);
        return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b)
    {
        return difference_type(a.index_) - difference_type(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b)
    {
        return a.index_ == b.index_;
    }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return !(a == b); }
    friend bool operator<(const const_iterator& a, const const_iterator& b)
    {
        return a.index_ < b.index_;
    }
    friend bool operator>(const const_iterator& a, const const_iterator& b) { return b < a; }
    friend bool operator<=(const const_iterator& a, const const_iterator& b) { return !(b < a); }
    friend bool operator>=(const const_iterator& a, const const_iterator& b) { return !(a < b); }

private:
    friend class RecordLines;
    const_iterator(const RecordLines& lines, std::size_t index) : lines_(&lines), index_(index) {}

    const RecordLines* lines_ = nullptr;
    std::size_t index_ = 0;
};

inline RecordLines::const_iterator RecordLines::begin() const
{
    return {*this, 0};
}

inline RecordLines::const_iterator RecordLines::end() const
{
    return {*this, size()};
}
