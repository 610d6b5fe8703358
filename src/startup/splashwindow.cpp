#include "startup/splashwindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "dialogs/helpwindow.h"
#include "startup/modalrun.h"
#include "startup/splashlogo.h"
#include "ui_splashwindow.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(new Ui::TForm2), Timer1(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(326, 172);

    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);
    QFont titleFont = ui->StaticText5->font();
    titleFont.setPixelSize(35);
    titleFont.setBold(true);
    ui->StaticText5->setFont(titleFont);
    QFont statusFont = ui->StaticText1->font();
    statusFont.setPixelSize(13);
    ui->StaticText1->setFont(statusFont);

    ui->Image1->setPixmap(QPixmap::fromImage(splashLogo()));
    ui->Gauge1->SetMaxValue(100);
    ui->Gauge1->SetProgress(0);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->StaticText6, &LinkLabel::clicked, this, &TForm2::StaticText6Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

TForm2::~TForm2()
{
    delete ui;
}

void TForm2::SetWindows(QWidget* mainWindow, TForm5* helpWindow)
{
    mainWindow_ = mainWindow;
    helpWindow_ = helpWindow;
}

void TForm2::Button1Click()
{
    Timer1->stop();
    if (!mainWindow_) return;
    hide();
    RunUntilClosed(mainWindow_);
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
    helpWindow_->setWindowState(helpWindow_->windowState() | Qt::WindowMaximized);
    helpWindow_->exec();
    Button1Click();
}

void TForm2::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        QRect frame = frameGeometry();
        frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
        move(frame.topLeft());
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
