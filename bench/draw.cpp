// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cmath>

#include "engine/random.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "play/gamehistory.h"
#include "startup/application.h"

// One Draw of the shown main window: the board composed off-screen, copied to
// the visible image and repainted at once; and one undo or redo beside it.
namespace {
TForm1* form = nullptr;

// A menu item or a component of the main window, found by its name.
QAction* item(const char* name)
{
    return form->findChild<QAction*>(QLatin1String(name));
}

template <typename T> T* component(const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

void setUp(int size, bool grid, bool hints, int moves)
{
    item(size == 8 ? "N8x8" : size == 10 ? "N10x10" : "N12x12")->trigger();
    item("pcvspc")->trigger();
    item(grid ? "Predloha1" : "Predloha2")->trigger();
    if (item("PossibleCur")->isChecked() != hints) item("PossibleCur")->trigger();
    if (item("PossibleOpp")->isChecked() != hints) item("PossibleOpp")->trigger();
    Rng::Global().Seed(7);
    item("Novhra1")->trigger();
    TGame& game = form->game();
    for (int i = 0; i < moves && game.Result == raw(GameResult::Open); ++i) {
        game.ComputerMove();
        game.CheckEnd();
    }
}

// A game between persons whose moves went through the window, so that they can be taken back.
void setUpHistory(int size, bool grid, bool hints, int moves)
{
    setUp(size, grid, hints, 0);
    item("clvscl")->trigger();
    item("Novhra1")->trigger();
    TGame& game = form->game();
    for (int i = 0; i < moves && game.Result == raw(GameResult::Open); ++i) {
        QPoint cell;
        for (int y = game.BoardSize; y-- > 0;)
            for (int x = game.BoardSize; x-- > 0;)
                if (game.Board(x, y) & markOf(game.CurrentPlayer)) cell = QPoint(x, y);
        const QPoint at = cell * game.CellSize + QPoint(1, 1);
        form->Image1MouseDown(Qt::LeftButton, at);
        form->Image1MouseUp(Qt::LeftButton, at);
    }
}

// One undo or one redo, in turn: each restores a snapshot and draws once.
void BM_UndoRedo(benchmark::State& state)
{
    setUpHistory(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, 10);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            form->Zpttah1Click();
        else
            form->Znovu1Click();
        undo = !undo;
    }
    if (!item("Zpttah1")->isEnabled()) state.SkipWithError("nothing was taken back");
}

// The parts of an undo besides its Draw: the snapshot taken and put back,
// the consistency check, and the status panel, whose labels the next
// repaint of the board paints with it.
void BM_SnapshotRoundTrip(benchmark::State& state)
{
    setUpHistory(8, true, true, 10);
    TGame& game = form->game();
    for (auto _ : state) {
        TGame copy = GameHistory::stateOf(game);
        GameHistory::restoreState(game, std::move(copy));
    }
}

void BM_ConsistencyCheck(benchmark::State& state)
{
    setUpHistory(static_cast<int>(state.range(0)), true, true, 10);
    const TGame& game = form->game();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.IsConsistent());
}

void BM_StatusPanelRepaint(benchmark::State& state)
{
    setUpHistory(8, true, true, 10);
    QLabel* count1 = component<QLabel>("StaticText1");
    QLabel* count2 = component<QLabel>("StaticText2");
    QLabel* turnLine = component<QLabel>("StaticText3");
    TBoardImage* board = component<TBoardImage>("Image1");
    int n = 0;
    for (auto _ : state) {
        ++n;
        count1->setText(QString::number(n % 2 + 10));
        count2->setText(QString::number(n % 2 + 20));
        turnLine->setText(QStringLiteral("Na řadě je hráč ") + QString::number(n % 2 + 1));
        board->repaint();
    }
}

// What showing any new position costs the window, a move's as an undo's: the
// board drawn once and the status panel's new texts, painted with it. The two
// positions alternate, so every text changes each time.
void BM_ShowPosition(benchmark::State& state)
{
    setUpHistory(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, 10);
    TGame& game = form->game();
    const TGame positions[2] = {GameHistory::stateOf(game), [&] {
                                    form->Zpttah1Click();
                                    return GameHistory::stateOf(game);
                                }()};
    int n = 0;
    for (auto _ : state) {
        GameHistory::restoreState(game, positions[++n % 2]);
        form->Draw(game);
        form->UpdateStatus();
    }
}

void BM_Draw(benchmark::State& state)
{
    setUp(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, 10);
    TGame& game = form->game();
    for (auto _ : state)
        form->Draw(game);
}
// The parts of one draw, to see where its time goes.
void BM_Compose(benchmark::State& state)
{
    setUp(12, true, true, 10);
    QImage image(BoardImageWidthPx, BoardImageWidthPx, QImage::Format_RGB32);
    Canvas canvas(image);
    for (auto _ : state)
        renderBoard(canvas, form->game(), {true, true, true});
}

// The same at a device pixel ratio (in hundredths) above 1, with antialiased
// stones, in the grid look or the high-contrast one.
void BM_ComposeScaled(benchmark::State& state)
{
    setUp(12, true, true, 10);
    const qreal ratio = static_cast<qreal>(state.range(0)) / 100;
    const int side = static_cast<int>(std::ceil(BoardImageWidthPx * ratio));
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    Canvas canvas(image);
    BoardLook look{true, true, true};
    look.highContrast = state.range(1) != 0;
    for (auto _ : state)
        renderBoard(canvas, form->game(), look);
}

void BM_Repaint(benchmark::State& state)
{
    TBoardImage* board = component<TBoardImage>("Image1");
    for (auto _ : state)
        board->repaint();
}
} // namespace

BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeScaled)
    ->ArgNames({"ratio", "contrast"})
    ->Args({150, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)
    ->ArgNames({"size", "grid", "hints"})
    ->Args({12, 1, 1})
    ->Args({12, 0, 1})
    ->Args({8, 1, 1})
    ->Args({8, 0, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsistencyCheck)->ArgName("size")->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusPanelRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPosition)
    ->ArgNames({"size", "grid", "hints"})
    ->Args({12, 1, 1})
    ->Args({8, 0, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)
    ->ArgNames({"size", "grid", "hints"})
    ->Args({12, 1, 1})
    ->Args({12, 0, 1})
    ->Args({8, 1, 1})
    ->Args({8, 0, 0})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    form = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
