#include "dialogs/helpwindow.h"

#include "common/centre.h"
#include "common/gauge.h"
#include "ui_helpwindow.h"

#include <QShowEvent>

TForm5::TForm5(QWidget* parent, TGauge* startupGauge) : QDialog(parent), ui(new Ui::TForm5)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FormCreate(startupGauge);
}

TForm5::~TForm5()
{
    delete ui;
}

void TForm5::FormCreate(TGauge* startupGauge)
{
    if (startupGauge) startupGauge->SetProgress(50);
    Go(QStringLiteral("help.htm"));
}

void TForm5::Go(const QString& page)
{
    ui->WebBrowser1->Navigate(page);
}

void TForm5::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (!isMaximized()) centreOnPrimaryScreen(*this);
    }
    QDialog::showEvent(event);
}
