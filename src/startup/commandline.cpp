// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "common/language.h"

namespace CommandLine {

Parsed parse(const QStringList& arguments)
{
    // The parser only recognises the options: helpText() is what --help prints.
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // "--" only ends the options, and the program has no others to end.
    const bool ok = parser.parse(arguments) && parser.positionalArguments().isEmpty() &&
                    !arguments.mid(1).contains(QStringLiteral("--"));
    if (ok) {
        if (parser.isSet(help)) return {Request::Help, {}};
        if (parser.isSet(version)) return {Request::Version, {}};
        return {Request::Play, {}};
    }
    // The parser's own error texts are English; name the argument as it was typed.
    const QStringList known{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                            QStringLiteral("--version")};
    for (const QString& argument : arguments.mid(1))
        if (!known.contains(argument)) return {Request::Refuse, argument};
    return {Request::Refuse, arguments.mid(1).join(QLatin1Char(' '))};
}

QString helpText()
{
    return Early::translate(
        "CommandLine",
        "Použití: tumbrik [--help | --version]\n"
        "\n"
        "Desková hra reversi s českým rozhraním: deska 8 × 8, 10 × 10 nebo 12 × 12 polí,\n"
        "proti člověku nebo počítači. Bez voleb otevře okno hry.\n"
        "\n"
        "Volby:\n"
        "  -h, --help     vypíše tuto nápovědu a skončí\n"
        "  -v, --version  vypíše verzi programu a skončí\n");
}

QString versionText()
{
    return Early::translate("CommandLine", "Tumbrik %1\nDesková hra reversi s českým rozhraním.\n")
        .arg(QStringLiteral(TUMBRIK_VERSION));
}

QString refusalText(const QString& argument)
{
    return Early::translate("CommandLine",
                            "tumbrik: neznámý argument „%1“; volby vypíše tumbrik --help\n")
        .arg(argument);
}

} // namespace CommandLine
