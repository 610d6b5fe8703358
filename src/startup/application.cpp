#include "startup/application.h"

#include <exception>

#include "common/messages.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Messages::ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        Messages::ShowError(QStringLiteral("Neznámá chyba"));
    }
    return false;
}
