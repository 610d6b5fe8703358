// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QHideEvent>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <stdexcept>

#include "common/centre.h"
#include "common/formfont.h"
#include "common/messages.h"
#include "common/textfile.h"
#include "engine/enums.h"
#include "engine/series.h"
#include "engine/tgame.h"
#include "mainwindow/mainwindow.h"
#include "testmode/testcount.h"
#include "testmode/testreport.h"
#include "ui_testwindow.h"

TForm6::TForm6(QWidget* parent)
    : QDialog(parent), SaveDialog1(TFileDialog::Mode::Save, this), ui(new Ui::TForm6)
{
    ui->setupUi(this);
    setFixedSize(size());
    setFont(formFont());
    // Closing the test window only hides it; it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette memoPalette = ui->Memo1->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Window));
    ui->Memo1->setPalette(memoPalette);
    // Room for the nine report lines without a scroll bar.
    ui->Memo1->document()->setDocumentMargin(2);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    FormCreate();
}

TForm6::~TForm6()
{
    delete ui;
}

void TForm6::setMainWindow(TForm1* form)
{
    if (mainWindow_) {
        disconnect(this, &TForm6::runFinished, mainWindow_, &TForm1::moveEnded);
        mainWindow_->setTestWindow(nullptr);
    }
    mainWindow_ = form;
    if (!mainWindow_) return;
    mainWindow_->setTestWindow(this);
    // A close of the main window asked for during the run waits for its end;
    // it is looked at again from the event loop.
    connect(this, &TForm6::runFinished, mainWindow_, &TForm1::moveEnded, Qt::QueuedConnection);
}

void TForm6::showWindow()
{
    show();
    raise();
    activateWindow();
}

bool TForm6::QuietRun() const
{
    return running_ && !ui->CheckBox1->isChecked();
}

void TForm6::FormCreate()
{
    centreOnPrimaryScreen(*this);
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    SaveDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.FileName = QStringLiteral("result.txt");
    SaveDialog1.Filter = tr("Textový soubor") + QStringLiteral("|*.txt");
}

void TForm6::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm6::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TForm6::FormShow()
{
    // As the main window's transient the test window stays in front of it,
    // and takes input even while the main window is shown modally.
    if (mainWindow_ && mainWindow_->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(mainWindow_->windowHandle());
    windowShown_ = true;
    if (mainWindow_) mainWindow_->setTestMenusEnabled(false);
    testNumber_ = 1;
}

void TForm6::FormHide()
{
    if (mainWindow_) mainWindow_->setTestMenusEnabled(true);
    windowShown_ = false;
}

void TForm6::Button3Click()
{
    showingErrors(this, [this] {
        close();
        newGameOnMainWindow();
    });
}

void TForm6::Button2Click()
{
    showingErrors(this, [this] { saveReport(); });
}

void TForm6::saveReport()
{
    if (!SaveDialog1.Execute()) return;
    const QString text = ui->Memo1->toPlainText();
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    try {
        TextFile::writeLines(SaveDialog1.FileName, lines);
    } catch (const std::runtime_error&) {
        throw std::runtime_error(tr("Výsledek testu nelze uložit do souboru %1")
                                     .arg(QDir::toNativeSeparators(SaveDialog1.FileName))
                                     .toStdString());
    }
}

// The main window's "Nová hra", which waits for a move that waits for its sound.
void TForm6::newGameOnMainWindow()
{
    if (mainWindow_) mainWindow_->Reset();
}

void TForm6::Button1Click()
{
    if (!mainWindow_) return;
    if (pressWaiting_) return;
    pressWaiting_ = true;
    mainWindow_->afterMove([this] {
        pressWaiting_ = false;
        showingErrors(this, [this] { startOrStopRun(); });
    });
}

void TForm6::startOrStopRun()
{
    newGameOnMainWindow();
    if (running_) {
        // The run sees the cleared flag after its current move.
        running_ = false;
        return;
    }

    const TestCount count = TestCount::parse(ui->Edit1->text());
    if (count.status == TestCount::Status::NotANumber) {
        Messages::show(MessageKind::Warning, appTitle(), tr("Chybná hodnota!"), this);
        return;
    }
    if (count.status == TestCount::Status::OutOfRange) {
        Messages::show(MessageKind::Warning, appTitle(),
                       tr("Počet testů musí být celé číslo od 1 do 65535."), this);
        return;
    }

    SeriesTally tally;
    prepareRun(count.games);
    try {
        tally = playGames(count.games);
    } catch (...) {
        // A failed game must not leave the window locked, the main window hidden
        // or a close of the main window waiting for a run that is over. The
        // close is carried out once the error has been read.
        finishRun();
        releaseControls();
        Messages::showCaughtError(this);
        runActive_ = false;
        emit runFinished();
        return;
    }
    finishRun();
    writeReport(count.games, tally);
    releaseControls();
    runActive_ = false;
    emit runFinished();
}

void TForm6::prepareRun(std::uint16_t games)
{
    running_ = true;
    runActive_ = true;
    ui->Memo1->clear();
    ui->Button3->setEnabled(false);
    ui->Button2->setEnabled(false);
    ui->ComboBox1->setEnabled(false);
    ui->ComboBox2->setEnabled(false);
    ui->CheckBox1->setEnabled(false);
    ui->Edit1->setEnabled(false);
    ui->Button1->setText(tr("Přerušit"));
    ui->Gauge2->SetProgress(0);
    ui->Gauge2->SetMaxValue(games);
    if (ui->CheckBox1->isChecked()) {
        mainWindow_->show();
        mainWindow_->raise();
        // Where the screen has room, the run's "Přerušit" stays in sight.
        moveBeside(*this, *mainWindow_);
    } else {
        mainWindow_->hide();
    }
}

SeriesTally TForm6::playGames(std::uint16_t games)
{
    SeriesPlan plan;
    plan.tested = testedLevel();
    plan.compared = comparedLevel();
    plan.games = games;
    SeriesHooks hooks;
    runRules_ = mainWindow_->game().Rules;
    hooks.afterMove = [this](TGame& game) {
        runRules_ = game.Rules;
        // No end-of-game box during a run: the status panel only counts.
        if (game.Result == raw(GameResult::Open) && ui->CheckBox1->isChecked())
            mainWindow_->UpdateStatus();
        QCoreApplication::processEvents();
        return running_;
    };
    hooks.afterGame = [this](unsigned long long begun) {
        ui->Gauge2->SetProgress(static_cast<int>(begun));
    };
    return playSeries(mainWindow_->game(), plan, hooks);
}

// A list's first entry is level 1; the tested level plays the side NewGame
// gave the person, and player 1 moves first.
unsigned TForm6::testedLevel() const
{
    return static_cast<unsigned>(ui->ComboBox1->currentIndex() + 1);
}

unsigned TForm6::comparedLevel() const
{
    return static_cast<unsigned>(ui->ComboBox2->currentIndex() + 1);
}

void TForm6::finishRun()
{
    running_ = false;
    ui->Button3->setEnabled(true);
    ui->Button1->setText(tr("Testovat"));
    newGameOnMainWindow();
    ui->Gauge2->SetProgress(0);
}

void TForm6::writeReport(std::uint16_t games, const SeriesTally& tally)
{
    TestReport report;
    report.testNumber = testNumber_;
    report.requested = games;
    report.testedLevel = ui->ComboBox1->currentText();
    report.comparedLevel = ui->ComboBox2->currentText();
    report.tally.testedWins = static_cast<std::int32_t>(tally.testedWins);
    report.tally.comparedWins = static_cast<std::int32_t>(tally.comparedWins);
    report.tally.draws = static_cast<std::int32_t>(tally.draws);
    report.stopped = tally.stopped;
    report.rules = runRules_;
    for (const QString& line : report.lines())
        ui->Memo1->appendPlainText(line);
    ui->Memo1->moveCursor(QTextCursor::Start);
}

void TForm6::releaseControls()
{
    ui->ComboBox1->setEnabled(true);
    ui->ComboBox2->setEnabled(true);
    ui->CheckBox1->setEnabled(true);
    ui->Edit1->setEnabled(true);
    ui->Button2->setEnabled(true);
    ++testNumber_;
    if (mainWindow_->isHidden()) {
        mainWindow_->show();
        show();
        raise();
        activateWindow();
    }
}
