// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "engine/notation/cellname.h"
#include "engine/position/position.h"
#include "engine/search/solver.h"
#include "loopwatch.h"
#include "mainwindow/analyst.h"
#include "mainwindow/movelistwindow.h"
#include "mainwindowfixture.h"
#include "testmode/testwindow.h"

namespace {
using search::Judgement;

// Lets events run until `done` holds, for at most a minute.
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// The cells where two pictures of the board differ.
std::vector<Move> changedCells(const QImage& a, const QImage& b, int cellSize, unsigned size)
{
    std::vector<Move> cells;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            bool differs = false;
            for (int py = 0; py < cellSize && !differs; ++py)
                for (int px = 0; px < cellSize && !differs; ++px)
                    differs = a.pixel(int(x) * cellSize + px, int(y) * cellSize + py) !=
                              b.pixel(int(x) * cellSize + px, int(y) * cellSize + py);
            if (differs) cells.push_back(Move::at(x, y));
        }
    return cells;
}

std::vector<Move> legalCells(const TGame& game)
{
    std::vector<Move> cells;
    for (const auto& [x, y] : marked(game, game.CurrentPlayer))
        cells.push_back(Move::at(unsigned(x), unsigned(y)));
    return cells;
}

class AnalysisTest : public ShownMainWindow {
protected:
    void newGame(QAction* type, QAction* size = nullptr)
    {
        type->trigger();
        if (size) size->trigger();
        ui().Novhra1->trigger();
    }
    const BoardMarks& marks() const { return form->boardMarks(); }
    // The analyst has answered everything, and its answers have been used.
    void settle()
    {
        ASSERT_TRUE(waitFor([this] { return !form->analyst().busy(); }));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void personMoves()
    {
        const Move m = legalCells(game()).front();
        clickCell(int(m.x()), int(m.y()));
    }
    QTableWidget* moveTable() { return findPart<QTableWidget>(*form->moveListWindow(), "Moves"); }
    void clickRow(int row)
    {
        QTableWidget* table = moveTable();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, 2)).center());
    }
};

// A hint is a frame in the one cell of the move level 5 would play, with its
// value beside the board; the next move takes it away.
TEST_F(AnalysisTest, HintFramesTheBestMoveAloneAndGoesWithTheNextMove)
{
    const QImage before = form->BufImage.copy();
    QTest::keyClick(form.get(), Qt::Key_H);
    ASSERT_TRUE(waitFor([this] { return marks().hint.has_value(); }));
    const Move best = marks().hint->move;
    const std::vector<Move> legal = legalCells(game());
    EXPECT_NE(std::find(legal.begin(), legal.end(), best), legal.end());
    EXPECT_EQ(changedCells(before, form->BufImage, game().CellSize, game().BoardSize),
              std::vector<Move>{best});
    EXPECT_EQ(image()->toolTip(), QStringLiteral("Nejlepší tah %1: %2")
                                      .arg(QString::fromStdString(notation::cellName(best, 8)),
                                           judgementText(marks().hint->value)));
    ui().Prbhhry1->trigger();
    EXPECT_EQ(form->moveListWindow()->note(), image()->toolTip()) << "and in the list's status bar";

    clickCell(int(best.x()), int(best.y()));
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(image()->toolTip().isEmpty());
    EXPECT_FALSE(ui().Poradittah1->isEnabled()) << "the computer is to move";
    // There H is any key: the computer moves.
    const std::size_t moves = game().moves().size();
    QTest::keyClick(form.get(), Qt::Key_H);
    EXPECT_EQ(game().moves().size(), moves + 1);
    EXPECT_TRUE(ui().Poradittah1->isEnabled());
}

struct Turn {
    const char* name;
    const char* type;
    bool computerStarts;
    bool offered;
};

class Offered : public AnalysisTest, public testing::WithParamInterface<Turn> {};

TEST_P(Offered, OnlyInAPersonsTurn)
{
    if (GetParam().computerStarts) ui().PcStart->trigger();
    newGame(findPart<QAction>(*form, GetParam().type));
    EXPECT_EQ(ui().Poradittah1->isEnabled(), GetParam().offered);
    EXPECT_EQ(ui().Hodnocenitah1->isEnabled(), GetParam().offered);
    QTest::keyClick(form.get(), Qt::Key_H);
    settle();
    EXPECT_EQ(marks().hint.has_value(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, Offered,
                         testing::Values(Turn{"PersonAgainstPerson", "clvscl", false, true},
                                         Turn{"PersonFirst", "clvspc", false, true},
                                         Turn{"ComputerFirst", "clvspc", true, false},
                                         Turn{"ComputerAgainstComputer", "pcvspc", false, false}),
                         [](const testing::TestParamInfo<Turn>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(AnalysisTest, NoHintOnceTheGameIsOver)
{
    newGame(ui().clvscl);
    setPosition(game(), {"12......", "........", "........", "........", "........", "........",
                         "......22", ".......2"});
    clickCell(2, 0);
    ASSERT_NE(game().Result, raw(GameResult::Open));
    EXPECT_FALSE(ui().Poradittah1->isEnabled());
    EXPECT_FALSE(ui().Hodnocenitah1->isEnabled());
}

// Every legal move's cell gets its value, and no other cell changes; after a
// move the values of the position before are gone at once, and those of the
// new one come.
TEST_F(AnalysisTest, ValuesStandInEveryLegalCellAndFollowTheGame)
{
    newGame(ui().clvscl);
    const QImage before = form->BufImage.copy();
    ui().Hodnocenitah1->trigger();
    ASSERT_TRUE(waitFor([this] { return !marks().values.empty(); }));
    std::vector<Move> legal = legalCells(game());
    EXPECT_EQ(marks().values.size(), legal.size());
    EXPECT_EQ(changedCells(before, form->BufImage, game().CellSize, game().BoardSize), legal);
    for (const search::JudgedMove& m : marks().values)
        EXPECT_EQ(m.value.kind, Judgement::Kind::Estimate) << "far from the end";
    // The hint is the best of them: its frame stands by no lower value.
    ui().Poradittah1->trigger();
    ASSERT_TRUE(marks().hint);
    for (const search::JudgedMove& m : marks().values)
        EXPECT_LE(m.value.rank(), marks().hint->value.rank());

    personMoves();
    EXPECT_TRUE(marks().values.empty());
    ASSERT_TRUE(waitFor([this] { return !marks().values.empty(); }));
    EXPECT_TRUE(marks().belongsTo(game()));
    legal = legalCells(game());
    ASSERT_EQ(marks().values.size(), legal.size());
    for (std::size_t i = 0; i < legal.size(); ++i)
        EXPECT_EQ(marks().values[i].move, legal[i]);

    ui().Hodnocenitah1->trigger();
    EXPECT_TRUE(marks().values.empty());
}

TEST_F(AnalysisTest, NearTheEndEveryValueIsTheExactMarginAndTheHintTheBest)
{
    newGame(ui().clvscl);
    setPosition(game(), {"11111111", "12222221", "12.22.21", "1222.221", "12222221", "12.2.221",
                         "11221111", "1111111."});
    ui().Hodnocenitah1->trigger();
    QTest::keyClick(form.get(), Qt::Key_H);
    ASSERT_TRUE(waitFor([this] { return !marks().values.empty() && marks().hint; }));
    const Position position = Position::from(game());
    search::Solver solver;
    SearchControl control;
    const std::vector<search::MoveMargin> margins = solver.analyse(position, control);
    ASSERT_EQ(marks().values.size(), margins.size());
    int best = -1000;
    for (std::size_t i = 0; i < margins.size(); ++i) {
        EXPECT_EQ(marks().values[i].move, margins[i].move);
        EXPECT_EQ(marks().values[i].value, (Judgement{Judgement::Kind::Margin, margins[i].margin}));
        best = std::max(best, margins[i].margin);
    }
    EXPECT_EQ(marks().hint->value, (Judgement{Judgement::Kind::Margin, best}));
}

// What is being worked out when the game goes away is never shown: neither
// for the game after, nor once the window has gone.
enum class Moment { NewGame, Move, Undo, Close, Destroyed };

class GivenUp : public AnalysisTest, public testing::WithParamInterface<Moment> {};

TEST_P(GivenUp, NoAnswerOfTheGameBeforeIsShown)
{
    // Twelve by twelve: each value takes long enough to be caught under way.
    newGame(ui().clvscl, ui().N12x12);
    personMoves();
    ui().Hodnocenitah1->trigger();
    ui().Prbhhry1->trigger();
    ASSERT_TRUE(form->analyst().busy());
    const Position asked = Position::from(game());
    switch (GetParam()) {
    case Moment::NewGame:
        ui().N8x8->trigger();
        ui().Novhra1->trigger();
        break;
    case Moment::Move:
        personMoves();
        break;
    case Moment::Undo:
        ui().Zpttah1->trigger();
        break;
    case Moment::Close:
        form->close();
        break;
    case Moment::Destroyed:
        parts.reset();
        form.reset();
        return;
    }
    if (GetParam() != Moment::Close) {
        ASSERT_FALSE(Position::from(game()) == asked);
    }
    // Whatever comes in the next seconds belongs to the game on the board;
    // the new position's own values may take longer than that.
    bool stale = false;
    waitFor(
        [&] {
            stale = stale || !(marks().empty() || marks().belongsTo(game()));
            return stale;
        },
        3000);
    EXPECT_FALSE(stale);
    if (GetParam() == Moment::Close) {
        EXPECT_TRUE(marks().values.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, GivenUp,
                         testing::Values(Moment::NewGame, Moment::Move, Moment::Undo, Moment::Close,
                                         Moment::Destroyed));

// The list holds the start and every move, passes included, the position on
// the board marked; a click goes to a position as undo and redo would, and a
// move made there drops the moves after it.
TEST_F(AnalysisTest, TheListFollowsTheGameAndAClickShowsThatPosition)
{
    newGame(ui().clvscl);
    // Room on the right of the board for the list.
    form->move(0, 0);
    ui().Prbhhry1->trigger();
    MoveListWindow* list = form->moveListWindow();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_FALSE(list->frameGeometry().intersects(form->frameGeometry())) << "beside the board";
    for (int i = 0; i < 3; ++i)
        personMoves();
    click(cellCentre(0, 0), Qt::RightButton);
    ASSERT_EQ(game().moves().size(), 4u);
    EXPECT_EQ(list->rowCount(), 5u);
    EXPECT_EQ(list->markedRow(), 4u);
    QTableWidget* table = moveTable();
    EXPECT_EQ(table->item(4, 2)->text(), QStringLiteral("pas"));
    const GameMove& first = game().moves().front();
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->item(1, 2)->text(), QString::fromStdString(notation::cellName(first.move, 8)));
    EXPECT_TRUE(table->item(1, 3)->text().startsWith(QStringLiteral("1: ")));

    std::vector<std::string> boards;
    for (const char* step : {"1", "3", "0", "2"}) {
        SCOPED_TRACE(step);
        const std::size_t row = std::stoul(step);
        clickRow(int(row));
        EXPECT_EQ(game().moves().size(), row);
        EXPECT_EQ(list->markedRow(), row);
        EXPECT_EQ(list->rowCount(), 5u) << "the line stays";
        EXPECT_TRUE(game().IsConsistent());
    }
    EXPECT_TRUE(ui().Zpttah1->isEnabled());
    EXPECT_TRUE(ui().Znovu1->isEnabled());
    ui().Znovu1->trigger();
    EXPECT_EQ(list->markedRow(), 3u);

    clickRow(1);
    personMoves();
    EXPECT_EQ(list->rowCount(), 3u);
    EXPECT_EQ(list->markedRow(), 2u);
    EXPECT_FALSE(ui().Znovu1->isEnabled());

    // The graph has a point for every position, the marked one apart.
    ASSERT_TRUE(waitFor([list] { return list->valueSeries().count() == 3; }));
    ASSERT_EQ(list->markSeries().count(), 1);
    EXPECT_EQ(list->markSeries().at(0).x(), 2.0);
}

// A pasted game near its end: the graph's last point is the exact margin of
// the position for player 1, whoever is to move.
TEST_F(AnalysisTest, TheGraphEndsWithTheExactMarginForPlayer1)
{
    newGame(ui().clvscl);
    std::mt19937 rng(21);
    Position p = Position::start(8);
    std::string text;
    while (p.size() * p.size() - p.stoneCount(Player::First) - p.stoneCount(Player::Second) > 10) {
        std::vector<Move> moves;
        for (const Move m : p.legalMoves(p.toMove()))
            moves.push_back(m);
        const Move m = moves[rng() % moves.size()];
        text += notation::cellName(m, 8);
        p = p.play(m);
        if (p.isOver()) {
            p = Position::start(8);
            text.clear();
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    ui().Vloitzpis1->trigger();
    ASSERT_TRUE(Position::from(game()) == p);
    ui().Prbhhry1->trigger();
    MoveListWindow* list = form->moveListWindow();
    const std::size_t last = game().moves().size();
    ASSERT_TRUE(waitFor([list, last] {
        const QLineSeries& s = list->valueSeries();
        return s.count() > 0 && s.at(s.count() - 1).x() == double(last);
    }));
    search::Solver solver;
    SearchControl control;
    const int margin = solver.solve(p, control).margin;
    const int forFirst = p.toMove() == Player::First ? margin : -margin;
    const QLineSeries& s = list->valueSeries();
    EXPECT_EQ(s.at(s.count() - 1).y(), double(forFirst));
}

// A test run plays on the window's game: nothing is asked or shown meanwhile.
TEST(AnalysisDuringATestRun, NothingIsWorkedOutOrDrawn)
{
    TForm6 form6;
    TForm1 form1;
    std::vector<MessageRequest> messages;
    Messages::setHandler([&](const MessageRequest& r) { messages.push_back(r); });
    form6.setMainWindow(&form1);
    form1.setTestWindow(&form6);
    form1.show();
    findPart<QAction>(form1, "N12x12")->trigger();
    findPart<QAction>(form1, "Novhra1")->trigger();
    findPart<QAction>(form1, "Hodnocenitah1")->trigger();
    ASSERT_TRUE(form1.analyst().busy());
    form1.Testovat1Click();
    EXPECT_FALSE(findPart<QAction>(form1, "Hodnocenitah1")->isEnabled());
    const TestWindowParts ui6(form6);
    ui6.CheckBox1->setChecked(true);
    ui6.Edit1->setText(QStringLiteral("2"));
    bool answered = false;
    repeatUntil(
        &form6,
        [&] {
            if (!form6.Running()) return false;
            answered = answered || !form1.boardMarks().empty();
            return false;
        },
        1);
    QTest::mouseClick(ui6.Button1, Qt::LeftButton);
    EXPECT_FALSE(form6.Running());
    EXPECT_FALSE(answered);
    ASSERT_TRUE(waitFor([&] { return !form1.analyst().busy(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form1.boardMarks().empty());
    EXPECT_TRUE(messages.empty());
    Messages::setHandler({});
}

} // namespace
