#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QTest>
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/gamehistory.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "startup/application.h"
#include "ui_mainwindow.h"

// One Draw of the shown main window: the board composed off-screen, copied to
// the visible image and repainted at once; and one undo or redo beside it.
namespace {
TForm1* form = nullptr;

void setUp(int size, bool grid, bool hints, int moves)
{
    Ui::TForm1& ui = *form->ui;
    (size == 8 ? ui.N8x8 : size == 10 ? ui.N10x10 : ui.N12x12)->trigger();
    ui.pcvspc->trigger();
    (grid ? ui.Predloha1 : ui.Predloha2)->trigger();
    if (ui.PossibleCur->isChecked() != hints) ui.PossibleCur->trigger();
    if (ui.PossibleOpp->isChecked() != hints) ui.PossibleOpp->trigger();
    Rng::Global().Seed(7);
    ui.Novhra1->trigger();
    TGame& game = form->Game();
    for (int i = 0; i < moves && game.Result == 0; ++i) {
        game.ComputerMove();
        game.CheckEnd();
    }
}

// A game between persons whose moves went through the window, so that they can be taken back.
void setUpHistory(int size, bool grid, bool hints, int moves)
{
    setUp(size, grid, hints, 0);
    Ui::TForm1& ui = *form->ui;
    ui.clvscl->trigger();
    ui.Novhra1->trigger();
    TGame& game = form->Game();
    for (int i = 0; i < moves && game.Result == 0; ++i) {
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
    if (!form->ui->Zpttah1->isEnabled()) state.SkipWithError("nothing was taken back");
}

// The parts of an undo besides its Draw: the snapshot taken and put back,
// the consistency check, and the status panel, whose labels the next
// repaint of the board paints with it.
void BM_SnapshotRoundTrip(benchmark::State& state)
{
    setUpHistory(8, true, true, 10);
    TGame& game = form->Game();
    for (auto _ : state) {
        TGame copy = GameHistory::stateOf(game);
        GameHistory::restoreState(game, std::move(copy));
    }
}

void BM_ConsistencyCheck(benchmark::State& state)
{
    setUpHistory(static_cast<int>(state.range(0)), true, true, 10);
    const TGame& game = form->Game();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.IsConsistent());
}

void BM_StatusPanelRepaint(benchmark::State& state)
{
    setUpHistory(8, true, true, 10);
    Ui::TForm1& ui = *form->ui;
    int n = 0;
    for (auto _ : state) {
        ++n;
        ui.StaticText1->setText(QString::number(n % 2 + 10));
        ui.StaticText2->setText(QString::number(n % 2 + 20));
        ui.StaticText3->setText(QStringLiteral("Na řadě je hráč ") + QString::number(n % 2 + 1));
        ui.Image1->repaint();
    }
}

void BM_Draw(benchmark::State& state)
{
    setUp(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, 10);
    TGame& game = form->Game();
    for (auto _ : state)
        form->Draw(game);
}
// The parts of one draw, to see where its time goes.
void BM_Compose(benchmark::State& state)
{
    setUp(12, true, true, 10);
    QImage image(201, 201, QImage::Format_RGB32);
    Canvas canvas(image);
    for (auto _ : state)
        renderBoard(canvas, form->Game(), {true, true, true});
}

void BM_Repaint(benchmark::State& state)
{
    for (auto _ : state)
        form->ui->Image1->repaint();
}
} // namespace

BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);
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
