// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

namespace Ui {
class TForm7;
}

// The player-name dialog. It exists from start-up to the end of the program,
// but no command shows it and nothing reads its text field.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

protected:
    // Centred on the screen the first time it is shown; later showings keep
    // where the user left it.
    void showEvent(QShowEvent* event) override;

private:
    Ui::TForm7* ui;
    bool placed_ = false;
};
