// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <cstdint>

#include "common/filedialog.h"
#include "engine/enums.h"
#include "mainwindow/testrunwindow.h"

class TForm1;
struct SeriesTally;

namespace Ui {
class TForm6;
}

// The test window: series of computer-against-computer games between two
// levels on the main window's own game, with a report of the wins. A run is a
// loop inside Button1Click that lets pending events run after every move.
class TForm6 : public QDialog, public TestRunWindow {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    // The test window is created before the main window; this also hands the
    // test window to the main window.
    void setMainWindow(TForm1* form);

    bool Running() const override { return running_; }
    bool runActive() const override { return runActive_; }
    bool WindowShown() const override { return windowShown_; }
    // A run without "Zobrazit průběh": nothing is drawn and the gauges of the
    // main window are left alone.
    bool QuietRun() const override;
    void stopRun() override { running_ = false; }
    void showWindow() override;
    void closeWindow() override { close(); }

    void FormCreate();
    void FormShow();
    void FormHide();
    // A press during a move of the main window's game is taken up once the
    // move has ended: neither a new game nor a run may be laid over it.
    void Button1Click();
    void Button2Click();
    void Button3Click();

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
    // The run's games, through the series loop that the benchmark plays too.
    SeriesTally playGames(std::uint16_t games);
    unsigned testedLevel() const;
    unsigned comparedLevel() const;
    void finishRun();
    void writeReport(std::uint16_t games, const SeriesTally& tally);
    void releaseControls();

    Ui::TForm6* ui;
    TForm1* mainWindow_ = nullptr;
    bool running_ = false;
    bool runActive_ = false;
    bool windowShown_ = false;
    // A press waits for the end of a move; later presses add nothing to it.
    bool pressWaiting_ = false;
    std::int32_t testNumber_ = 1;
    // The rules the run's games were played by, for its report.
    RuleSet runRules_ = RuleSet::Tumbrik;
};
