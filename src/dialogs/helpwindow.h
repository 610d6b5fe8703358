#pragma once

#include <QDialog>
#include <QString>

class TGauge;

namespace Ui {
class TForm5;
}

// The help viewer: one HTML view that fills the window. The pages lie in the
// program's directory; the program changes the page only through Go.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    // startupGauge is the splash's progress bar, moved on while the viewer is
    // created during start-up; it may be null.
    explicit TForm5(QWidget* parent = nullptr, TGauge* startupGauge = nullptr);
    ~TForm5() override;

    void Go(const QString& page);

    Ui::TForm5* ui;

protected:
    // Centred on the screen the first time it is shown; later showings keep
    // where the user left it.
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void FormCreate(TGauge* startupGauge);
};
