#include "startup/startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "common/gauge.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "mainwindow/mainwindow.h"
#include "startup/processclock.h"
#include "startup/splashwindow.h"
#include "testmode/testwindow.h"
#include "ui_splashwindow.h"

Startup::Startup() : Startup(Options()) {}

Startup::Startup(Options options) : options_(std::move(options)) {}

Startup::~Startup() = default;

bool Startup::Finished() const
{
    return form2_ && form2_->Finished();
}

void Startup::Start()
{
    form2_ = std::make_unique<TForm2>();
    form2_->Timer1->setInterval(options_.timerInterval);
    created(QStringLiteral("Form2"));
    form7_ = std::make_unique<TForm7>();
    created(QStringLiteral("Form7"));

    showSplash();
    form2_->Timer1->start();

    createWindow(QStringLiteral("Inicializace okna \"Testování úspěšnosti\""), 10,
                 QStringLiteral("Form6"), [this] { form6_ = std::make_unique<TForm6>(); });
    createWindow(QStringLiteral("Inicializace okna \"O aplikaci...\""), 20, QStringLiteral("Form3"),
                 [this] { form3_ = std::make_unique<TForm3>(); });
    createWindow(QStringLiteral("Inicializace Hlavního okna..."), 30, QStringLiteral("Form1"),
                 [this] { form1_ = std::make_unique<TForm1>(); });
    createWindow(QStringLiteral("Inicializace okna \"Prohlížeč nápovědy\""), 100,
                 QStringLiteral("Form5"),
                 [this] { form5_ = std::make_unique<TForm5>(nullptr, form2_->ui->Gauge1); });
    reportTime("all windows exist");

    connectWindows();
    finishStartup();
}

template <typename Create>
void Startup::createWindow(const QString& status, int gauge, const QString& name, Create create)
{
    form2_->ui->StaticText1->setText(status);
    QCoreApplication::processEvents();
    create();
    created(name);
    QCoreApplication::processEvents();
    form2_->ui->Gauge1->SetProgress(gauge);
}

void Startup::created(const QString& name)
{
    if (options_.created) options_.created(name);
}

void Startup::showSplash()
{
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
    // The window system needs a moment to map the window; until then there
    // is nothing to paint on.
    const QDeadlineTimer deadline(250);
    while (form2_->windowHandle() && !form2_->windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    form2_->repaint();
    reportTime("splash painted");
}

void Startup::connectWindows()
{
    form1_->SetTestWindow(form6_.get());
    form6_->SetMainWindow(form1_.get());
    form1_->SetHelpWindow(form5_.get());
    form1_->SetAboutBox(form3_.get());
    form2_->SetWindows(form1_.get(), form5_.get());
}

void Startup::finishStartup()
{
    if (form2_->LinkPending()) {
        form2_->StaticText6Click();
        return;
    }
    if (form2_->Timer1->isActive()) {
        form2_->ui->Button1->setEnabled(true);
        form2_->ui->StaticText1->setText(QStringLiteral("Stikněte klávesu"));
        QCoreApplication::processEvents();
        return;
    }
    form2_->Button1Click();
}

void Startup::reportTime(const char* what) const
{
    if (options_.reportTimes)
        std::fprintf(stderr, "tumbrik: %s %lld ms after process start\n", what,
                     static_cast<long long>(millisecondsSinceProcessStart()));
}
