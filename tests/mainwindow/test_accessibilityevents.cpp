// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "boardfixture.h"
#include "common/gauge.h"
#include "formparts.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"

// What the main window tells screen readers as the game goes on. Runs where
// accessibility is live (tests/support/gui/accessibility-session): only then
// does Qt hand its events on, here to a recorder instead of the bridge.
namespace {
// A copy of what the tests need from an event, since the event itself need not outlive the handler
// call. The QPointer becomes null if the object is deleted, so a stale entry cannot match a later
// object at the same address.
struct Heard {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child;
    QVariant value;
};

// The handler is a plain function without a context argument, so the record is static and shared
// by all tests here; SetUp empties it.
std::vector<Heard>& heard()
{
    static std::vector<Heard> events;
    return events;
}

void record(QAccessibleEvent* event)
{
    // The cast holds only for ValueChanged, the type that carries a value. For other events the
    // value stays an invalid QVariant.
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    heard().push_back({event->type(), event->object(), event->child(), value});
}

class AccessibilityEventsTest : public ShownMainWindow {
protected:
    static void SetUpTestSuite()
    {
        // Accessibility may become active only once events are processed, so this waits up to 10
        // seconds with the event loop running. A timeout is not reported here but by the ASSERT in
        // SetUp.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 10000)
            QTest::qWait(20);
        QAccessible::installUpdateHandler(record);
    }
    // Without a handler, Qt passes events to the platform again.
    static void TearDownTestSuite() { QAccessible::installUpdateHandler(nullptr); }

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body. Without it, a test that expects silence
        // would pass merely because nothing can be heard.
        ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not live here";
        ShownMainWindow::SetUp();
        ui().clvscl->trigger();
        ui().Novhra1->trigger();
        // Done last, to drop what opening the window and starting the game announced.
        heard().clear();
    }

    // The board's cells whose names changed, by index, each once.
    std::set<int> renamedCells() const
    {
        std::set<int> cells;
        // Child -1 stands for the object itself, so a renaming of the whole board is not counted
        // as a cell.
        for (const Heard& h : heard())
            if (h.type == QAccessible::NameChanged && h.object == image() && h.child >= 0)
                cells.insert(h.child);
        return cells;
    }
    int count(QAccessible::Event type, const QObject* object) const
    {
        // Counts repeats, and for the image takes in events of its cells as well as its own.
        return static_cast<int>(std::count_if(heard().begin(), heard().end(), [&](const Heard& h) {
            return h.type == type && h.object == object;
        }));
    }
    TBoardImage* image() const { return parts->Image1; }
    std::vector<CellState> states() const { return image()->shownBoard().cells; }
};

TEST_F(AccessibilityEventsTest, AMoveRenamesExactlyTheCellsThatChanged)
{
    // A copy, so the move cannot change it.
    const std::vector<CellState> before = states();
    QTest::mouseClick(image(), Qt::LeftButton, {}, cellCentre(4, 2));
    ASSERT_EQ(game().CurrentPlayer, 2);
    const std::vector<CellState> after = states();
    std::set<int> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (before[i] != after[i]) changed.insert(static_cast<int>(i));
    // The stone set, the stone turned, and the possible moves of both players.
    EXPECT_EQ(changed.size(), 8u);
    EXPECT_EQ(renamedCells(), changed);
    EXPECT_EQ(count(QAccessible::TableModelChanged, image()), 0);
    EXPECT_GE(count(QAccessible::NameChanged, ui().StaticText1), 1) << "Počet kamenů: 4";
    EXPECT_GE(count(QAccessible::NameChanged, ui().StaticText3), 1) << "Na řadě je hráč 2";
}

TEST_F(AccessibilityEventsTest, ADrawingThatChangesNoCellTellsNothing)
{
    // These actions may change how the board looks, but no cell's state, so no name may be
    // announced.
    ui().PossibleCur->trigger();
    ui().Predloha2->trigger();
    ui().Predloha3->trigger();
    EXPECT_TRUE(renamedCells().empty());
}

TEST_F(AccessibilityEventsTest, ABoardOfAnotherSizeResetsTheTable)
{
    ui().N10x10->trigger();
    ui().Novhra1->trigger();
    // One reset stands for all 100 cells. A new game of the same size keeps the table, so the
    // count stays at 1.
    EXPECT_EQ(count(QAccessible::TableModelChanged, image()), 1);
    ASSERT_EQ(QAccessible::queryAccessibleInterface(image())->childCount(), 100);
    ui().Novhra1->trigger();
    EXPECT_EQ(count(QAccessible::TableModelChanged, image()), 1) << "the same size again";
}

TEST_F(AccessibilityEventsTest, TheCurrentCellTakesTheFocus)
{
    image()->setCurrentCell(QPoint(2, 5));
    // Setting the same cell again must stay silent: children 42 and 7 are heard once each.
    image()->setCurrentCell(QPoint(2, 5));
    image()->setCurrentCell(QPoint(7, 0));
    std::vector<int> focused;
    for (const Heard& h : heard())
        if (h.type == QAccessible::Focus && h.object == image()) focused.push_back(h.child);
    EXPECT_EQ(focused, (std::vector<int>{5 * 8 + 2, 7})) << "once per change, on the cell";
    image()->setCurrentCell(std::nullopt);
    EXPECT_EQ(count(QAccessible::Focus, image()), 2) << "no cell to focus";
}

TEST_F(AccessibilityEventsTest, TheGaugeTellsEachNewPercentage)
{
    TGauge* gauge = ui().Gauge1;
    // With a maximum of 200, two positions share each percentage: 2 and 3 both give 1. The 201
    // calls therefore make 100 changes, as 0 is already shown at the start and is not announced.
    gauge->SetMaxValue(200);
    for (int position = 0; position <= 200; ++position)
        gauge->SetProgress(position);
    std::vector<int> values;
    for (const Heard& h : heard())
        if (h.type == QAccessible::ValueChanged && h.object == gauge)
            values.push_back(h.value.toInt());
    ASSERT_EQ(values.size(), 100u) << "one for each percentage from 1 to 100";
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}
} // namespace
