// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/namedialog.h"

#include "common/centre.h"
#include "common/formfont.h"
#include "ui_namedialog.h"

#include <QShowEvent>

// Builds a fixed-size dialog from its form and centres it on its first showing only, with placed_
// remembering that this was done.
TForm7::TForm7(QWidget* parent) : QDialog(parent), ui(new Ui::TForm7)
{
    ui->setupUi(this);
    // This call replaces the whole set of flags, so Qt::Dialog has to be named again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setFont(formFont());
}

TForm7::~TForm7()
{
    delete ui;
}

void TForm7::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        centreOnPrimaryScreen(*this);
    }
    QDialog::showEvent(event);
}
