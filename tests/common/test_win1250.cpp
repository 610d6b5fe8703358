// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "common/win1250.h"

namespace {
TEST(Win1250, CzechLettersHaveTheirCodePageBytes)
{
    // The literal holds the single code page byte, not the two bytes 'ů' takes in UTF-8, so a
    // conversion that passed UTF-8 through would fail here.
    EXPECT_EQ(toWin1250(QStringLiteral("ů")), QByteArray("\xF9"));
    EXPECT_EQ(toWin1250(QStringLiteral("ř")), QByteArray("\xF8"));
    // A hex escape swallows every hex digit after it. "\xE1" ends here because 'z' is not one; a
    // following a to f would need a split literal.
    EXPECT_EQ(toWin1250(QStringLiteral("Záznam tahů hry Tumbrik")),
              QByteArray("Z\xE1znam tah\xF9 hry Tumbrik"));
}

TEST(Win1250, CzechAlphabetRoundTrips)
{
    const QString alphabet = QStringLiteral(
        "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ");
    const QByteArray bytes = toWin1250(alphabet);
    EXPECT_EQ(bytes.size(), alphabet.size());
    EXPECT_EQ(fromWin1250(bytes), alphabet);
}

TEST(Win1250, EveryDefinedByteRoundTrips)
{
    for (int b = 1; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = fromWin1250(byte);
        // A byte the code page leaves undefined decodes to U+FFFD, which has no byte to return to.
        if (text == QChar(QChar::ReplacementCharacter)) continue;
        EXPECT_EQ(toWin1250(text), byte) << "byte " << b;
    }
}

TEST(Win1250, CharacterOutsideTheCodePageIsNotDropped)
{
    EXPECT_EQ(toWin1250(QStringLiteral("a日b")).size(), 3);
    // 0x1A takes the place of the foreign character, between 'a' (0x61) and 'b' (0x62).
    EXPECT_EQ(toWin1250(QStringLiteral("a日b")), QByteArray::fromHex("611a62"));
}
} // namespace
