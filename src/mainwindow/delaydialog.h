// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <optional>

namespace Ui {
class DelayDialog;
}

// "Po časové prodlevě...": asks for the delay before the computer moves on
// its own, in seconds, showing the delay as it is.
class DelayDialog : public QDialog {
    Q_OBJECT
public:
    explicit DelayDialog(QWidget* parent = nullptr);
    ~DelayDialog() override;

    // The delay confirmed, in milliseconds; none when the dialog was
    // cancelled. Until a valid delay is typed, OK refuses with a message and
    // shows the old one again.
    std::optional<int> ask(int currentMs);

public slots:
    void accept() override;

private:
    void showDelay(int ms);

    Ui::DelayDialog* ui;
    int currentMs_ = 0;
    int chosenMs_ = 0;
};
