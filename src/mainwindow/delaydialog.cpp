// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/delaydialog.h"

#include <QPushButton>

#include "common/formfont.h"
#include "common/language.h"
#include "common/messages.h"
#include "play/delaytext.h"
#include "ui_delaydialog.h"

// Asks for the delay in a modal dialog. ask() remembers the old delay, fills the edit and blocks
// in exec(). accept() either stores the parsed milliseconds for ask() to return, or puts the old
// delay back and stays open.
DelayDialog::DelayDialog(QWidget* parent) : QDialog(parent), ui(new Ui::DelayDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size comes from the form, so this has to follow setupUi().
    setFixedSize(size());
    setFont(formFont());
    connect(ui->Button1, &QPushButton::clicked, this, &DelayDialog::accept);
    connect(ui->Button2, &QPushButton::clicked, this, &DelayDialog::reject);
}

DelayDialog::~DelayDialog()
{
    delete ui;
}

std::optional<int> DelayDialog::ask(int currentMs)
{
    // Kept for accept(), which shows this value again after a refused text.
    currentMs_ = currentMs;
    showDelay(currentMs);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosenMs_;
}

void DelayDialog::showDelay(int ms)
{
    // Seconds as the language writes them: "1,5" in Czech, "1.5" in English.
    const char separator = currentLanguage() == Language::English ? '.' : ',';
    ui->Edit1->setText(QString::fromStdString(delayText(ms, separator)));
    ui->Edit1->selectAll();
    ui->Edit1->setFocus();
}

void DelayDialog::accept()
{
    const DelayInput typed = readDelay(ui->Edit1->text().toStdString());
    if (typed.status != DelayInput::Status::Ok) {
        Messages::show(MessageKind::Warning, appTitle(),
                       tr("Prodleva musí být číslo od 0,1 do 10 sekund."), this);
        // Leaving without QDialog::accept() keeps exec() running, so ask() returns only a delay
        // that readDelay() took, or nothing on a cancel.
        showDelay(currentMs_);
        return;
    }
    chosenMs_ = typed.ms;
    QDialog::accept();
}
