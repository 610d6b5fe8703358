// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The common open and save dialogs. Filter holds "description|mask" pairs
// ("Textový soubor|tumbrik*.txt"); FileName is offered when the dialog opens
// and holds the chosen name after it; with no name yet the dialog opens in
// firstFolder(). No question is asked before a file is overwritten, the open
// dialog accepts a name that does not exist, and no dialog keeps a history.
class TFileDialog {
public:
    enum class Mode { Open, Save };

    explicit TFileDialog(Mode mode, QWidget* parent = nullptr);

    // True when the user chose a file; FileName then holds it.
    bool Execute();

    Mode mode() const { return mode_; }

    QString FileName;
    QString Filter;
    QString DefaultExt;
    QString Title;

    // Tests answer the dialogs instead of a person: the handler sees the dialog
    // as it would open and returns the chosen name, or nothing for Cancel.
    // An empty handler restores the real dialogs.
    using Handler = std::function<std::optional<QString>(const TFileDialog&)>;
    static void setHandler(Handler handler);
    // Every dialog from now on answers with this name, or cancels when none is given.
    static void presetAnswer(std::optional<QString> fileName);

    // "a|*.x;*.y|b|*.z" as QFileDialog writes it: "a (*.x *.y);;b (*.z)".
    static QString qtFilter(const QString& filter);
    // The user's documents folder, or the home folder where there is none.
    static QString firstFolder();

private:
    std::optional<QString> runDialog() const;

    Mode mode_;
    QWidget* parent_;
};
