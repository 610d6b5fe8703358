// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "centred.h"
#include "dialogs/namedialog.h"
#include "formparts.h"

namespace {
TEST(NameDialog, ExistsHiddenWithItsComponents)
{
    TForm7 dialog;
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zadání jména hráče"));
    EXPECT_EQ(dialog.size(), QSize(146, 103));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(partsOf(dialog).Label1->text(), QStringLiteral("Zadejte jméno hráče"));
    EXPECT_TRUE(partsOf(dialog).Edit1->text().isEmpty());
    EXPECT_EQ(partsOf(dialog).Button1->text(), QStringLiteral("Ok"));
}

// Our form font is wider than the one the layout was measured for: the label
// is as wide as the text field below it, so that its text is shown whole.
TEST(NameDialog, LabelShowsItsTextWhole)
{
    TForm7 dialog;
    const QLabel* label = partsOf(dialog).Label1;
    EXPECT_EQ(label->geometry(), QRect(8, 16, 121, 13));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_LE(label->fontMetrics().height(), label->height());
}

TEST(NameDialog, CentredWhenFirstShownThenKeepsItsPlace)
{
    TForm7 dialog;
    dialog.show();
    EXPECT_EQ(dialog.pos(), centredOnPrimary(dialog));
    dialog.move(12, 34);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(12, 34));
}

TEST(NameDialog, OkDoesNothing)
{
    TForm7 dialog;
    dialog.show();
    dialog.setResult(-5);
    QTest::mouseClick(partsOf(dialog).Button1, Qt::LeftButton);
    QTest::keyClick(partsOf(dialog).Edit1, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), -5);
}
} // namespace
