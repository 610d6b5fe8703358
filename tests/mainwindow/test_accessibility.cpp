// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "boardfixture.h"
#include "common/gauge.h"
#include "formparts.h"
#include "inlanguage.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"

// What a screen reader reads of the main window, through Qt's accessibility
// interfaces as the platform's bridge asks them.
namespace {
// A missing interface is recorded as a failure but does not end the test, and the null pointer
// still goes back to the caller. nameOf accepts null; the other helpers need a real interface.
QAccessibleInterface* of(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) ADD_FAILURE() << "no interface for " << object->objectName().toStdString();
    return iface;
}

// The state that a cell of the game should be read with: the stones, and
// the cells of the player to move while the game goes on.
std::string expectedState(const TGame& game, unsigned x, unsigned y)
{
    // Stones are tested before marks, so an occupied cell is read by its owner. The mark is tested
    // as a bit for the player to move alone: a cell that only the opponent could play is read as
    // empty, and so is every cell without a stone once the game has a result.
    const Cell cell = game.Board(x, y);
    if (ownerOf(cell) == 1) return "hráč 1";
    if (ownerOf(cell) == 2) return "hráč 2";
    if (game.Result == 0 && (cell & markOf(game.CurrentPlayer))) return "možný tah";
    return "prázdné";
}

// The placeholder for a null interface matches none of the expected names, so a missing cell shows
// up as a failed comparison instead of a crash.
std::string nameOf(QAccessibleInterface* iface)
{
    return iface ? iface->text(QAccessible::Name).toStdString() : "<none>";
}

// The helpers ask Qt for the board's interface anew on each call and go from there to its table
// and cells, so they follow the board when its size changes. Tests change the game through the
// window and then compare what is read with the game's own state.
class AccessibilityTest : public ShownMainWindow {
protected:
    QAccessibleInterface* board() { return of(image()); }
    QAccessibleTableInterface* table() { return board()->tableInterface(); }
    // Tests give the column first, as the game does, but cellAt takes the row first, hence the
    // swap.
    QAccessibleInterface* cell(int x, int y) { return table()->cellAt(y, x); }

    // Every cell read as the game stands.
    void expectCellsFollowTheGame()
    {
        const unsigned n = game().BoardSize;
        ASSERT_EQ(table()->rowCount(), int(n));
        ASSERT_EQ(table()->columnCount(), int(n));
        ASSERT_EQ(board()->childCount(), int(n * n));
        for (unsigned y = 0; y < n; ++y) {
            for (unsigned x = 0; x < n; ++x) {
                // The letter comes from the column and the number is counted from the bottom row,
                // while y grows downwards. On an 8 x 8 board x = 4, y = 2 gives e6; on a 12 x 12
                // board the top left cell is a12.
                const std::string name = std::string(1, char('a' + x)) + std::to_string(n - y) +
                                         ", " + expectedState(game(), x, y);
                ASSERT_EQ(nameOf(cell(int(x), int(y))), name) << x << "," << y;
            }
        }
    }
};

TEST_F(AccessibilityTest, BoardIsATableNamedAfterTheBoard)
{
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(board()->role(), QAccessible::Table);
    EXPECT_EQ(nameOf(board()), "Hrací plocha");
    EXPECT_EQ(table()->columnDescription(0), QStringLiteral("a"));
    EXPECT_EQ(table()->columnDescription(7), QStringLiteral("h"));
    EXPECT_EQ(table()->rowDescription(0), QStringLiteral("8")) << "the top row";
    EXPECT_EQ(table()->rowDescription(7), QStringLiteral("1"));
    // Indexes one past the end give null: rows run from 0 to 7 and children from 0 to 63.
    EXPECT_EQ(table()->cellAt(8, 0), nullptr);
    EXPECT_EQ(board()->child(64), nullptr);
}

TEST_F(AccessibilityTest, StartPositionIsReadInTheOthelloNotation)
{
    // Player 1 on e4 and d5, the tournament start; its four moves.
    EXPECT_EQ(nameOf(cell(4, 4)), "e4, hráč 1");
    EXPECT_EQ(nameOf(cell(3, 3)), "d5, hráč 1");
    EXPECT_EQ(nameOf(cell(3, 4)), "d4, hráč 2");
    EXPECT_EQ(nameOf(cell(4, 3)), "e5, hráč 2");
    // Player 1's stone on d5 and player 2's on d4 stand in one column, so d3 below them closes the
    // line and is a possible move.
    EXPECT_EQ(nameOf(cell(3, 5)), "d3, možný tah");
    EXPECT_EQ(nameOf(cell(0, 7)), "a1, prázdné");
    EXPECT_EQ(nameOf(cell(7, 0)), "h8, prázdné");
    expectCellsFollowTheGame();
}

TEST_F(AccessibilityTest, CellsAreTheTablesChildrenInItsPlaces)
{
    const int c = game().CellSize;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            QAccessibleInterface* iface = cell(x, y);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Cell);
            EXPECT_EQ(iface->parent(), board());
            // Children are numbered row by row, so the cell in column 3 of row 5 is child 43. The
            // pointers are compared directly, which means that the table, the child list and the
            // lookup by point must all hand out the same interface object for a cell.
            EXPECT_EQ(board()->child(y * 8 + x), iface);
            EXPECT_EQ(board()->indexOfChild(iface), y * 8 + x);
            QAccessibleTableCellInterface* tableCell = iface->tableCellInterface();
            ASSERT_NE(tableCell, nullptr);
            EXPECT_EQ(tableCell->rowIndex(), y);
            EXPECT_EQ(tableCell->columnIndex(), x);
            EXPECT_EQ(tableCell->table(), board());
            // Accessibility rectangles are in screen coordinates, so the cell's place in the image
            // is mapped to the screen before it is compared.
            const QRect rect(image()->mapToGlobal(QPoint(x * c, y * c)), QSize(c, c));
            EXPECT_EQ(iface->rect(), rect);
            EXPECT_EQ(board()->childAt(rect.center().x(), rect.center().y()), iface);
        }
    }
    const QPoint outside = image()->mapToGlobal(QPoint(200, 100));
    EXPECT_EQ(board()->childAt(outside.x(), outside.y()), nullptr) << "the last column of pixels";
}

// A move, a pass and a new game: the cells read what the board now shows,
// and the hints' switches change the picture but not what is read.
TEST_F(AccessibilityTest, CellsFollowEveryChangeOfTheBoard)
{
    ui().clvscl->trigger();
    ui().Novhra1->trigger();
    QTest::mouseClick(image(), Qt::LeftButton, {}, cellCentre(4, 2));
    ASSERT_EQ(game().CurrentPlayer, 2);
    // The stone on e6 and player 1's stone on e4 enclose e5, so a single move changes two names:
    // that of the new stone and that of the turned one.
    EXPECT_EQ(nameOf(cell(4, 2)), "e6, hráč 1");
    EXPECT_EQ(nameOf(cell(4, 3)), "e5, hráč 1") << "the turned stone";
    expectCellsFollowTheGame();

    const QImage plain = image()->picture();
    ui().PossibleCur->trigger();
    EXPECT_NE(image()->picture(), plain);
    expectCellsFollowTheGame();

    // The right click passes the turn: no stone is placed at (0, 0), but the possible moves read
    // afterwards are those of player 1 again.
    QTest::mouseClick(image(), Qt::RightButton, {}, cellCentre(0, 0));
    ASSERT_EQ(game().CurrentPlayer, 1);
    expectCellsFollowTheGame();

    ui().Novhra1->trigger();
    EXPECT_EQ(nameOf(cell(4, 2)), "e6, možný tah");
    expectCellsFollowTheGame();
}

TEST_F(AccessibilityTest, NoPossibleMoveOnceTheGameIsOver)
{
    ui().clvscl->trigger();
    ui().Novhra1->trigger();
    // Playing (2, 0) turns the only stone that player 1 can reach. Player 2's three stones in the
    // far corner touch nothing of player 1's, so neither side can move and the game ends with
    // empty cells left.
    setPosition(game(), {"12......", "........", "........", "........", "........", "........",
                         "......22", ".......2"});
    game().Draw();
    ASSERT_EQ(nameOf(cell(2, 0)), "c8, možný tah");
    QTest::mouseClick(image(), Qt::LeftButton, {}, cellCentre(2, 0));
    ASSERT_NE(game().Result, 0);
    boxes.clear();
    expectCellsFollowTheGame();
    EXPECT_EQ(nameOf(cell(2, 0)), "c8, hráč 1");
    // The text is searched for directly in all the children, so this check does not lean on
    // expectedState.
    for (int i = 0; i < board()->childCount(); ++i)
        EXPECT_EQ(nameOf(board()->child(i)).find("možný tah"), std::string::npos) << i;
}

TEST_F(AccessibilityTest, BoardOfAnotherSizeHasOtherCells)
{
    // The pointer is kept across both changes of size and used after each, so interfaces of cells
    // that have left the board must stay alive and answer isValid with false.
    QAccessibleInterface* old = cell(7, 7);
    image()->setCurrentCell(QPoint(7, 7));
    ui().N12x12->trigger();
    ui().Novhra1->trigger();
    // The larger board has a place (7, 7) too, but it gets another interface: a cell belongs to
    // its board size as well as to its coordinates. The current cell is dropped with the old
    // board.
    EXPECT_FALSE(old->isValid()) << "a cell of the 8 x 8 board";
    EXPECT_EQ(image()->currentCell(), std::nullopt);
    EXPECT_EQ(board()->childCount(), 144);
    EXPECT_EQ(nameOf(cell(0, 0)), "a12, prázdné");
    EXPECT_EQ(nameOf(cell(11, 11)), "l1, prázdné");
    EXPECT_EQ(table()->rowDescription(0), QStringLiteral("12"));
    expectCellsFollowTheGame();

    ui().N8x8->trigger();
    ui().Novhra1->trigger();
    EXPECT_TRUE(old->isValid()) << "the same cell again";
    // Going back to 8 x 8 makes the old interface valid again and the table returns that very
    // object, so a reader that kept the pointer can go on using it.
    EXPECT_EQ(cell(7, 7), old);
    expectCellsFollowTheGame();
}

// The current cell, which the keyboard's cursor drives, holds the focus that
// screen readers follow; set by itself it shows nothing on the board.
TEST_F(AccessibilityTest, ArrowKeysMoveTheFocusFromCellToCell)
{
    // The keys are sent to the window, not to the image, and the focus is then read from the
    // board's interface.
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(board()->focusChild(), cell(3, 3));
    EXPECT_EQ(nameOf(board()->focusChild()), "d5, hráč 1");
    QTest::keyClick(form.get(), Qt::Key_Down);
    EXPECT_EQ(board()->focusChild(), cell(3, 4));
    EXPECT_EQ(nameOf(board()->focusChild()), "d4, hráč 2");
    // From (3, 4) two steps up lead to (3, 2) and one to the right to (4, 2), which is e6 because
    // 8 - 2 = 6.
    QTest::keyClick(form.get(), Qt::Key_Up);
    QTest::keyClick(form.get(), Qt::Key_Up);
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(nameOf(board()->focusChild()), "e6, možný tah");
}

TEST_F(AccessibilityTest, CurrentCellHoldsTheFocusAndChangesNoPixel)
{
    const QImage before = image()->picture();
    // Until a current cell is set, no child of the board has the focus.
    EXPECT_EQ(board()->focusChild(), nullptr);
    image()->setCurrentCell(QPoint(3, 5));
    EXPECT_EQ(image()->currentCell(), QPoint(3, 5));
    EXPECT_EQ(board()->focusChild(), cell(3, 5));
    // Exactly one child may report the focus: the cell at column 3, row 5, which is child 5 * 8 +
    // 3 = 43.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(board()->child(i)->state().focused, i == 5 * 8 + 3) << i;
    // A cell can be focusable without having the focus; (0, 0) shows the two states apart.
    EXPECT_TRUE(cell(0, 0)->state().focusable);
    EXPECT_EQ(image()->picture(), before);

    image()->setCurrentCell(std::nullopt);
    EXPECT_EQ(board()->focusChild(), nullptr);
    EXPECT_FALSE(cell(3, 5)->state().focused);
}

TEST_F(AccessibilityTest, CurrentCellOutsideTheBoardIsRefused)
{
    image()->setCurrentCell(QPoint(1, 1));
    // The four points lie just past each edge or on a negative coordinate. The setter throws and
    // leaves the current cell as it was, so a caller that catches the exception still has a valid
    // cell.
    for (const QPoint outside : {QPoint(8, 0), QPoint(0, 8), QPoint(-1, 3), QPoint(3, -1)})
        EXPECT_THROW(image()->setCurrentCell(outside), std::out_of_range) << outside.x();
    EXPECT_EQ(image()->currentCell(), QPoint(1, 1)) << "kept";
}

TEST_F(AccessibilityTest, StoneCountsAreReadWithTheirLabel)
{
    QAccessibleInterface* count1 = of(ui().StaticText1);
    QAccessibleInterface* count2 = of(ui().StaticText2);
    EXPECT_EQ(count1->role(), QAccessible::StaticText);
    EXPECT_EQ(nameOf(count1), "Počet kamenů: 2");
    EXPECT_EQ(count1->text(QAccessible::Description), QStringLiteral("Hráč 1"));
    EXPECT_EQ(count2->text(QAccessible::Description), QStringLiteral("Hráč 2"));
    // Each relation is a pair of an interface and its kind. The count must have exactly one label,
    // and its object is compared with the label widget found by name in the form.
    const auto labels = count1->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(),
              form->findChild<QLabel*>(QStringLiteral("StaticText7")));

    QTest::mouseClick(image(), Qt::LeftButton, {}, cellCentre(4, 2));
    // The same two interfaces are asked again after the move, so their names must follow the text.
    // Player 1 goes from 2 to 4 with one stone placed and one turned, and player 2 from 2 to 1.
    EXPECT_EQ(nameOf(count1), "Počet kamenů: 4");
    EXPECT_EQ(nameOf(count2), "Počet kamenů: 1");
    EXPECT_EQ(nameOf(of(ui().StaticText3)), "Na řadě je hráč 2");
}

TEST_F(AccessibilityTest, GaugeIsAProgressBarWithItsPercentage)
{
    QAccessibleInterface* gauge = of(ui().Gauge1);
    EXPECT_EQ(gauge->role(), QAccessible::ProgressBar);
    EXPECT_EQ(nameOf(gauge), "Logika počítače");
    QAccessibleValueInterface* value = gauge->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(value->currentValue().toInt(), 0);
    ui().Gauge1->SetMaxValue(8);
    ui().Gauge1->SetProgress(3);
    // The interface reports a percentage and not the raw progress: 3 of 8 is 37.5, which is cut to
    // 37 and not rounded to 38.
    EXPECT_EQ(value->currentValue().toInt(), 37) << "the percentage shown, truncated";
    EXPECT_EQ(gauge->text(QAccessible::Value), QStringLiteral("37%"));
}

TEST_F(AccessibilityTest, EmblemsAreNamedPictures)
{
    // The emblems carry no text of their own, so the player's name has to come from the accessible
    // name.
    for (const auto& [emblem, name] :
         {std::pair{ui().Image2, "Hráč 1"}, std::pair{ui().Image3, "Hráč 2"}}) {
        QAccessibleInterface* iface = of(emblem);
        EXPECT_EQ(iface->role(), QAccessible::Graphic);
        EXPECT_EQ(nameOf(iface), name);
    }
}

// The same in English: the states and the labels are translated, the cells'
// names are the notation's in every language.
class EnglishAccessibilityTest : public InLanguage<Language::English>, public AccessibilityTest {};

// InLanguage is the first base class, so it is constructed before the window fixture and destroyed
// after it. Swapping the bases would build the fixture first.
TEST_F(EnglishAccessibilityTest, ReadsTheEnglishTexts)
{
    EXPECT_EQ(nameOf(board()), "Board");
    EXPECT_EQ(nameOf(cell(4, 4)), "e4, player 1");
    EXPECT_EQ(nameOf(cell(3, 4)), "d4, player 2");
    EXPECT_EQ(nameOf(cell(3, 5)), "d3, possible move");
    EXPECT_EQ(nameOf(cell(0, 0)), "a8, empty");
    EXPECT_EQ(nameOf(of(ui().StaticText1)), "Stone count: 2");
    EXPECT_EQ(nameOf(of(ui().Image2)), "Player 1");
    EXPECT_EQ(nameOf(of(ui().Gauge1)), "Computer logic");
}
} // namespace
