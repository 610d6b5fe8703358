// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>

#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "mainwindow/mainwindow.h"
#include "startup/processclock.h"
#include "startup/splashwindow.h"
#include "testmode/testwindow.h"

namespace {
// Calls back once, when the watched window is first shown.
class ShowWatcher : public QObject {
public:
    // The window becomes the watcher's parent, so a window that is destroyed without ever being
    // shown takes its watcher with it.
    ShowWatcher(QWidget* window, std::function<void()> shown)
        : QObject(window), shown_(std::move(shown))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && shown_) {
            // The callback is moved out before it runs, so a second Show event arriving during the
            // call finds shown_ empty and does nothing. Deletion is left to the event loop because
            // this object is still inside its own filter.
            std::exchange(shown_, {})();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> shown_;
};
} // namespace

Startup::Startup() : Startup(Options()) {}

Startup::Startup(Options options) : options_(std::move(options)) {}

Startup::~Startup() = default;

bool Startup::isFinished() const
{
    // Before start() there is no splash yet, and the answer is simply false.
    return form2_ && form2_->isFinished();
}

void Startup::start()
{
    form2_ = std::make_unique<TForm2>();
    created(QStringLiteral("Form2"));
    form7_ = std::make_unique<TForm7>();
    created(QStringLiteral("Form7"));

    showSplash();
    form2_->startTimer1(options_.timerInterval);

    createWindow(
        QCoreApplication::translate("Startup", "Inicializace okna \"Testování úspěšnosti\""), 10,
        QStringLiteral("Form6"), [this] { form6_ = std::make_unique<TForm6>(); });
    createWindow(QCoreApplication::translate("Startup", "Inicializace okna \"O aplikaci...\""), 20,
                 QStringLiteral("Form3"), [this] { form3_ = std::make_unique<TForm3>(); });
    createWindow(QCoreApplication::translate("Startup", "Inicializace Hlavního okna..."), 30,
                 QStringLiteral("Form1"), [this] { form1_ = std::make_unique<TForm1>(); });
    // This constructor reports its own progress, so the gauge can move while it runs; createWindow
    // then sets it to 100.
    createWindow(QCoreApplication::translate("Startup", "Inicializace okna \"Prohlížeč nápovědy\""),
                 100, QStringLiteral("Form5"), [this] {
                     form5_ = std::make_unique<TForm5>(
                         nullptr, [this](int percent) { form2_->showProgress(percent); });
                 });
    reportTime("all windows exist");

    // The windows must know each other and the watcher must be installed before finishStartup,
    // which may show the game at once and return only after it has closed.
    connectWindows();
    reportWhenShown(form1_.get(), "main window shown");
    form2_->finishStartup();
}

template <typename Create>
void Startup::createWindow(const QString& status, int gauge, const QString& name, Create create)
{
    form2_->showStatus(status);
    // Creating a window blocks the event loop, so the new status is painted now. The same call
    // lets Timer1 tick and clicks on the splash arrive while start-up is still going on.
    QCoreApplication::processEvents();
    create();
    created(name);
    QCoreApplication::processEvents();
    form2_->showProgress(gauge);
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
    // The wait ends when the window is exposed or after 250 ms, whichever comes first, so a window
    // system that never exposes the splash cannot hold up start-up.
    while (form2_->windowHandle() && !form2_->windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Unlike update(), repaint() draws at once, before the next constructor occupies the thread.
    form2_->repaint();
    reportTime("splash painted");
}

void Startup::connectWindows()
{
    // The test window wires itself to the main window, which knows it only as
    // a TestRunWindow.
    form6_->setMainWindow(form1_.get());
    form1_->setHelpWindow(form5_.get());
    form1_->setAboutBox(form3_.get());
    form2_->setWindows(form1_.get(), form5_.get());
}

void Startup::reportWhenShown(QWidget* window, const char* what)
{
    // The window owns the watcher, so the pointer need not be kept. Without reportTimes no filter
    // is installed at all.
    if (options_.reportTimes) new ShowWatcher(window, [this, what] { reportTime(what); });
}

void Startup::reportTime(const char* what) const
{
    if (options_.reportTimes)
        std::fprintf(stderr, "tumbrik: %s %lld ms after process start\n", what,
                     static_cast<long long>(millisecondsSinceProcessStart()));
}
