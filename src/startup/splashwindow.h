// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class QTimer;
class TForm5;

namespace Ui {
class TForm2;
}

// The splash: the first window of the program and its main window for the
// whole run. It shows the progress of start-up, then hands over to the game,
// which it shows modally; when the game's window closes, the splash closes
// and the program ends.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The windows the handlers open, known once start-up has created them.
    void setWindows(QWidget* mainWindow, TForm5* helpWindow);

    // Start-up tells the splash how far it has got.
    void showStatus(const QString& text);
    void showProgress(int percent);
    // Starts Timer1, which counts from the moment the splash has been shown.
    void startTimer1(int intervalMs);
    // Every window exists: the splash takes up a click on its link that came
    // before, waits for the user while Timer1 runs, or goes on to the game at
    // once when Timer1 has already ticked.
    void finishStartup();

    void Button1Click();
    void Timer1Timer();
    void StaticText6Click();

    // A click on the link label that came before the windows existed.
    bool linkPending() const { return linkPending_; }
    // The game has been shown and its window closed.
    bool isFinished() const { return finished_; }

signals:
    // Emitted after the splash has closed at the end of the game.
    void finished();

public slots:
    // Escape does not close the splash: it is the application's main window.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ui::TForm2* ui;
    QTimer* Timer1;
    QWidget* mainWindow_ = nullptr;
    TForm5* helpWindow_ = nullptr;
    bool placed_ = false;
    bool linkPending_ = false;
    bool closing_ = false;
    bool finished_ = false;
};
