// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "dialogs/helpwindow.h"
#include "engine/random.h"
#include "formparts.h"
#include "mainwindow/canvas.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "mainwindowfixture.h"

namespace {
// Keys as a keyboard sends them: Enter and Space type a character, the arrows
// none; a key held down repeats.
void press(QWidget* to, Qt::Key key, bool autoRepeat = false,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The text decides whether an event counts as a typed character: Key_Left leaves it empty,
    // Key_Enter gives "\r" and Key_Space gives " ". A letter key passed here would also get no
    // text, so this helper cannot stand in for typing one.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    if (key == Qt::Key_Space) text = QStringLiteral(" ");
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    // sendEvent runs the handlers before it returns and does not take ownership, so the event may
    // live on the stack and a test can check the board on the very next line. Only a press is
    // sent, with no matching release.
    QApplication::sendEvent(to, &event);
}

// Keyboard tests steer the cursor with walk() and press(), then read it back through cursor().
// Keys go straight to the form here, wherever the focus lies; a test about focus has to call the
// free press() with a widget of its own choice.
class KeyboardTest : public ShownMainWindow {
protected:
    void TearDown() override
    {
        // The base class finishes with the window first. The generator is reached through a global
        // accessor and outlives the fixture, so what was forced on it must not carry over into the
        // next test.
        ShownMainWindow::TearDown();
        Rng::Global().Force({}, {});
    }
    // The leading :: is needed because this member hides the free function of the same name;
    // without it the call with three arguments would look only at the member and not compile.
    void press(Qt::Key key, bool autoRepeat = false) { ::press(form.get(), key, autoRepeat); }
    // A character other than l, r or u counts as a step down, so a typing slip in a test moves the
    // cursor instead of failing. With no cursor on the board, the first step only makes it appear
    // and its direction is not applied.
    void walk(const std::string& steps)
    {
        for (const char c : steps)
            press(c == 'l'   ? Qt::Key_Left
                  : c == 'r' ? Qt::Key_Right
                  : c == 'u' ? Qt::Key_Up
                             : Qt::Key_Down);
    }
    // The game's cell becomes a QPoint so that one expected value can be compared both with this
    // and with the image's currentCell(). No cursor gives nullopt, so a caller must check before
    // it dereferences.
    std::optional<QPoint> cursor() const
    {
        const auto cell = form->cursorCell();
        if (!cell) return std::nullopt;
        return QPoint(cell->x, cell->y);
    }
    unsigned stones() { return game().StoneCount[1] + game().StoneCount[2]; }
    // The type is chosen first because a choice in the menu takes effect only when the next game
    // starts. In the reverse order the new game would still have the old type.
    void newGame(QAction* type)
    {
        type->trigger();
        ui().Novhra1->trigger();
    }
};

// From the first step's cell (3, 3), up and right: (4, 2), where player 1 may
// play at the start.
const char* const ToLegalCell = "rur";
// Column 4, row 2, counted from 0. It must stay in step with ToLegalCell, and some tests read
// Board(4, 2) with the numbers written out, so a change here has to reach those too.
const QPoint LegalCell(4, 2);

TEST_F(KeyboardTest, NoCursorIsShownUntilAnArrowKey)
{
    const QImage before = image()->picture();
    // Player 1, a person, is to move, so there is no computer move for these keys to trigger, and
    // without a cursor there is no cell to play either. All three must leave the picture identical
    // pixel for pixel.
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    key('x');
    EXPECT_EQ(cursor(), std::nullopt);
    EXPECT_EQ(image()->currentCell(), std::nullopt);
    EXPECT_EQ(image()->picture(), before) << "the board as it always was";
    EXPECT_EQ(stones(), 4u) << "Enter without a cursor sets nothing";

    // Were the Right applied as a step too, the cursor would be at (4, 3).
    press(Qt::Key_Right);
    EXPECT_EQ(cursor(), QPoint(3, 3)) << "the first arrow shows it in the middle";
    EXPECT_EQ(image()->currentCell(), QPoint(3, 3)) << "and gives screen readers the cell";
    EXPECT_NE(image()->picture(), before);
}

TEST_F(KeyboardTest, ArrowsMoveTheCursorAndTheScreenReadersFocus)
{
    walk("r");
    // The single step before this put the cursor on (3, 3); two steps right lead to (5, 3) and one
    // down to (5, 4).
    walk("rrd");
    EXPECT_EQ(cursor(), QPoint(5, 4));
    EXPECT_EQ(image()->currentCell(), QPoint(5, 4));
    // These are more steps than the five columns and four rows that are left. The surplus must be
    // dropped at the edge; a cursor that wrapped round would end somewhere else.
    walk("llllllllluuuuuuuuu");
    EXPECT_EQ(cursor(), QPoint(0, 0)) << "stops at the edge";
    EXPECT_EQ(image()->currentCell(), QPoint(0, 0));
}

TEST_F(KeyboardTest, AHeldArrowMovesCellByCell)
{
    walk("r");
    // Repeats move the cursor just as fresh presses do, unlike the repeats of a placing key. Three
    // of them lead from column 3 to column 6; of the nine downwards four reach row 7 and five are
    // dropped.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Right, true);
    EXPECT_EQ(cursor(), QPoint(6, 3));
    for (int i = 0; i < 9; ++i)
        press(Qt::Key_Down, true);
    EXPECT_EQ(cursor(), QPoint(6, 7));
}

// The parameter is the key that places a stone. KeyboardTest already brings in testing::Test, so
// only WithParamInterface is added; TestWithParam would bring in a second Test base.
class PlacingKeyTest : public KeyboardTest, public testing::WithParamInterface<Qt::Key> {};

// As a click on the cell would: the same board, counts and turn line.
TEST_P(PlacingKeyTest, SetsAStoneAtTheCursorLikeAClick)
{
    // A second window with a game of its own serves as the reference: it gets the click, the
    // fixture's window gets the key, and the two are compared. Both must therefore start from the
    // same default settings.
    TForm1 clicked;
    clicked.show();
    const MainWindowParts other(clicked);
    const int c = game().CellSize;
    // The click goes to the middle of the cell. With cells of 25 pixels, (4, 2) gives 4 * 25 + 12
    // = 112 and 2 * 25 + 12 = 62.
    QTest::mouseClick(other.Image1, Qt::LeftButton, {},
                      QPoint(LegalCell.x() * c + c / 2, LegalCell.y() * c + c / 2));

    walk(ToLegalCell);
    ASSERT_EQ(cursor(), LegalCell);
    press(GetParam());
    EXPECT_EQ(ownerOf(game().Board(4, 2)), 1u);
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_FALSE(game().Busy);
    // Four stones at the start and one placed make five; a captured stone changes its owner and
    // leaves the total as it is.
    EXPECT_EQ(stones(), 5u);
    EXPECT_EQ(ui().StaticText3->text(), other.StaticText3->text());
    EXPECT_EQ(ui().StaticText1->text(), other.StaticText1->text());
    EXPECT_EQ(ui().StaticText2->text(), other.StaticText2->text());
    // A cell's value carries the marks for legal moves as well as the owner, so this comparison
    // also covers the hints worked out for the next player.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(game().Board(x, y), clicked.game().Board(x, y)) << x << ", " << y;
    EXPECT_TRUE(game().IsConsistent());
}

TEST_P(PlacingKeyTest, DoesNothingWhereThePlayerMayNotMove)
{
    // One step shows the cursor on (3, 3), which already holds a stone of player 1, so it is not a
    // legal cell.
    walk("r");
    const std::vector<Cell> before = [&] {
        std::vector<Cell> cells;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                cells.push_back(game().Board(x, y));
        return cells;
    }();
    press(GetParam());
    std::vector<Cell> after;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            after.push_back(game().Board(x, y));
    EXPECT_EQ(after, before);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_FALSE(game().Busy);
    EXPECT_TRUE(boxes.empty());
}

// Held down, the key sets the person's stone once: its repeats neither set
// another nor make the computer's move that a key press would.
TEST_P(PlacingKeyTest, HeldDownSetsOneStone)
{
    walk(ToLegalCell);
    press(GetParam());
    ASSERT_EQ(stones(), 5u);
    // If a repeat counted as a press, the first one would make the computer's move: six stones and
    // player 1 to move again.
    for (int i = 0; i < 5; ++i)
        press(GetParam(), true);
    EXPECT_EQ(stones(), 5u);
    EXPECT_EQ(game().CurrentPlayer, 2) << "the computer is still to move";
    key();
    EXPECT_EQ(game().CurrentPlayer, 1) << "a press of a key moves it";
}

INSTANTIATE_TEST_SUITE_P(Keys, PlacingKeyTest,
                         testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const testing::TestParamInfo<Qt::Key>& row) {
                             // These names become part of the test names, which must be unique
                             // within the suite. Any key but Space and Enter is called "Return",
                             // so a further key in the list needs a branch of its own.
                             return row.param == Qt::Key_Space   ? std::string("Space")
                                    : row.param == Qt::Key_Enter ? std::string("Enter")
                                                                 : std::string("Return");
                         });

TEST_F(KeyboardTest, PersonsOnBothSidesPlayByKeys)
{
    newGame(ui().clvscl);
    walk(ToLegalCell);
    press(Qt::Key_Space);
    ASSERT_EQ(game().CurrentPlayer, 2);
    // Player 2 may take (3, 2) now, left of the cursor.
    ASSERT_TRUE(game().Board(3, 2) & markOf(2));
    // The cursor stays where player 1 placed the stone, on (4, 2), so one step left reaches (3,
    // 2).
    walk("l");
    press(Qt::Key_Return);
    EXPECT_EQ(ownerOf(game().Board(3, 2)), 2u);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_EQ(stones(), 6u);
}

// A whole game against the computer by keys alone is the game that clicks
// play: the person takes the same cells, and the computer, from the same
// seed, answers Enter as it answers a click, to the same end box.
TEST_F(KeyboardTest, AWholeGameByKeysAloneIsTheGameThatClicksPlay)
{
    // Plays one complete game and returns its moves as text, such as "1:4,2 ", so that two games
    // can be compared with one check. The same lambda serves both ways of playing; only the input
    // differs.
    const auto play = [this](bool byKeys) {
        // Seeding comes before the new game so that both runs draw the same random numbers from
        // the first move on.
        Rng::Global().Seed(2026);
        ui().Novhra1->trigger();
        boxes.clear();
        // The limit stops the loop if input no longer moves the game. After the four opening
        // stones only 60 cells are free, so a real game ends long before 200 turns.
        for (int turns = 0; game().Result == 0 && turns < 200; ++turns) {
            // In the computer's turn the input carries no cell: Enter works wherever the cursor
            // is, and the click goes to (0, 0) whatever lies there.
            if (game().CurrentPlayer != game().HumanPlayer) {
                if (byKeys)
                    press(Qt::Key_Return);
                else
                    clickCell(0, 0);
                continue;
            }
            // The last cell in reading order, so that the cursor crosses the board.
            const auto [x, y] = marked(game(), game().CurrentPlayer).back();
            if (!byKeys) {
                clickCell(x, y);
                continue;
            }
            if (!cursor()) press(Qt::Key_Right);
            // The cursor is read anew after each step, first along the row and then along the
            // column. The loop ends only if every arrow press really moves it one cell.
            while (cursor()->x() != x)
                press(cursor()->x() < x ? Qt::Key_Right : Qt::Key_Left);
            while (cursor()->y() != y)
                press(cursor()->y() < y ? Qt::Key_Down : Qt::Key_Up);
            press(Qt::Key_Return);
            EXPECT_EQ(ownerOf(game().Board(x, y)), game().HumanPlayer);
        }
        std::string moves;
        for (const GameMove& m : game().moves())
            moves += std::to_string(int(m.player)) + ":" + std::to_string(m.move.x()) + "," +
                     std::to_string(m.move.y()) + " ";
        return moves;
    };
    const std::string byKeys = play(true);
    ASSERT_NE(game().Result, 0u) << "the game ended";
    ASSERT_EQ(boxes.size(), 1u);
    const QString endBox = boxes[0].text;
    EXPECT_GE(game().moves().size(), 10u);
    EXPECT_EQ(play(false), byKeys);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, endBox);
    Rng::Global().Reseed();
}

TEST_F(KeyboardTest, TheComputersTurnStillMovesOnEveryCharacterKey)
{
    walk(ToLegalCell);
    press(Qt::Key_Return);
    ASSERT_EQ(game().CurrentPlayer, 2);
    // The cursor still stands on (4, 2), now occupied. The key plays no cell: it makes the
    // computer's move, which brings the stones from five to six.
    press(Qt::Key_Space);
    EXPECT_EQ(game().CurrentPlayer, 1) << "Space in the computer's turn is a key as any";
    EXPECT_EQ(stones(), 6u);
}

TEST_F(KeyboardTest, AfterTheEndEnterShowsTheResultAgainAsAClickDoes)
{
    newGame(ui().clvscl);
    // Player 1 can play (2, 0) and take (1, 0). That leaves three stones each and no move for
    // either side, which the game reports as Result 3, a draw.
    setPosition(game(), {"12......", "........", "........", "........", "........", "........",
                         "......22", ".......2"});
    game().Draw();
    walk("r");
    // From (3, 3) one step left and three up lead to (2, 0).
    walk("luuu");
    ASSERT_EQ(cursor(), QPoint(2, 0));
    press(Qt::Key_Return);
    ASSERT_EQ(game().Result, 3u);
    ASSERT_EQ(boxes.size(), 1u);
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(KeyboardTest, ANewBoardSizeHidesTheCursorUntilTheNextArrow)
{
    walk("rr");
    ui().N10x10->trigger();
    ui().Novhra1->trigger();
    EXPECT_EQ(cursor(), std::nullopt);
    EXPECT_EQ(image()->currentCell(), std::nullopt);
    // The direction is not applied here either: the middle of a 10 x 10 board is (4, 4), as (3, 3)
    // is on 8 x 8.
    walk("d");
    EXPECT_EQ(cursor(), QPoint(4, 4));
    EXPECT_EQ(image()->currentCell(), QPoint(4, 4));
}

TEST_F(KeyboardTest, ANewGameOfTheSameSizeKeepsTheCursor)
{
    walk("rr");
    ui().Novhra1->trigger();
    EXPECT_EQ(cursor(), QPoint(4, 3));
    EXPECT_EQ(image()->currentCell(), QPoint(4, 3));
}

// WCAG's relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    // Scales a channel from 0..255 to 0..1 and undoes the sRGB curve, linear near black and a
    // power above it. Black comes out as 0 and white as 1; the three weights add up to 1.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    // Taking the larger value as the dividend makes the order of the arguments irrelevant. The
    // 0.05 keeps the divisor above zero: black against white gives 1.05 / 0.05 = 21, equal colours
    // give 1.
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The look is the object name of the menu item, not its caption, because the test finds the action
// by that name.
struct LookCase {
    const char* look;
    bool hints;
};

// GoogleTest finds this function by the argument's namespace, so it must stay in the same one as
// LookCase. It turns a failing row into words such as "Predloha2 with hints".
void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.look << (c.hints ? " with hints" : "");
}

class CursorFrameTest : public KeyboardTest, public testing::WithParamInterface<LookCase> {};

// On every side of the frame, one of its two rings stands out from what lies
// beside it by at least 3:1 (WCAG's contrast for parts of a picture), over an
// empty cell, a hint and the stones of both players.
TEST_P(CursorFrameTest, StandsOutInEveryLook)
{
    form->findChild<QAction*>(QString::fromUtf8(GetParam().look))->trigger();
    // Both switches start unchecked, so triggering each once turns it on.
    if (GetParam().hints) {
        ui().PossibleCur->trigger();
        ui().PossibleOpp->trigger();
    }
    // (3, 3) player 1's stone, (4, 3) player 2's, (4, 2) a hint, (2, 2) empty.
    walk("r");
    const int c = game().CellSize;
    for (const QPoint cell : {QPoint(3, 3), QPoint(4, 3), QPoint(4, 2), QPoint(2, 2)}) {
        // The loop dereferences the cursor, which the step before it has made visible. The columns
        // are settled before the rows: from (4, 2) to (2, 2) the path is two steps left.
        while (cursor() != cell) {
            const QPoint now = *cursor();
            walk(now.x() < cell.x()   ? "r"
                 : now.x() > cell.x() ? "l"
                 : now.y() < cell.y() ? "d"
                                      : "u");
        }
        const QImage shown = image()->picture();
        const int l = cell.x() * c;
        const int t = cell.y() * c;
        // Tags failures with the cell as two digits: (4, 2) gives 42.
        SCOPED_TRACE(cell.x() * 10 + cell.y());
        // Left, right, top and bottom: one black pixel on the cell's edge,
        // two yellow inside it.
        for (int d = 0; d < 3; ++d) {
            const TColor ring = d == 0 ? CursorOuter : CursorInner;
            EXPECT_EQ(Canvas::fromRgb(shown.pixel(l + d, t + c / 2)), ring) << d;
            // The right edge is at l + c because neighbouring cells share their grid line. For
            // column 4 with 25-pixel cells the left edge is at 100 and the right one at 125, and d
            // counts inwards from both.
            EXPECT_EQ(Canvas::fromRgb(shown.pixel(l + c - d, t + c / 2)), ring) << d;
            EXPECT_EQ(Canvas::fromRgb(shown.pixel(l + c / 2, t + d)), ring) << d;
            EXPECT_EQ(Canvas::fromRgb(shown.pixel(l + c / 2, t + c - d)), ring) << d;
        }
        // On each side: outside, the black ring, the yellow ring, inside.
        const QPoint mid(l + c / 2, t + c / 2);
        // The four points of a side run from outside to inside, and the loop below relies on that
        // order. The chosen cells all lie away from the rim, so the pixel just outside exists.
        const std::vector<std::vector<QPoint>> sides = {
            {{l - 1, mid.y()}, {l, mid.y()}, {l + 2, mid.y()}, {l + 3, mid.y()}},
            {{l + c + 1, mid.y()}, {l + c, mid.y()}, {l + c - 2, mid.y()}, {l + c - 3, mid.y()}},
            {{mid.x(), t - 1}, {mid.x(), t}, {mid.x(), t + 2}, {mid.x(), t + 3}},
            {{mid.x(), t + c + 1}, {mid.x(), t + c}, {mid.x(), t + c - 2}, {mid.x(), t + c - 3}}};
        for (const auto& side : sides) {
            const double outer = contrast(shown.pixel(side[0]), shown.pixel(side[1]));
            const double inner = contrast(shown.pixel(side[2]), shown.pixel(side[3]));
            // One good ring per side is enough: yellow hardly shows on a pale ground, where black
            // does, and the reverse holds on a dark one.
            EXPECT_GE(std::max(outer, inner), 3.0) << side[1].x() << ", " << side[1].y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CursorFrameTest,
                         testing::Values(LookCase{"Predloha1", false}, LookCase{"Predloha1", true},
                                         LookCase{"Predloha2", false}, LookCase{"Predloha2", true},
                                         LookCase{"Predloha3", false}, LookCase{"Predloha3", true}),
                         [](const testing::TestParamInfo<LookCase>& row) {
                             return std::string(row.param.look) + (row.param.hints ? "Hints" : "");
                         });

// The keys of the window

TEST_F(KeyboardTest, CtrlNStartsANewGameOnlyWhileHraIsAvailable)
{
    // The move leaves five stones and the computer to move. A count of five after the locked
    // Ctrl+N therefore rules out both a new game, which has four, and a computer's move, which
    // would make six.
    clickCell(LegalCell.x(), LegalCell.y());
    form->setTestMenusEnabled(false);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(stones(), 5u) << "Hra is locked";
    form->setTestMenusEnabled(true);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(stones(), 4u);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
}

TEST_F(KeyboardTest, CtrlNInTheComputersTurnIsANewGameNotItsMove)
{
    clickCell(LegalCell.x(), LegalCell.y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(stones(), 4u);
    // The empty move list shows that the computer did not move in the new game either.
    EXPECT_TRUE(game().moves().empty());
}

TEST_F(KeyboardTest, F1ShowsTheHelpPage)
{
    TForm5 help;
    form->setHelpWindow(&help);
    bool shown = false;
    QString page;
    // The timer must be set before the key: showing the help blocks until the window closes, so
    // this lambda runs inside the modal loop, notes what is shown and then closes the window to
    // let keyClick return.
    QTimer::singleShot(0, &help, [&] {
        shown = help.isVisible();
        page = partsOf(help).WebBrowser1->source().fileName();
        help.reject();
    });
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(page, QStringLiteral("help.htm"));
}

TEST_F(KeyboardTest, F10OpensTheFirstMenuThatIsAvailable)
{
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), ui().Hra1);
    EXPECT_EQ(ui().Hra1->activeAction(), ui().Novhra1) << "its first item active, as by the arrows";
    QTest::keyClick(ui().Hra1, Qt::Key_Down);
    EXPECT_EQ(ui().Hra1->activeAction(), ui().Poradittah1) << "past the items that are unavailable";
    QTest::keyClick(ui().Hra1, Qt::Key_Escape);
    // The first Escape closes only the menu and the bar keeps the keyboard. This second one makes
    // the bar let go, so that the next F10 starts from the same state as the first.
    QTest::keyClick(form->menuBar(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    form->setTestMenusEnabled(false);
    QTest::keyClick(form.get(), Qt::Key_F10);
    // With Hra unavailable the next menu in the bar has to open, again with its first item active.
    auto* second = form->findChild<QMenu*>(QStringLiteral("Zznam1"));
    EXPECT_EQ(QApplication::activePopupWidget(), second);
    EXPECT_EQ(second->activeAction(), second->actions().front());
    QTest::keyClick(second, Qt::Key_Escape);
}

// The window's keys leave the menus as they are: no item shows them.
TEST_F(KeyboardTest, NoMenuItemCarriesTheWindowsKeys)
{
    const QList<QKeySequence> windowKeys = {QKeySequence(Qt::CTRL | Qt::Key_N),
                                            QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F10)};
    // findChildren searches the whole tree below the form, so submenus are covered as well as the
    // menus of the bar.
    for (const QMenu* menu : form->findChildren<QMenu*>())
        for (const QAction* item : menu->actions())
            for (const QKeySequence& key : windowKeys)
                EXPECT_FALSE(item->shortcuts().contains(key))
                    << item->objectName().toStdString() << " shows "
                    << key.toString().toStdString();
}

// A menu closed with Esc leaves the bar holding the keyboard; the board's
// keys still go to the board.
TEST_F(KeyboardTest, BoardKeysReachTheBoardAfterAMenuClosedWithEscape)
{
    QMenuBar* bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(ui().Hra1->menuAction()).center());
    ASSERT_EQ(QApplication::activePopupWidget(), ui().Hra1);
    QTest::keyClick(ui().Hra1, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), bar) << "the bar holds the keyboard";
    // The focus is asked for before every step, since a key may move it from the bar back to the
    // board. With no focus widget the form takes the key. Only r and u are told apart, which is
    // enough for ToLegalCell.
    for (const char step : std::string(ToLegalCell))
        ::press(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                step == 'r' ? Qt::Key_Right : Qt::Key_Up);
    EXPECT_EQ(cursor(), LegalCell);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    ::press(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(ownerOf(game().Board(4, 2)), 1u) << "the stone is set";
}
} // namespace
