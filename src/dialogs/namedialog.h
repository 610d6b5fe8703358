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

    Ui::TForm7* ui;

protected:
    // Centred on the screen the first time it is shown; later showings keep
    // where the user left it.
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};
