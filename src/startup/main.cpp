// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "common/language.h"
#include "common/messages.h"
#include "common/tumbrikicon.h"
#include "startup/application.h"
#include "startup/commandline.h"
#include "startup/platformcheck.h"
#include "startup/splashwindow.h"
#include "startup/startup.h"

namespace {
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QStringList arguments(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLine::Parsed command = CommandLine::parse(arguments(argc, argv));
    switch (command.request) {
    case CommandLine::Request::Help:
        print(stdout, CommandLine::helpText());
        return 0;
    case CommandLine::Request::Version:
        print(stdout, CommandLine::versionText());
        return 0;
    case CommandLine::Request::Refuse:
        print(stderr, CommandLine::refusalText(command.refused));
        return 2;
    case CommandLine::Request::Play:
        break;
    }
    if (!PlatformCheck::displayNamed()) {
        print(stderr, PlatformCheck::noDisplayText());
        return 1;
    }
    PlatformCheck::FatalGuard guard;
    TApplication app(argc, argv);
    guard.release();
    // The window system's class name, matching the desktop entry's
    // StartupWMClass; the desktop file name is the Wayland application id. The
    // title "Tumbrik V.1.0" is our own constant (appTitle), never the display name.
    QGuiApplication::setApplicationName(QStringLiteral("tumbrik"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TUMBRIK_APP_ID));
    // The program ends when the splash closes after the game, not when the
    // last visible window happens to close.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // English for an English locale, Czech for every other: Qt's own buttons
    // and file dialogs too.
    const InstalledLanguage language(languageFor(QLocale::system()));
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(tumbrikIcon(size)));
    QGuiApplication::setWindowIcon(icon);

    Startup::Options options;
    options.reportTimes = qEnvironmentVariableIsSet("TUMBRIK_STARTUP_TIMES");
    Startup startup(options);
    try {
        startup.start();
    } catch (const std::exception& e) {
        // Outside any event handler, so the application's own error box is not reached.
        Messages::showError(QString::fromUtf8(e.what()));
        return 1;
    }
    if (startup.isFinished()) return 0;
    QObject::connect(startup.Form2(), &TForm2::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
