// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "centred.h"
#include "dialogs/aboutbox.h"
#include "formparts.h"

namespace {
// Splitting keeps empty parts, so blank memo lines stay in the list and the indices match the
// lines on screen.
QStringList memoLines(const TForm3& box)
{
    return partsOf(box).Memo1->toPlainText().split(QLatin1Char('\n'));
}

TEST(AboutBox, IsAFixedDialogWithOnlyTheCloseBox)
{
    TForm3 box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Informace o autorovi"));
    EXPECT_EQ(box.size(), QSize(260, 240));
    // Equal minimum and maximum sizes are what stop the user from resizing the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutBox, ShowsIconMakerAndSevenMemoLines)
{
    TForm3 box;
    EXPECT_EQ(partsOf(box).Image1->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(partsOf(box).StaticText1->text(), QStringLiteral("Tým Tumbrik"));
    EXPECT_TRUE(partsOf(box).StaticText1->font().bold());
    EXPECT_EQ(partsOf(box).StaticText1->font().pixelSize(), 27);
    EXPECT_TRUE(partsOf(box).Memo1->isReadOnly());

    const QStringList lines = memoLines(box);
    // ASSERT ends the test on a wrong count, before the fixed indices below could run past the
    // list.
    ASSERT_EQ(lines.size(), 7) << qPrintable(lines.join('|'));
    EXPECT_EQ(lines[0], QStringLiteral("===== Tumbrik V1.0 Build 008 ====="));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[4].isEmpty());
    for (const int credit : {2, 3, 5, 6})
        EXPECT_FALSE(lines[credit].isEmpty()) << "line " << credit + 1;
}

TEST(AboutBox, OkClosesTheModalBoxAndTheMemoIsTheSameNextTime)
{
    TForm3 box;
    const QString before = partsOf(box).Memo1->toPlainText();
    for (int showing = 0; showing < 2; ++showing) {
        // exec() blocks until the box closes, so the click is queued first and runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, &box,
                           [&] { QTest::mouseClick(partsOf(box).Button1, Qt::LeftButton); });
        box.exec();
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(partsOf(box).Memo1->toPlainText(), before);
    }
}

TEST(AboutBox, ComesUpCentredAgainAfterTheUserMovedIt)
{
    TForm3 box;
    box.show();
    EXPECT_EQ(box.pos(), centredOnPrimary(box));
    box.move(3, 4);
    // Makes sure the move took effect; otherwise the last check would pass without any recentring.
    ASSERT_EQ(box.pos(), QPoint(3, 4));
    box.close();
    box.show();
    EXPECT_EQ(box.pos(), centredOnPrimary(box));
}

TEST(AboutBox, EveryActivationCentresIt)
{
    TForm3 box;
    box.show();
    box.move(10, 20);
    // sendEvent delivers the event before it returns, so the position can be checked at once and
    // real window activation is not needed.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&box, &activate);
    EXPECT_EQ(box.pos(), centredOnPrimary(box));
}
} // namespace
