// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The folder of the help pages and the chime. An install keeps them in a data
// folder of their own, TUMBRIK_DATA_FROM_PROGRAM away from the program
// (../share/games/tumbrik from /usr/games); in the build folder they lie
// beside the program.
inline QString dataFolder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(TUMBRIK_DATA_FROM_PROGRAM)));
    return QFileInfo(installed).isDir() ? installed : program.path();
}
