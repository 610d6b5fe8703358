// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The program's own command line: --help and --version, nothing else. Read
// before any application object exists, so both answer without a display.
namespace CommandLine {

enum class Request { Play, Help, Version, Refuse };

struct Parsed {
    Request request = Request::Play;
    // The first argument that was not understood, for the refusal message.
    QString refused;
};

// arguments[0] is the program's name, as in argv.
Parsed parse(const QStringList& arguments);

QString helpText();
QString versionText();
QString refusalText(const QString& argument);

} // namespace CommandLine
