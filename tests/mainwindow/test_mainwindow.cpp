// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "boardfixture.h"
#include "common/formfont.h"
#include "common/gauge.h"
#include "common/messages.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpview.h"
#include "dialogs/helpwindow.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "formparts.h"
#include "inlanguage.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "paintcounter.h"

namespace {
// The common start of the text in the box at the end of a game. The tests append the result line,
// such as "Remíza", and compare the whole text, so the trailing \r is part of what is checked.
const QString EndText = QStringLiteral("Konec hry. Výsledný stav na konci :\r");

// Drives a shown window through its menus, mouse and keys, then compares the state of the game,
// the status panel, the picture and the boxes collected. snapshot() together with PaintCounter
// separates a mere redraw from a change in the game.
class MainWindowTest : public ShownMainWindow {
protected:
    void TearDown() override
    {
        ShownMainWindow::TearDown();
        Rng::Global().Force({}, {});
    }
    QImage picture() { return image()->picture(); }

    // A new game of the given type from the menu, player 1 to move.
    void newGame(QAction* type)
    {
        type->trigger();
        ui().Novhra1->trigger();
    }

    // Any legal cell of the player to move.
    QPoint legalCell()
    {
        // The search goes row by row from the top, and on the opening 8 x 8 board it gives (4, 2).
        // The result depends on the player to move, so after a move it must be asked for again.
        for (int y = 0; y < game().BoardSize; ++y)
            for (int x = 0; x < game().BoardSize; ++x)
                if (game().Board(x, y) & markOf(game().CurrentPlayer)) return {x, y};
        // ADD_FAILURE marks the test as failed but lets it go on, with (0, 0) as the cell.
        ADD_FAILURE() << "no legal cell";
        return {};
    }

    // A position from rows of '1' (player 1), '2' (player 2) and '.', with
    // consistent marks and counters, player 1 to move, shown.
    void setPosition(const std::vector<std::string>& rows)
    {
        ::setPosition(game(), rows);
        // In a helper this assertion returns only from the helper: the test itself goes on, with
        // the position neither drawn nor shown in the panel.
        ASSERT_TRUE(game().IsConsistent());
        game().Draw();
        form->UpdateStatus();
    }

    // The state a test expects to stay unchanged: every cell, the player to move, the counters,
    // the busy flag, the result and the type. The picture, the turn line and the boxes are not in
    // it and need checks of their own.
    struct Snapshot {
        std::vector<Cell> cells;
        unsigned current, stones1, stones2, legal1, legal2, busy, result, type;
        bool operator==(const Snapshot& o) const
        {
            return cells == o.cells && current == o.current && stones1 == o.stones1 &&
                   stones2 == o.stones2 && legal1 == o.legal1 && legal2 == o.legal2 &&
                   busy == o.busy && result == o.result && type == o.type;
        }
    };
    Snapshot snapshot()
    {
        const TGame& g = game();
        // The values are matched to the fields by position, and those after the cells are all
        // unsigned, so a swapped pair would compile unnoticed. Keep this order in step with the
        // struct.
        Snapshot s{{},
                   g.CurrentPlayer,
                   g.StoneCount[1],
                   g.StoneCount[2],
                   g.LegalCount[1],
                   g.LegalCount[2],
                   g.Busy,
                   g.Result,
                   g.GameType};
        // The loops run to the capacity, not to the current board size, so a stray write into a
        // cell outside the board in play is noticed too.
        for (unsigned x = 0; x < TBoard::Capacity; ++x)
            for (unsigned y = 0; y < TBoard::Capacity; ++y)
                s.cells.push_back(g.Board(x, y));
        return s;
    }
};

// The window and its components

TEST_F(MainWindowTest, WindowHasItsCaptionAndFixedClientArea)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hra Tumbrik V1.0"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(364, 220));
    EXPECT_EQ(form->centralWidget()->y(), form->menuBar()->height());
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "not resizable";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(MainWindowTest, WindowIsCentredWhenShown)
{
    const QPoint centre = form->screen()->availableGeometry().center();
    // The small tolerance allows for the whole-pixel rounding of the two centres when a width or a
    // height is even.
    EXPECT_LE((form->frameGeometry().center() - centre).manhattanLength(), 2);
}

// One expected widget of the form, found by its object name. The place is relative to its parent,
// and the two texts are null for images, frames and the gauge.
struct Component {
    const char* name;
    QRect place;
    const char* text;    // nullptr: not a text component
    const char* english; // the text in English
};

// A main window in the language that a case's second part names: the language
// is installed before the window is made and removed after it is gone.
template <typename Case>
class MainWindowInLanguage : public MainWindowTest,
                             public testing::WithParamInterface<std::tuple<Case, Language>> {
protected:
    void SetUp() override
    {
        // The parameter is a pair, and its second part is the language. The this-> is needed
        // because the base class depends on the template argument, so a bare GetParam() would not
        // be found.
        language.emplace(std::get<1>(this->GetParam()));
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // Resetting here, after the base class has taken the window down, removes the language at
        // a fixed moment instead of leaving it to the fixture's destructor.
        language.reset();
    }
    std::optional<InstalledLanguage> language;
};

// The components in their places, their texts fitting their boxes in both
// languages.
class ComponentTest : public MainWindowInLanguage<Component> {};

TEST_P(ComponentTest, StandsInItsPlaceWithItsText)
{
    const auto& [c, shownIn] = GetParam();
    auto* widget = form->centralWidget()->findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.place);
    // Widgets without a text are done once their place is checked. For the others the cast to
    // QLabel must succeed before the text can be read.
    if (c.text) {
        auto* label = qobject_cast<QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(),
                  QString::fromUtf8(shownIn == Language::English ? c.english : c.text));
        // The measured width depends on the label's font and may exceed the box by one pixel: a
        // box 65 wide accepts up to 66.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), c.place.width() + 1)
            << "the text fits its box";
    }
}

// Combine pairs each of the 16 components with both languages, which gives 32 tests. The test name
// joins the object name and the name of the language.
INSTANTIATE_TEST_SUITE_P(
    Form, ComponentTest,
    testing::Combine(
        testing::Values(
            Component{"Image1", {8, 8, 201, 201}, nullptr, nullptr},
            Component{"Bevel1", {216, 9, 145, 47}, nullptr, nullptr},
            Component{"Image2", {224, 20, 16, 16}, nullptr, nullptr},
            Component{"StaticText5", {248, 16, 65, 17}, "Jméno hráče", "Player name"},
            Component{"StaticText7", {248, 32, 79, 17}, "Počet kamenů :", "Stone count:"},
            Component{"StaticText1", {320, 32, 33, 13}, "2", "2"},
            Component{"Bevel2", {216, 65, 145, 47}, nullptr, nullptr},
            Component{"Image3", {224, 76, 16, 16}, nullptr, nullptr},
            Component{"StaticText6", {248, 72, 65, 17}, "Jméno hráče", "Player name"},
            Component{"StaticText8", {248, 88, 79, 17}, "Počet kamenů :", "Stone count:"},
            Component{"StaticText2", {320, 88, 33, 13}, "2", "2"},
            Component{"Bevel4", {216, 120, 145, 33}, nullptr, nullptr},
            Component{"StaticText3", {224, 128, 129, 17}, "Na řadě je hráč 1", "Player 1 to move"},
            Component{"Bevel3", {216, 159, 145, 50}, nullptr, nullptr},
            Component{"Label6", {224, 167, 77, 13}, "Logika počítače", "Computer logic"},
            Component{"Gauge1", {224, 183, 129, 20}, nullptr, nullptr}),
        testing::Values(Language::Czech, Language::English)),
    [](const testing::TestParamInfo<ComponentTest::ParamType>& row) {
        return std::string(std::get<0>(row.param).name) + nameOf(std::get<1>(row.param));
    });

TEST_F(MainWindowTest, EmblemsAreTheFigureInBlueAndRed)
{
    const QImage blue = ui().Image2->pixmap().toImage();
    const QImage red = ui().Image3->pixmap().toImage();
    ASSERT_EQ(blue.size(), QSize(16, 16));
    ASSERT_EQ(red.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(blue.pixel(0, 0)), 0) << "transparent ground";
    EXPECT_EQ(blue.pixel(7, 2), qRgb(0, 0, 255));
    EXPECT_EQ(red.pixel(7, 2), qRgb(255, 0, 0));
    // Only the transparency is compared: the colours have to differ, while the outline must agree
    // at every pixel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(qAlpha(blue.pixel(x, y)), qAlpha(red.pixel(x, y))) << "the same figure";
}

TEST_F(MainWindowTest, StatusPanelAtStartUp)
{
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("2"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("2"));
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    EXPECT_TRUE(ui().StaticText1->alignment() & Qt::AlignRight);
    EXPECT_EQ(ui().Gauge1->PercentDone(), 0);
    EXPECT_EQ(ui().Gauge1->MaxValue(), 100);
    EXPECT_EQ(game().BoardSize, 8);
    // Type 1 is a person against the computer, and the person is player 1. Tests that do not
    // choose a type rely on this start: the first move is the person's and the second the
    // computer's.
    EXPECT_EQ(game().GameType, 1);
    EXPECT_EQ(game().HumanPlayer, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, BoardImageShowsTheOffScreenPicture)
{
    // Eight cells of 25 pixels take 200, and the closing grid line adds one more.
    EXPECT_EQ(form->BufImage.size(), QSize(201, 201));
    // QImage compares unequal when the pixel formats differ, so the buffer is brought to the
    // format of the shown picture first.
    EXPECT_EQ(picture(), form->BufImage.convertToFormat(picture().format()));
    // A pixel on the leftmost grid line, halfway down the first cell.
    EXPECT_EQ(picture().pixel(0, 13), qRgb(128, 128, 128));
    EXPECT_EQ(form->BoardImageWidth(), 201);
}

// The menu tree

enum class Kind { Command, Check, Radio, Submenu, Separator };

// One expected item, with its state right after start. For a submenu the name is that of the
// QMenu, not of the action that opens it; a separator has neither name nor caption.
struct Entry {
    const char* name;
    const char* caption;
    Kind kind;
    bool checked;
    bool enabled;
};

// One expected menu. A submenu turns up twice in the table: as an entry of its parent and as a
// Menu with entries of its own.
struct Menu {
    const char* name;
    const char* title;
    std::vector<Entry> entries;
};

// Short names for the two flags keep the rows of the table narrow: the first flag of a row means
// checked, the second enabled.
constexpr bool Y = true;
constexpr bool N = false;

const std::vector<Menu>& menuTree()
{
    // A static inside the function is built at the first call, so the table is ready whenever the
    // instantiation below asks for it, and the reference returned stays valid.
    static const std::vector<Menu> tree = {
        {"Hra1",
         "Hra",
         {{"Novhra1", "Nová hra", Kind::Command, N, Y},
          {"Zpttah1", "Zpět tah", Kind::Command, N, N},
          {"Znovu1", "Znovu", Kind::Command, N, N},
          {"Koprovatzpis1", "Kopírovat zápis", Kind::Command, N, Y},
          {"Vloitzpis1", "Vložit zápis", Kind::Command, N, Y},
          {"Velikost1", "Velikost", Kind::Submenu, N, Y},
          {"Typhry1", "Typ hry", Kind::Submenu, N, Y},
          {"FirstPlayer", "Začínající hráč", Kind::Submenu, N, Y},
          {"", "", Kind::Separator, N, Y},
          {"Konec1", "Konec", Kind::Command, N, Y}}},
        {"Velikost1",
         "Velikost",
         {{"N8x8", "8x8", Kind::Radio, Y, Y},
          {"N10x10", "10x10", Kind::Radio, N, Y},
          {"N12x12", "12x12", Kind::Radio, N, Y}}},
        {"Typhry1",
         "Typ hry",
         {{"clvscl", "Člověk | člověk", Kind::Radio, N, Y},
          {"clvspc", "Člověk | počítač", Kind::Radio, Y, Y},
          {"pcvspc", "Počítač | počítač", Kind::Radio, N, Y}}},
        {"FirstPlayer",
         "Začínající hráč",
         {{"ClStart", "Člověk", Kind::Radio, Y, Y},
          {"PcStart", "Počítač", Kind::Radio, N, Y},
          {"RandomStart", "Náhodně", Kind::Radio, N, Y}}},
        {"Zznam1",
         "Záznam",
         {{"Zaznam1", "Zaznamenávat hru", Kind::Check, N, Y},
          {"Nastzznam1", "Načíst záznam", Kind::Command, N, Y},
          {"Uloitzznam1", "Uložit záznam", Kind::Command, N, Y},
          {"Uloitpartii1", "Uložit partii…", Kind::Command, N, Y},
          {"Nastpartii1", "Načíst partii…", Kind::Command, N, Y},
          {"", "", Kind::Separator, N, Y},
          {"Testovat1", "Testovat úspěšnost...", Kind::Command, N, Y}}},
        {"Nastaven1",
         "Nastavení",
         {{"Vzhled1", "Vzhled", Kind::Submenu, N, Y},
          {"Zobrazit1", "Zobrazit", Kind::Submenu, N, Y},
          {"Vyznaitposledntah1", "Vyznačit poslední tah", Kind::Check, N, Y},
          {"Skill1", "Obtížnost Počítače 1", Kind::Submenu, N, Y},
          {"Skill2", "Obtížnost Počítače 2", Kind::Submenu, N, N},
          {"Zpsobpotvrzen1", "Způsob potvrzení", Kind::Submenu, N, Y},
          {"Pravidla1", "Pravidla", Kind::Submenu, N, Y},
          {"", "", Kind::Separator, N, Y},
          {"Zvuk1", "Zvuk", Kind::Check, N, Y},
          {"", "", Kind::Separator, N, Y},
          {"Uloitnastaven1", "Uložit nastavení", Kind::Command, N, Y},
          {"Obnovitvchoznastaven1", "Obnovit výchozí nastavení", Kind::Command, N, Y}}},
        {"Vzhled1",
         "Vzhled",
         {{"Predloha1", "Předloha 1", Kind::Radio, Y, Y},
          {"Predloha2", "Předloha2", Kind::Radio, N, Y},
          {"Predloha3", "Předloha 3 – vysoký kontrast", Kind::Radio, N, Y}}},
        {"Zobrazit1",
         "Zobrazit",
         {{"PossibleCur", "Možné tahy hráče", Kind::Check, N, Y},
          {"PossibleOpp", "Možné tahy protihráče", Kind::Check, N, Y}}},
        {"Skill1",
         "Obtížnost Počítače 1",
         {{"nzk1", "nízká", Kind::Radio, Y, Y},
          {"stedn1", "střední", Kind::Radio, N, Y},
          {"vysok1", "vysoká", Kind::Radio, N, Y},
          {"nejvy1", "nejvyšší", Kind::Radio, N, Y},
          {"mistr1", "mistr", Kind::Radio, N, Y}}},
        {"Skill2",
         "Obtížnost Počítače 2",
         {{"nzk2", "nízká", Kind::Radio, Y, Y},
          {"stedn2", "střední", Kind::Radio, N, Y},
          {"vysok2", "vysoká", Kind::Radio, N, Y},
          {"nejvy2", "nejvyšší", Kind::Radio, N, Y},
          {"mistr2", "mistr", Kind::Radio, N, Y}}},
        {"Zpsobpotvrzen1",
         "Způsob potvrzení",
         {{"Automaticky1", "Automaticky", Kind::Radio, N, Y},
          {"Klvesa1", "Klávesa", Kind::Radio, Y, Y},
          {"Poasovprodlev1", "Po časové prodlevě...", Kind::Radio, N, Y}}},
        {"Pravidla1",
         "Pravidla",
         {{"Koneckdyhrnemethnout1", "Konec, když hráč nemůže táhnout", Kind::Radio, Y, Y},
          {"Turnajovpravidla1", "Turnajová pravidla", Kind::Radio, N, Y}}},
        {"Npovda1",
         "Nápověda",
         {{"Pravidlahry1", "Informace...", Kind::Command, N, Y},
          {"Pravidlahry2", "Pravidla hry...", Kind::Command, N, Y},
          {"Odkazy1", "Odkazy...", Kind::Command, N, Y},
          {"", "", Kind::Separator, N, Y},
          {"Oprogramu1", "O programu...", Kind::Command, N, Y}}},
    };
    return tree;
}

QList<QKeySequence> shortcutsOf(const std::string& item)
{
    // An item not named here is expected to have no shortcut at all, so giving one to another item
    // makes the tree test fail until it is added. For Znovu1 the order of the two keys counts, as
    // lists are compared element by element.
    if (item == "Konec1") return {QKeySequence(Qt::ALT | Qt::Key_F4)};
    if (item == "Zpttah1") return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    if (item == "Znovu1")
        return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    return {};
}

Kind kindOf(const QAction* action)
{
    // The order of the questions matters: separators and submenus are settled first, because
    // checkability only tells apart what remains. A checkable item is a radio item when its group
    // is exclusive, and otherwise, with or without a group, a check item.
    if (action->isSeparator()) return Kind::Separator;
    if (action->menu()) return Kind::Submenu;
    if (!action->isCheckable()) return Kind::Command;
    const QActionGroup* group = action->actionGroup();
    return group && group->isExclusive() ? Kind::Radio : Kind::Check;
}

class MenuTreeTest : public MainWindowTest, public testing::WithParamInterface<Menu> {};

TEST_P(MenuTreeTest, HoldsItsItemsInOrderWithTheirStartState)
{
    const Menu& m = GetParam();
    auto* menu = form->findChild<QMenu*>(QString::fromUtf8(m.name));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf8(m.title));
    const QList<QAction*> actions = menu->actions();
    // The sizes must agree before the loop, because it uses one index for both lists.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(m.entries.size()));
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        const Entry& e = m.entries[i];
        const QAction* action = actions[static_cast<qsizetype>(i)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(kindOf(action), e.kind);
        // A separator has no more to compare.
        if (e.kind == Kind::Separator) continue;
        // An action that opens a submenu is identified by the menu's object name, an ordinary item
        // by its own.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        EXPECT_EQ(name, QString::fromUtf8(e.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action->isChecked(), e.checked);
        EXPECT_EQ(action->isEnabled(), e.enabled);
        if (e.kind == Kind::Radio) {
            // The group must have as many members as the menu has items: the three board sizes
            // form a group of three. A group stretched over two submenus would be too large.
            EXPECT_EQ(action->actionGroup()->actions().size(), actions.size())
                << "one group per submenu";
        }
        EXPECT_EQ(action->shortcuts(), shortcutsOf(e.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuTreeTest, testing::ValuesIn(menuTree()),
                         [](const testing::TestParamInfo<Menu>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(MainWindowTest, MenuBarHoldsTheFourMenus)
{
    QStringList titles;
    for (const QAction* action : form->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Hra"), QStringLiteral("Záznam"),
                                   QStringLiteral("Nastavení"), QStringLiteral("Nápověda")}));
}

TEST_F(MainWindowTest, KonecHasAltF4)
{
    EXPECT_EQ(ui().Konec1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
}

TEST_F(MainWindowTest, AltF4ClosesTheWindowOnlyWhileHraIsAvailable)
{
    // Locking makes both the Hra menu and the test command unavailable. Alt+F4 belongs to Konec in
    // that menu, so it must stop working with it.
    form->setTestMenusEnabled(false);
    EXPECT_FALSE(ui().Hra1->menuAction()->isEnabled());
    EXPECT_FALSE(ui().Testovat1->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(form->isVisible());

    form->setTestMenusEnabled(true);
    EXPECT_TRUE(ui().Hra1->menuAction()->isEnabled());
    EXPECT_TRUE(ui().Testovat1->isEnabled());
    // This check has to come last, since the window is hidden from here on.
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, KonecClosesTheWindow)
{
    ui().Konec1->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, RadioItemsUncheckTheirGroup)
{
    ui().N12x12->trigger();
    EXPECT_TRUE(ui().N12x12->isChecked());
    EXPECT_FALSE(ui().N8x8->isChecked());
    // A checkable item of its own would be switched off by a second trigger; within an exclusive
    // group the mark has to stay.
    ui().N12x12->trigger();
    EXPECT_TRUE(ui().N12x12->isChecked()) << "choosing the checked item keeps it";
    ui().PcStart->trigger();
    EXPECT_FALSE(ui().ClStart->isChecked());
    EXPECT_TRUE(ui().N12x12->isChecked()) << "groups are separate";
}

TEST_F(MainWindowTest, SetItemClickChecksOnlyMenuItems)
{
    form->SetItemClick(ui().N10x10);
    EXPECT_TRUE(ui().N10x10->isChecked());
    // The argument may be an object that is no menu item, or null. Both are ignored and the
    // earlier choice stays.
    form->SetItemClick(form.get());
    form->SetItemClick(nullptr);
    EXPECT_TRUE(ui().N10x10->isChecked());
}

TEST_F(MainWindowTest, CheckMarksAreTheGameViewsSettings)
{
    EXPECT_TRUE(form->IsChecked(MenuItem::N8x8));
    EXPECT_FALSE(form->IsChecked(MenuItem::Zvuk1));
    // Setting the mark through the enum works on the same actions as the menu, so the exclusive
    // group clears 8x8 on its own. Zaznam1 is a check item and can be cleared again directly.
    form->SetChecked(MenuItem::N12x12, true);
    EXPECT_TRUE(ui().N12x12->isChecked());
    EXPECT_FALSE(ui().N8x8->isChecked());
    form->SetChecked(MenuItem::Zaznam1, true);
    EXPECT_TRUE(ui().Zaznam1->isChecked());
    form->SetChecked(MenuItem::Zaznam1, false);
    EXPECT_FALSE(ui().Zaznam1->isChecked());
}

TEST_F(MainWindowTest, ChoosingASizeWaitsForTheNextNewGame)
{
    const QImage before = picture();
    ui().N10x10->trigger();
    EXPECT_EQ(game().BoardSize, 8);
    EXPECT_EQ(picture(), before) << "no redraw";
    ui().Novhra1->trigger();
    EXPECT_EQ(game().BoardSize, 10);
    // Ten cells of 20 pixels take 200, so the last grid line lies at x = 200, the last column of
    // the 201-pixel picture.
    EXPECT_EQ(game().CellSize, 20);
    EXPECT_EQ(Canvas::fromRgb(picture().pixel(200, 10)), 0x808080u)
        << "the last grid line of 10x10";
    // The opening stones move with the board: (4, 4) is the upper left cell of the middle four on
    // 10 x 10.
    EXPECT_EQ(ownerOf(game().Board(4, 4)), 1u);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
}

// For one item of the type menu: which of the three submenus are then available, and the number of
// the type that the next game takes.
struct TypeCase {
    const char* item;
    bool firstPlayer;
    bool skill1;
    bool skill2;
    unsigned gameType;
};

class GameTypeTest : public MainWindowTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(GameTypeTest, SetsTheSubmenusAndTakesEffectAtTheNextGame)
{
    const TypeCase& c = GetParam();
    auto* action = form->findChild<QAction*>(QString::fromUtf8(c.item));
    ASSERT_NE(action, nullptr);
    // Going through two other types first changes which submenus are available, so the item under
    // test has to set them itself. Otherwise the states from start-up would satisfy the row for
    // clvspc.
    ui().pcvspc->trigger();
    ui().clvscl->trigger();
    action->trigger();
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(ui().FirstPlayer->menuAction()->isEnabled(), c.firstPlayer);
    EXPECT_EQ(ui().Skill1->menuAction()->isEnabled(), c.skill1);
    EXPECT_EQ(ui().Skill2->menuAction()->isEnabled(), c.skill2);
    // None of the three choices may touch the running game, which still has the type from
    // start-up.
    EXPECT_EQ(game().GameType, 1u) << "the game in progress keeps its type";
    ui().Novhra1->trigger();
    EXPECT_EQ(game().GameType, c.gameType);
}

// Without a computer neither the starting player nor a level can be chosen. With one computer the
// starting player and the first level count, and with two computers both levels count but not the
// starting player.
INSTANTIATE_TEST_SUITE_P(Types, GameTypeTest,
                         testing::Values(TypeCase{"clvscl", N, N, N, 0},
                                         TypeCase{"clvspc", Y, Y, N, 1},
                                         TypeCase{"pcvspc", N, Y, Y, 2}),
                         [](const testing::TestParamInfo<TypeCase>& row) {
                             return std::string(row.param.item);
                         });

TEST_F(MainWindowTest, DisabledSubmenuKeepsItsCheckedItem)
{
    ui().vysok2->trigger();
    ui().pcvspc->trigger();
    // With two computers this submenu is unavailable, but triggering the action itself still
    // checks it. The choice must then survive the change of type that follows.
    ui().PcStart->trigger();
    ui().clvscl->trigger();
    EXPECT_TRUE(ui().PcStart->isChecked());
    EXPECT_TRUE(ui().vysok2->isChecked());
}

TEST_F(MainWindowTest, NejvyssiIsAWorkingLevel)
{
    ui().nejvy1->trigger();
    EXPECT_TRUE(ui().nejvy1->isChecked());
    EXPECT_FALSE(ui().nzk1->isChecked());
    ui().Novhra1->trigger();
    // The first level menu belongs to whichever player the computer is. With the person as player
    // 1 it sets Skill[2]; with two computers, as below, the first menu sets Skill[1] and the
    // second Skill[2].
    EXPECT_EQ(game().Skill[2], 4u) << "the computer plays player 2";

    ui().pcvspc->trigger();
    ui().nejvy2->trigger();
    EXPECT_FALSE(ui().nzk2->isChecked());
    ui().Novhra1->trigger();
    EXPECT_EQ(game().Skill[1], 4u);
    EXPECT_EQ(game().Skill[2], 4u);
}

class LevelMenuTest : public MainWindowTest, public testing::WithParamInterface<unsigned> {};

// Each skill menu holds one radio item per level, in order, and a new game
// gives the computer the level chosen.
TEST_P(LevelMenuTest, ItemOfTheLevelSetsItAtTheNextGame)
{
    // Levels count from 1 and the items of a menu from 0, hence the level - 1 below: level 4 is
    // the item with index 3.
    const unsigned level = GetParam();
    for (QMenu* menu : {ui().Skill1, ui().Skill2}) {
        ASSERT_EQ(menu->actions().size(), int(LevelCount)) << menu->objectName().toStdString();
        for (const QAction* item : menu->actions())
            EXPECT_EQ(item->actionGroup(), menu->actions().front()->actionGroup());
    }
    ui().Skill1->actions()[int(level) - 1]->trigger();
    ui().Novhra1->trigger();
    EXPECT_EQ(game().Skill[2], level) << "the computer plays player 2";

    ui().pcvspc->trigger();
    ui().Skill2->actions()[int(level) - 1]->trigger();
    ui().Novhra1->trigger();
    // The first menu has kept its choice from above, and now it sets player 1 instead of player 2.
    EXPECT_EQ(game().Skill[1], level);
    EXPECT_EQ(game().Skill[2], level);
}

// The end of Range is not included, so one is added to reach the highest level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMenuTest, testing::Range(1u, LevelCount + 1));

// The program starts as it always played: a click or a key for every move
// of the computer.
TEST_F(MainWindowTest, ConfirmationModeOpensOnKlavesa)
{
    EXPECT_TRUE(ui().Zpsobpotvrzen1->menuAction()->isEnabled());
    EXPECT_TRUE(ui().Klvesa1->isChecked());
    EXPECT_EQ(form->confirmation(), Confirmation::Key);
    // The delay has its default value even though the key mode does not wait, and no automatic
    // move may be pending.
    EXPECT_EQ(form->autoDelayMs(), AutoPlay::DefaultDelayMs);
    EXPECT_FALSE(form->autoMovePending());
}

// Display switches

class DisplaySwitchTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(DisplaySwitchTest, RedrawsAtOnceAndChangesNothingElse)
{
    // With both hints on, triggering one of the hint items turns it off, which must show in the
    // picture.
    ui().PossibleCur->trigger();
    ui().PossibleOpp->trigger();
    auto* action = form->findChild<QAction*>(QString::fromUtf8(GetParam()));
    ASSERT_NE(action, nullptr);
    // Predloha1 is the look at start-up, so choosing it would change nothing visible; another look
    // has to be in force first.
    if (std::string(GetParam()) == "Predloha1") ui().Predloha2->trigger();
    // A game in progress with a move made.
    clickCell(legalCell().x(), legalCell().y());
    const Snapshot before = snapshot();
    const QImage picture0 = picture();
    const QString status = ui().StaticText3->text();
    // The counter is created after the move so that only the paints caused by the switch are
    // counted.
    PaintCounter counter(image());

    action->trigger();
    // No event loop runs between the trigger and this check, so a repaint that was merely
    // scheduled would leave the count at zero.
    EXPECT_GE(counter.paints, 1) << "painted before the handler returned";
    EXPECT_NE(picture(), picture0);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(ui().StaticText3->text(), status);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, DisplaySwitchTest,
                         testing::Values("PossibleCur", "PossibleOpp", "Predloha1", "Predloha2",
                                         "Predloha3"));

TEST_F(MainWindowTest, ChoosingTheCheckedLookRedrawsAllTheSame)
{
    PaintCounter counter(image());
    // This look is already checked. The picture stays the same, so only the paint count can show
    // that the choice was carried out.
    ui().Predloha1->trigger();
    EXPECT_GE(counter.paints, 1);
    EXPECT_TRUE(ui().Predloha1->isChecked());
}

TEST_F(MainWindowTest, HintSwitchWorksAfterTheEndWithoutTheBox)
{
    ui().clvscl->trigger();
    ui().Novhra1->trigger();
    setPosition({"12......", "........", "........", "........", "........", "........", "......22",
                 ".......2"});
    clickCell(2, 0);
    ASSERT_EQ(game().Result, 3u);
    // The end of the game has shown its box once. Clearing the list makes any box shown by the two
    // switches stand out.
    boxes.clear();
    const QImage before = picture();
    ui().PossibleOpp->trigger();
    ui().Predloha2->trigger();
    EXPECT_NE(picture(), before);
    EXPECT_TRUE(boxes.empty());
}

// Input through the window

TEST_F(MainWindowTest, ClickOnALegalCellMakesThePersonsMove)
{
    // The cell is kept before the click, because legalCell() would give a cell for player 2
    // afterwards.
    const QPoint cell = legalCell();
    clickCell(cell.x(), cell.y());
    EXPECT_EQ(ownerOf(game().Board(cell.x(), cell.y())), 1u);
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_FALSE(game().Busy);
    // Player 1 has the two opening stones, the one placed and the one captured; player 2 is left
    // with one.
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("4"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 2"));
    EXPECT_TRUE(game().IsConsistent());
}

TEST_F(MainWindowTest, ClickOnAnUnmarkedCellChangesNothing)
{
    const Snapshot before = snapshot();
    clickCell(0, 0);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_FALSE(game().Busy);
}

TEST_F(MainWindowTest, ComputerMovesOnAClickAnywhereOrAKey)
{
    clickCell(legalCell().x(), legalCell().y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    // (0, 0) is no legal cell. In the computer's turn a click is only the signal to move, so its
    // place does not matter.
    clickCell(0, 0);
    EXPECT_EQ(game().CurrentPlayer, 1) << "the computer made its move";
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 6);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));

    key();
    EXPECT_EQ(game().CurrentPlayer, 1) << "a key press does not move for the person";
    clickCell(legalCell().x(), legalCell().y());
    key('x');
    EXPECT_EQ(game().CurrentPlayer, 1);
    // Two moves by the person and two by the computer on top of the four opening stones.
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 8);
}

TEST_F(MainWindowTest, ComputerStartsWithTheFirstClick)
{
    ui().PcStart->trigger();
    ui().Novhra1->trigger();
    // When the computer starts it is player 1, so the person becomes player 2.
    ASSERT_EQ(game().HumanPlayer, 2);
    key();
    EXPECT_EQ(game().CurrentPlayer, 2);
    // The key made the computer's first move: two opening stones, one placed and one captured.
    EXPECT_EQ(game().StoneCount[1], 4);
}

TEST_F(MainWindowTest, KeysWithoutACharacterDoNothing)
{
    clickCell(legalCell().x(), legalCell().y());
    // F2 and Shift carry no text, and in the computer's turn only a key with text counts as the
    // signal to move.
    QTest::keyClick(form.get(), Qt::Key_F2);
    QTest::keyClick(form.get(), Qt::Key_Shift);
    EXPECT_EQ(game().CurrentPlayer, 2);
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(game().CurrentPlayer, 1) << "Enter produces a character";
}

// A key together with the name it gets in the test name, which may hold only letters, digits and
// underscores.
struct CharacterKey {
    const char* name;
    Qt::Key key;
};

class CharacterKeyTest : public MainWindowTest, public testing::WithParamInterface<CharacterKey> {};

// Every key that types a character counts, the control characters too.
TEST_P(CharacterKeyTest, MakesTheComputerMove)
{
    clickCell(legalCell().x(), legalCell().y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    QTest::keyClick(form.get(), GetParam().key);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 6);
    // Escape is among the keys, and it must not close the window.
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CharacterKeyTest,
    testing::Values(CharacterKey{"Escape", Qt::Key_Escape}, CharacterKey{"Space", Qt::Key_Space},
                    CharacterKey{"Backspace", Qt::Key_Backspace}, CharacterKey{"Digit", Qt::Key_7},
                    CharacterKey{"Enter", Qt::Key_Enter}),
    [](const testing::TestParamInfo<CharacterKey>& row) { return std::string(row.param.name); });

// A menu of the bar closed with Esc leaves the bar holding the keyboard, where
// Space and Enter would open the menu again and Esc would only let go. With
// no menu open, each of these keys reaches the board like any other.
class KeyAfterAMenuTest : public MainWindowTest, public testing::WithParamInterface<CharacterKey> {
protected:
    // Leaves the window with no menu open but the bar still in keyboard mode. It opens the menu by
    // a click on its title, because Escape needs an open menu to leave that state behind.
    void closeHraWithEscape()
    {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(ui().Hra1->menuAction()).center());
        ASSERT_EQ(QApplication::activePopupWidget(), ui().Hra1) << "the menu is open";
        QTest::keyClick(ui().Hra1, Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "and closed";
    }
    // Where the keyboard's keys go now.
    QWidget* keyboard() const
    {
        // Qt reports no focus widget when nothing holds the keyboard; the key then goes to the
        // window itself.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : form.get();
    }
};

TEST_P(KeyAfterAMenuTest, MakesTheComputerMove)
{
    clickCell(legalCell().x(), legalCell().y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    closeHraWithEscape();
    ASSERT_EQ(keyboard(), form->menuBar()) << "the bar holds the keyboard";
    QTest::keyClick(keyboard(), GetParam().key);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    EXPECT_EQ(game().CurrentPlayer, 1) << "the computer moved";
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 6);
    // Once the bar has let go, the next key needs no help.
    clickCell(legalCell().x(), legalCell().y());
    QTest::keyClick(keyboard(), GetParam().key);
    // Two rounds of a person's and a computer's move after the four opening stones. The second key
    // was sent without opening a menu in between.
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 8);
}

// A plain test on the parameterized fixture runs once and has no parameter, so GetParam() must not
// be called in it.
TEST_F(KeyAfterAMenuTest, TheHistoryKeysStayTheirs)
{
    clickCell(legalCell().x(), legalCell().y());
    closeHraWithEscape();
    QTest::keyClick(keyboard(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().CurrentPlayer, 1) << "undone, not the computer's move";
    // The undo takes back the person's stone, from five to four. Had the key counted as a signal
    // to the computer, there would be six.
    EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], 4);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAfterAMenuTest,
    testing::Values(CharacterKey{"Escape", Qt::Key_Escape}, CharacterKey{"Space", Qt::Key_Space},
                    CharacterKey{"Return", Qt::Key_Return}, CharacterKey{"Enter", Qt::Key_Enter},
                    CharacterKey{"Letter", Qt::Key_A}),
    [](const testing::TestParamInfo<CharacterKey>& row) { return std::string(row.param.name); });

TEST_F(MainWindowTest, ComputerAgainstComputerMovesOnEveryClickAndKey)
{
    newGame(ui().pcvspc);
    // Clicks and keys take turns, clicks first. The loop ends early if the game does, because then
    // no further stone is placed.
    for (int i = 0; i < 4 && game().Result == 0; ++i) {
        const unsigned stones = game().StoneCount[1] + game().StoneCount[2];
        if (i % 2)
            key();
        else
            click(cellCentre(7, 7));
        // Each signal makes exactly one move, so two computers do not play on by themselves.
        EXPECT_EQ(game().StoneCount[1] + game().StoneCount[2], stones + 1);
        EXPECT_TRUE(game().IsConsistent());
    }
    const Snapshot before = snapshot();
    PaintCounter counter(image());
    click(cellCentre(3, 3), Qt::RightButton);
    EXPECT_TRUE(snapshot() == before) << "the computer is never passed";
    EXPECT_GE(counter.paints, 1) << "but the board is drawn";
}

TEST_F(MainWindowTest, RightClickPassesBetweenPersons)
{
    // A pass moves no stone, so without the hints for the current player the picture might not
    // change at all.
    ui().PossibleCur->trigger();
    newGame(ui().clvscl);
    const QImage before = picture();
    click(cellCentre(0, 0), Qt::RightButton);
    EXPECT_EQ(game().CurrentPlayer, 2);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 2"));
    EXPECT_NE(picture(), before) << "the marks of the new player to move";
    key();
    EXPECT_EQ(game().CurrentPlayer, 2) << "keys do nothing between persons";
}

TEST_F(MainWindowTest, RightClickPassesThePersonButNotTheComputer)
{
    click(cellCentre(0, 0), Qt::RightButton);
    EXPECT_EQ(game().CurrentPlayer, 2);
    // The first right click passed the person's turn to the computer. The second must leave the
    // turn there, where in a game between persons it would hand it back.
    click(cellCentre(0, 0), Qt::RightButton);
    EXPECT_EQ(game().CurrentPlayer, 2) << "the computer is to move";
}

TEST_F(MainWindowTest, MiddleButtonDoesNothing)
{
    ui().clvscl->trigger();
    ui().Novhra1->trigger();
    const Snapshot before = snapshot();
    PaintCounter counter(image());
    click(cellCentre(legalCell().x(), legalCell().y()), Qt::MiddleButton);
    EXPECT_TRUE(snapshot() == before);
    // The middle button must not even cause a redraw, unlike a right click that passes nothing.
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(MainWindowTest, PressAndReleaseInNeighbouringCellsDoNothing)
{
    const QPoint cell = legalCell();
    const Snapshot before = snapshot();
    // Press and release are sent apart, because a click counts only when both fall in the same
    // cell. The press is on a legal cell, so only the release next to it can be the reason that
    // nothing happens.
    QTest::mousePress(image(), Qt::LeftButton, {}, cellCentre(cell.x(), cell.y()));
    QTest::mouseRelease(image(), Qt::LeftButton, {}, cellCentre(cell.x() + 1, cell.y()));
    EXPECT_TRUE(snapshot() == before);
}

// The computer is to move, so any click on the board counts: what matters is
// which cell the release names.
TEST_F(MainWindowTest, ReleaseJustLeftOfTheImageCountsForColumnZero)
{
    clickCell(legalCell().x(), legalCell().y());
    ASSERT_EQ(game().CurrentPlayer, 2);
    QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(2, 60));
    // The press at x = 2 is in column 0. Five pixels left of the image still gives column 0, just
    // as the whole-number division -5 / 25 yields 0.
    QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(-5, 60));
    EXPECT_EQ(game().CurrentPlayer, 1);
}

TEST_F(MainWindowTest, ReleaseACellLeftOfTheImageDoesNothing)
{
    clickCell(legalCell().x(), legalCell().y());
    QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(2, 60));
    // Thirty pixels is more than one cell to the left: -30 / 25 yields -1, a column other than
    // that of the press, so the click does not count.
    QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(-30, 60));
    EXPECT_EQ(game().CurrentPlayer, 2);
}

TEST_F(MainWindowTest, StripBeyondTheBoardIsNeverPlayed)
{
    ui().N12x12->trigger();
    newGame(ui().clvscl);
    const Snapshot before = snapshot();
    // Twelve equal cells of whole pixels cannot fill a width of 200: at most 16 pixels each, they
    // end at 192. So x = 196 lies beyond the last column, once in the corner and once beside an
    // upper row.
    click(QPoint(196, 196));
    click(QPoint(196, 40));
    EXPECT_TRUE(snapshot() == before);
    EXPECT_FALSE(game().Busy);
}

TEST_F(MainWindowTest, NewGameMakesTheBoardPlayableAgain)
{
    ui().PossibleCur->trigger();
    clickCell(legalCell().x(), legalCell().y());
    ui().Novhra1->trigger();
    EXPECT_EQ(game().StoneCount[1], 2);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_FALSE(game().Busy);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    // After the restart the image must again show just what was drawn into the off-screen buffer.
    EXPECT_EQ(picture(), form->BufImage.convertToFormat(picture().format()));
}

// The end of a game

// Player 1 plays (2, 0) and takes (1, 0): three stones each, and neither side
// can move any more.
const std::vector<std::string> DrawnInOne = {"12......", "........", "........", "........",
                                             "........", "........", "......22", ".......2"};

class EndOfGameTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The new game comes before the position, since starting a game would set up the opening
        // stones again. The boxes are cleared last, so each test counts from zero.
        newGame(ui().clvscl);
        setPosition(DrawnInOne);
        boxes.clear();
    }
};

TEST_F(EndOfGameTest, DrawShowsTheBoxAndAgainOnEveryRelease)
{
    clickCell(2, 0);
    EXPECT_EQ(game().Result, 3u);
    // The game stays busy after its end, and only a new game clears the flag.
    EXPECT_TRUE(game().Busy);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Confirm"));
    EXPECT_EQ(boxes[0].text, EndText + QStringLiteral("Remíza"));
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("3"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("3"));
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"))
        << "the turn line keeps its last text";

    click(cellCentre(5, 5), Qt::RightButton);
    EXPECT_EQ(boxes.size(), 2u);
    // Taken after the end, so that the later input is compared with the final state and not with
    // the position before the last move.
    const Snapshot over = snapshot();
    click(cellCentre(5, 5));
    EXPECT_EQ(boxes.size(), 3u);
    click(cellCentre(5, 5), Qt::MiddleButton);
    EXPECT_EQ(boxes.size(), 3u);
    // The key shows no box: the count goes from three to four only through the click that follows,
    // although (3, 0) is an empty cell.
    key();
    clickCell(3, 0);
    EXPECT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(snapshot() == over) << "no move after the end";

    ui().Novhra1->trigger();
    EXPECT_EQ(boxes.size(), 4u);
    EXPECT_FALSE(game().Busy);
    EXPECT_EQ(game().Result, 0u);
}

TEST_F(EndOfGameTest, WinnerIsNamed)
{
    setPosition({"12......", "........", "........", "........", "........", "........", "........",
                 "........"});
    // Player 1 takes the only stone of player 2 and wins by three to none.
    clickCell(2, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, EndText + QStringLiteral("Zvítězil hráč 1"));
}

TEST_F(EndOfGameTest, SecondPlayersWinIsNamed)
{
    setPosition({"12......", "........", "........", "........", "........", "......22", "......22",
                 ".......2"});
    // Player 2 has six stones and loses one, which leaves five against the three of player 1. The
    // player who moved last is therefore not the winner.
    clickCell(2, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, EndText + QStringLiteral("Zvítězil hráč 2"));
}

TEST_F(EndOfGameTest, NewGameAfterTheEndShowsTheFirstPlayersMarks)
{
    ui().PossibleCur->trigger();
    game().CurrentPlayer = 2;
    clickCell(0, 0);
    ui().Novhra1->trigger();
    EXPECT_EQ(game().CurrentPlayer, 1);
    // Player 1's mark at (4, 2) on 8 x 8 is tinted blue.
    EXPECT_EQ(Canvas::fromRgb(picture().pixel(4 * 25 + 12, 2 * 25 + 12)), 0xFFD0D0u);
}

TEST_F(MainWindowTest, UpdateStatusDuringAMoveLeavesTheTurnLine)
{
    // A text that the program does not write shows whether UpdateStatus() has touched the line.
    ui().StaticText3->setText(QStringLiteral("x"));
    game().Busy = true;
    form->UpdateStatus();
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("x"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, GaugeFollowsTheGame)
{
    form->SetGaugeMax(8);
    form->SetGaugePosition(3);
    // 3 of 8 is 37.5 percent, and the fraction is dropped.
    EXPECT_EQ(ui().Gauge1->PercentDone(), 37) << "truncated";
    form->SetGaugePosition(20);
    EXPECT_EQ(ui().Gauge1->Progress(), 8) << "kept within the maximum";
    form->SetGaugePosition(-1);
    EXPECT_EQ(ui().Gauge1->Progress(), 0);
    form->SetGaugePosition(6);
    form->SetGaugeMax(4);
    EXPECT_EQ(ui().Gauge1->Progress(), 4) << "a lower maximum lowers the position";
    // With a maximum of 0 the share cannot be divided out, so the gauge reports 0 percent.
    form->SetGaugeMax(0);
    EXPECT_EQ(ui().Gauge1->PercentDone(), 0);
}

// The computer's search runs outside the event loop, so the gauge must paint
// before the call returns, and only when what it shows has changed.
TEST_F(MainWindowTest, GaugeRepaintsAtOnceWhenItsFigureChanges)
{
    TGauge* gauge = ui().Gauge1;
    PaintCounter counter(gauge);
    form->SetGaugeMax(200);
    // A changed maximum repaints the gauge even though it still shows 0 percent.
    EXPECT_EQ(counter.paints, 1);
    form->SetGaugePosition(1);
    // 1 of 200 is half a percent, which is cut to 0, so nothing visible has changed. 2 of 200 is
    // the first value to give 1 percent.
    EXPECT_EQ(counter.paints, 1) << "still 0 %";
    form->SetGaugePosition(2);
    EXPECT_EQ(counter.paints, 2) << "1 %";
    form->SetGaugeMax(200);
    EXPECT_EQ(counter.paints, 2) << "the same maximum";
    form->SetGaugeMax(0);
    EXPECT_EQ(counter.paints, 3);
    form->SetGaugeMax(-3);
    // The value -3 is raised to 0, which is already the maximum, so there is nothing to paint.
    EXPECT_EQ(counter.paints, 3) << "a negative maximum is 0, the same maximum";
}

TEST_F(MainWindowTest, GaugeIsBlackOnWhiteInASingleBorder)
{
    TGauge* gauge = ui().Gauge1;
    form->SetGaugeMax(4);
    form->SetGaugePosition(1);
    const QImage shown = gauge->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(129, 20));
    EXPECT_EQ(shown.pixel(0, 10), qRgb(0, 0, 0)) << "border";
    EXPECT_EQ(shown.pixel(128, 10), qRgb(0, 0, 0));
    // A quarter of the 129 pixels is about 32, so x = 5 lies in the filled part and x = 100 well
    // outside it.
    EXPECT_EQ(shown.pixel(5, 10), qRgb(0, 0, 0)) << "the filled quarter";
    EXPECT_EQ(shown.pixel(100, 10), qRgb(255, 255, 255));
    // The text "25%" lies in the middle of the bar.
    int dark = 0;
    // This range starts to the right of the filled quarter, so dark pixels in it can only come
    // from the text. Each comparison adds 0 or 1 to the count.
    for (int x = 50; x < 80; ++x)
        for (int y = 2; y < 18; ++y)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
}

// A help item by its object name and the file it must open; the folder depends on the language.
struct HelpCase {
    const char* item;
    const char* page;
};

// The Czech pages lie beside the program, the English ones in its folder "en".
class HelpMenuTest : public MainWindowInLanguage<HelpCase> {};

TEST_P(HelpMenuTest, ShowsItsPageInTheModalViewer)
{
    const auto& [c, shownIn] = GetParam();
    TForm5 help;
    form->setHelpWindow(&help);
    auto* action = form->findChild<QAction*>(QString::fromUtf8(c.item));
    ASSERT_NE(action, nullptr);
    bool shownModally = false;
    QString page;
    // Triggering the item does not return until the viewer closes, so the state is noted from
    // within its modal loop. Without the reject() the test would hang there.
    QTimer::singleShot(0, &help, [&] {
        shownModally = help.isVisible() && help.isModal();
        page = partsOf(help).WebBrowser1->source().toLocalFile();
        help.reject();
    });
    action->trigger();
    EXPECT_TRUE(shownModally);
    // The whole path is compared, so a page with the right name from the other language's folder
    // fails.
    const QString folder = QCoreApplication::applicationDirPath() +
                           (shownIn == Language::English ? QStringLiteral("/en") : QString());
    EXPECT_EQ(page, folder + QLatin1Char('/') + QString::fromUtf8(c.page));
    EXPECT_FALSE(help.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpMenuTest,
                         testing::Combine(testing::Values(HelpCase{"Pravidlahry1", "help.htm"},
                                                          HelpCase{"Pravidlahry2", "pravidla.htm"},
                                                          HelpCase{"Odkazy1", "odkazy.htm"}),
                                          testing::Values(Language::Czech, Language::English)),
                         [](const testing::TestParamInfo<HelpMenuTest::ParamType>& row) {
                             return std::string(std::get<0>(row.param).item) +
                                    nameOf(std::get<1>(row.param));
                         });

TEST_F(MainWindowTest, AboutShowsTheAboutBoxModally)
{
    TForm3 about;
    form->setAboutBox(&about);
    bool shownModally = false;
    // Set before the trigger for the same reason as with the help: the box can be inspected and
    // closed only while it is open.
    QTimer::singleShot(0, &about, [&] {
        shownModally = about.isVisible() && about.isModal();
        about.reject();
    });
    ui().Oprogramu1->trigger();
    EXPECT_TRUE(shownModally);
}

TEST_F(MainWindowTest, WindowCommandsWithoutTheirWindowsDoNothing)
{
    const Snapshot before = snapshot();
    // No help window or about box has been handed to the form in this test. Each command has to
    // return at once and leave both the game and the window as they were.
    for (QAction* action :
         {ui().Pravidlahry1, ui().Pravidlahry2, ui().Odkazy1, ui().Oprogramu1, ui().Testovat1})
        action->trigger();
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, CloseBoxClosesAlsoWhileHraIsLocked)
{
    form->setTestMenusEnabled(false);
    // close() does not go through the Konec item, so locking the menu must not hold it back as it
    // does Alt+F4.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}
// Tournament rules

// Player 1's move (2, 0) leaves player 2 without a move; player 1 has more.
const std::vector<std::string> PassAhead8 = {"12......", "..2.....", "...2....", "........",
                                             "........", "........", "........", "........"};

class TournamentWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The rule is chosen before the new game, which is the moment it is taken over. The
        // position of a test comes after that.
        ui().Turnajovpravidla1->trigger();
        newGame(ui().clvscl);
        boxes.clear();
    }
};

TEST_F(TournamentWindowTest, TheItemIsTakenByTheNextNewGame)
{
    EXPECT_FALSE(ui().Koneckdyhrnemethnout1->isChecked());
    EXPECT_EQ(game().Rules, RuleSet::Tournament);
    ui().Koneckdyhrnemethnout1->trigger();
    EXPECT_EQ(game().Rules, RuleSet::Tournament) << "until the next game";
    ui().Novhra1->trigger();
    EXPECT_EQ(game().Rules, RuleSet::Tumbrik);
}

TEST_F(TournamentWindowTest, APassIsShownInOneLineAndUndoTakesItBackWithTheMove)
{
    setPosition(PassAhead8);
    // The stone on (2, 0) takes (1, 0). Player 2 keeps (2, 1) and (3, 2) but cannot move, so the
    // turn goes straight back to player 1.
    clickCell(2, 0);
    EXPECT_EQ(game().Result, 0u);
    EXPECT_EQ(game().CurrentPlayer, 1);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Hráč 2 nemá tah, hraje hráč 1"));
    // The width is measured with the font the label has now, since the longer pass line may be
    // shown in another font than the rest of the form.
    EXPECT_LE(QFontMetrics(ui().StaticText3->font()).horizontalAdvance(ui().StaticText3->text()),
              ui().StaticText3->width())
        << "one line, whole";
    EXPECT_TRUE(boxes.empty());

    const Snapshot before = snapshot();
    click(cellCentre(5, 5), Qt::RightButton);
    EXPECT_TRUE(snapshot() == before) << "no pass while player 1 has a move";
    // The pass is an entry of its own in the move list, next to the move that caused it; the
    // refused right click has added nothing.
    EXPECT_EQ(game().moves().size(), 2u);

    ui().Zpttah1->trigger();
    // One undo removes both entries, and one redo brings both back. Undoing only the pass would
    // leave player 2 to move without a move.
    EXPECT_EQ(game().moves().size(), 0u);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    ui().Znovu1->trigger();
    EXPECT_EQ(game().moves().size(), 2u);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Hráč 2 nemá tah, hraje hráč 1"));
    // From (2, 0) down to (2, 2) player 1 takes (2, 1). Player 2 can then play (1, 2), so the
    // ordinary turn line comes back.
    clickCell(2, 2);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 2"));
}

TEST_F(TournamentWindowTest, ThePassLineFitsInEnglishToo)
{
    // The language is installed while the window is already open. The turn line is put together
    // anew at each move, so the next one is in English. The object removes the language again when
    // the test ends.
    const InstalledLanguage english(Language::English);
    setPosition(PassAhead8);
    clickCell(2, 0);
    const QLabel* line = ui().StaticText3;
    EXPECT_EQ(line->text(), QStringLiteral("Player 2 has no move, player 1 plays"));
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width());
    clickCell(2, 2);
    EXPECT_EQ(line->font(), formFont()) << "the turn line has the form's font again";
}

TEST_F(TournamentWindowTest, TheWinnerCountsTheEmptyCells)
{
    setPosition({"12......", "........", "........", "........", "........", "........", "........",
                 "........"});
    clickCell(2, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, EndText + QStringLiteral("Zvítězil hráč 1"));
    // Player 1 holds three stones at the end, and the 61 empty cells are added to the winner: 64
    // in all.
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("64"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("0"));
}

TEST_F(TournamentWindowTest, TheProgramsRuleEndsTheSameGameAsBefore)
{
    ui().Koneckdyhrnemethnout1->trigger();
    newGame(ui().clvscl);
    setPosition(PassAhead8);
    clickCell(2, 0);
    // The same position that leads to a pass under the tournament rules ends the game at once
    // here, because player 2 cannot move. The counts stay at three to two, with no empty cells
    // added.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, EndText + QStringLiteral("Zvítězil hráč 1"));
    EXPECT_EQ(ui().StaticText1->text(), QStringLiteral("3"));
    EXPECT_EQ(ui().StaticText2->text(), QStringLiteral("2"));
}

} // namespace
