// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QWidget;

// The application's title: the caption of its error boxes. Kept here rather
// than in QGuiApplication::applicationDisplayName, which some platforms append
// to every window caption.
inline QString appTitle()
{
    return QStringLiteral("Tumbrik V.1.0");
}

enum class MessageKind { Error, Warning, Information, Confirmation };

struct MessageRequest {
    MessageKind kind;
    QString title;
    QString text;
};

// Every message box of the program goes through here, so that tests can answer
// it instead of a person. Every box of this program has one OK button.
class Messages {
public:
    using Handler = std::function<void(const MessageRequest&)>;

    static void show(MessageKind kind, const QString& title, const QString& text,
                     QWidget* parent = nullptr);
    // The standard error box: stop icon, the application's title, the message
    // with a full stop added when its last character sorts after ".".
    static void showError(const QString& message, QWidget* parent = nullptr);
    static QString errorText(const QString& message);
    // The standard error box for the exception being handled: its message, or
    // "Neznámá chyba" for one that is no std::exception. Only inside a catch block.
    static void showCaughtError(QWidget* parent = nullptr);

    // Replaces the real boxes; an empty handler restores them.
    static void setHandler(Handler handler);
};

// Runs the work of a slot or a handler and shows what it throws in the
// standard error box. No exception may leave a slot: Qt's signal and event
// code does not expect one, and what its frames hold is lost when one passes.
template <typename Work> void showingErrors(QWidget* parent, Work&& work)
{
    try {
        work();
    } catch (...) {
        Messages::showCaughtError(parent);
    }
}
