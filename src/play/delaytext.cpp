// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/delaytext.h"

#include "play/autoplay.h"

namespace {
// Turns typed seconds into whole milliseconds and back, in integers throughout, so no binary
// fraction can shift a value at the limits. Reading strips blanks and one sign, takes the digits
// in a single pass and tests the range last, after rounding.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

DelayInput readDelay(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Whole milliseconds and the rest of them in thousandths, exact; digits
    // beyond the value's reach only mark it as too large.
    long long ms = 0;
    bool huge = false;
    int decimals = -1; // no separator yet
    int roundingDigit = 0;
    bool anyDigit = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            // A second separator, as in "1.000,5", makes the text no number.
            if (decimals >= 0) return {};
            decimals = 0;
            continue;
        }
        if (!isDigit(c)) return {};
        anyDigit = true;
        const int digit = c - '0';
        if (decimals < 0) {
            if (ms > 1'000'000'000LL) huge = true;
            // "12" goes to 1000, then 12000. The test above comes before the multiplication, so ms
            // cannot overflow however many digits follow.
            if (!huge) ms = ms * 10 + digit * 1000;
        } else if (decimals < 3) {
            static constexpr int place[] = {100, 10, 1};
            ms += digit * place[decimals];
            ++decimals;
        } else if (decimals++ == 3) {
            // Only the fourth decimal decides: "0,0995" gives 99 and a 5, so 100, which is in
            // range.
            roundingDigit = digit;
        }
    }
    if (!anyDigit) return {};
    if (roundingDigit >= 5) ++ms;
    if (huge || (negative && ms != 0) || !AutoPlay::validDelay(ms))
        return {DelayInput::Status::OutOfRange, 0};
    return {DelayInput::Status::Ok, static_cast<int>(ms)};
}

std::string delayText(int ms, char decimalSeparator)
{
    std::string text = std::to_string(ms / 1000);
    int rest = ms % 1000;
    if (rest == 0) return text;
    text += decimalSeparator;
    // Ends at the last digit that is not zero: 1050 leaves 50, writes 0, then 5, giving "1,05".
    for (int place = 100; rest != 0; place /= 10) {
        text += static_cast<char>('0' + rest / place);
        rest %= place;
    }
    return text;
}
