// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/aboutbox.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "common/centre.h"
#include "common/formfont.h"
#include "common/tumbrikicon.h"
#include "ui_aboutbox.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(new Ui::TForm3)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());

    setFont(formFont());
    QFont nameFont = formFont(27, true);
    nameFont.setFamilies(QStringList{QStringLiteral("Arial")} + nameFont.families());
    ui->StaticText1->setFont(nameFont);

    ui->Image1->setPixmap(QPixmap::fromImage(tumbrikIcon(32)));

    // Qt has no role for the active window border; the button face is the
    // colour it has in the classic desktop scheme.
    QPalette memoPalette = ui->Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Active, QPalette::Button));
    ui->Memo1->setPalette(memoPalette);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3()
{
    delete ui;
}

void TForm3::Button1Click()
{
    close();
}

void TForm3::FormActivate()
{
    centreOnPrimaryScreen(*this);
}

bool TForm3::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

void TForm3::showEvent(QShowEvent* event)
{
    // Without a window manager a shown window need not become active; centre
    // it for every showing all the same.
    FormActivate();
    QDialog::showEvent(event);
}
