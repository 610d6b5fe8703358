// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/messages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

namespace {
// Sends each message either to the handler that was set or to a modal QMessageBox. The error
// functions build on one another: showCaughtError turns the current exception into text, showError
// passes it through errorText and adds the title, and show picks the way out.
Messages::Handler& handler()
{
    static Messages::Handler h;
    return h;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void Messages::show(MessageKind kind, const QString& title, const QString& text, QWidget* parent)
{
    if (handler()) {
        // The handler replaces the box altogether and is not given the parent.
        handler()({kind, title, text});
        return;
    }
    QMessageBox box(iconOf(kind), title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString Messages::errorText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void Messages::showError(const QString& message, QWidget* parent)
{
    show(MessageKind::Error, appTitle(), errorText(message), parent);
}

void Messages::showCaughtError(QWidget* parent)
{
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()), parent);
    } catch (...) {
        showError(QCoreApplication::translate("Messages", "Neznámá chyba"), parent);
    }
}

void Messages::setHandler(Handler h)
{
    handler() = std::move(h);
}
