#include "dialogs/namedialog.h"

#include <QFont>

#include "ui_namedialog.h"

TForm7::TForm7(QWidget* parent) : QDialog(parent), ui(new Ui::TForm7)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(146, 103);
    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);
}

TForm7::~TForm7()
{
    delete ui;
}
