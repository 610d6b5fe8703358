#include "dialogs/namedialog.h"

#include "common/formfont.h"
#include "ui_namedialog.h"

TForm7::TForm7(QWidget* parent) : QDialog(parent), ui(new Ui::TForm7)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(146, 103);
    setFont(formFont());
}

TForm7::~TForm7()
{
    delete ui;
}
