#include <QAction>
#include <QByteArray>
#include <QTest>
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/renderer.h"
#include "startup/application.h"
#include "ui_mainwindow.h"

// One Draw of the shown main window: the board composed off-screen, copied to
// the visible image and repainted at once.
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
