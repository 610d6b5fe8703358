#include "dialogs/helpwindow.h"

#include "common/centre.h"
#include "ui_helpwindow.h"

#include <QShowEvent>

TForm5::TForm5(QWidget* parent, Progress startupProgress) : QDialog(parent), ui(new Ui::TForm5)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FormCreate(startupProgress);
}

TForm5::~TForm5()
{
    delete ui;
}

void TForm5::FormCreate(const Progress& startupProgress)
{
    if (startupProgress) startupProgress(50);
    Go(QStringLiteral("help.htm"));
}

void TForm5::Go(const QString& page)
{
    ui->WebBrowser1->navigate(page);
}

void TForm5::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (!isMaximized()) centreOnPrimaryScreen(*this);
    }
    QDialog::showEvent(event);
}
