#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QObject>
#include <QPixmap>
#include <QTranslator>
#include <exception>

#include "common/messages.h"
#include "common/tumbrikicon.h"
#include "startup/application.h"
#include "startup/splashwindow.h"
#include "startup/startup.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    // The window system's class name, matching the desktop entry. The title
    // "Tumbrik V.1.0" is our own constant (appTitle), never the display name.
    QGuiApplication::setApplicationName(QStringLiteral("tumbrik"));
    // The program ends when the splash closes after the game, not when the
    // last visible window happens to close.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The program speaks Czech whatever the system's language: Qt's own
    // buttons and file dialogs too.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_cs"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(tumbrikIcon(size)));
    QGuiApplication::setWindowIcon(icon);

    Startup::Options options;
    options.reportTimes = qEnvironmentVariableIsSet("TUMBRIK_STARTUP_TIMES");
    Startup startup(options);
    try {
        startup.Start();
    } catch (const std::exception& e) {
        // Outside any event handler, so the application's own error box is not reached.
        Messages::ShowError(QString::fromUtf8(e.what()));
        return 1;
    }
    if (startup.Finished()) return 0;
    QObject::connect(startup.Form2(), &TForm2::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
