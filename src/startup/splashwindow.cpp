// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/splashwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <initializer_list>

#include "common/centre.h"
#include "common/formfont.h"
#include "common/messages.h"
#include "dialogs/helpwindow.h"
#include "startup/modalrun.h"
#include "startup/splashlogo.h"
#include "ui_splashwindow.h"

namespace {
// The fixed layout was measured for a narrower face than ours: where a text
// would not fit its label, its letters move closer together instead.
void fitToWidth(QLabel& label, QFont font)
{
    const int room = label.width() - 2 * label.margin() - 2;
    const int needed = QFontMetrics(font).horizontalAdvance(label.text());
    if (needed > room && label.text().size() > 1)
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              qreal(room - needed) / (label.text().size() - 1));
    label.setFont(font);
}
} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(new Ui::TForm2), Timer1(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());

    setFont(formFont());
    fitToWidth(*ui->StaticText5, formFont(35, true));
    for (QLabel* text :
         std::initializer_list<QLabel*>{ui->StaticText3, ui->StaticText2, ui->StaticText6})
        fitToWidth(*text, text->font());
    ui->StaticText1->setFont(formFont(13));

    ui->Image1->setSource([](qreal ratio) { return splashLogo(ratio); });
    ui->Gauge1->SetMaxValue(100);
    ui->Gauge1->SetProgress(0);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may tick 5 % early or late; the game opens 5 s after the splash.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(5000);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->StaticText6, &LinkLabel::clicked, this, &TForm2::StaticText6Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

TForm2::~TForm2()
{
    delete ui;
}

void TForm2::setWindows(QWidget* mainWindow, TForm5* helpWindow)
{
    mainWindow_ = mainWindow;
    helpWindow_ = helpWindow;
}

void TForm2::showStatus(const QString& text)
{
    ui->StaticText1->setText(text);
}

void TForm2::showProgress(int percent)
{
    ui->Gauge1->SetProgress(percent);
}

void TForm2::startTimer1(int intervalMs)
{
    Timer1->start(intervalMs);
}

void TForm2::finishStartup()
{
    if (linkPending_) {
        StaticText6Click();
        return;
    }
    if (Timer1->isActive()) {
        ui->Button1->setEnabled(true);
        showStatus(tr("Stikněte klávesu"));
        QCoreApplication::processEvents();
        return;
    }
    Button1Click();
}

void TForm2::Button1Click()
{
    Timer1->stop();
    if (!mainWindow_) return;
    hide();
    // The program ends after the game also when the game window fails.
    showingErrors(this, [this] { runUntilClosed(mainWindow_); });
    closing_ = true;
    close();
}

void TForm2::Timer1Timer()
{
    Timer1->stop();
    if (ui->Button1->isEnabled()) Button1Click();
}

void TForm2::StaticText6Click()
{
    Timer1->stop();
    if (!helpWindow_ || !mainWindow_) {
        linkPending_ = true;
        return;
    }
    linkPending_ = false;
    showingErrors(this, [this] {
        helpWindow_->setWindowState(helpWindow_->windowState() | Qt::WindowMaximized);
        helpWindow_->exec();
    });
    Button1Click();
}

void TForm2::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        centreOnPrimaryScreen(*this);
    }
    QDialog::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // Only the end of the game closes the splash; a close request from the
    // window system before that is refused.
    if (!closing_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    finished_ = true;
    emit finished();
}
