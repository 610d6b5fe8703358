#pragma once

#include <QDialog>
#include <cstdint>

#include "common/filedialog.h"

class TForm1;
class TGame;
struct TestTally;

namespace Ui {
class TForm6;
}

// The test window: series of computer-against-computer games between two
// levels on the main window's own game, with a report of the wins. A run is a
// loop inside Button1Click that lets pending events run after every move.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    // The test window is created before the main window.
    void SetMainWindow(TForm1* form);

    bool Running() const { return running_; }
    bool WindowShown() const { return windowShown_; }
    // A run without "Zobrazit průběh": nothing is drawn and the gauges of the
    // main window are left alone.
    bool QuietRun() const;
    // Asks the run in progress to stop after its current move.
    void StopRun() { running_ = false; }

    void FormCreate();
    void FormShow();
    void FormHide();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    Ui::TForm6* ui;
    // Keeps the last chosen name for the next save.
    TFileDialog SaveDialog1;

signals:
    // Emitted when a run has ended and its report is written, as the last
    // thing Button1Click does.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startOrStopRun();
    void saveReport();
    void newGameOnMainWindow();
    void prepareRun(std::uint16_t games);
    void playGames(std::uint16_t games, TestTally& tally);
    void playOneGame(TestTally& tally);
    void imposeLevels(TGame& game) const;
    void finishRun();
    void writeReport(std::uint16_t games, const TestTally& tally);
    void releaseControls();

    TForm1* mainWindow_ = nullptr;
    bool running_ = false;
    bool windowShown_ = false;
    bool startPending_ = false;
    std::int32_t testNumber_ = 1;
};
