// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>

namespace Ui {
class TForm5;
}

// The help viewer: one HTML view that fills the window. The pages lie in the
// program's directory, the English ones in its folder "en"; the program
// changes the page only through Go.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    // Where the viewer reports its progress while start-up creates it: the
    // splash's gauge. Left empty, nothing is reported.
    using Progress = std::function<void(int percent)>;

    explicit TForm5(QWidget* parent = nullptr, Progress startupProgress = {});
    ~TForm5() override;

    void Go(const QString& page);

protected:
    // Centred on the screen the first time it is shown; later showings keep
    // where the user left it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const Progress& startupProgress);
    bool inNormalState() const;

    Ui::TForm5* ui;
    bool placed_ = false;
    // Where the viewer goes back to when it is restored from maximised. The
    // window system may not know: the viewer was first shown maximised (from
    // the splash), and it forgets once the viewer has been shown maximised again.
    QRect normalPlace_;
};
