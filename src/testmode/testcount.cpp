// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testcount.h"

namespace {
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

TestCount TestCount::parse(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return {};

    // Any run of digits is a number, however long: the value saturates just
    // past the range so that a long count reads as too large, not as unreadable.
    constexpr std::uint32_t Limit = 65536;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return {};
        value = value * 10 + std::uint32_t(text[i].unicode() - '0');
        if (value > Limit) value = Limit;
    }
    if (value == 0) return {};
    if (negative || value >= Limit) return {Status::OutOfRange, 0};
    return {Status::Ok, static_cast<std::uint16_t>(value)};
}
