// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "common/tumbrikicon.h"

// Writes the program's icon as PNG files for the freedesktop icon theme:
// <directory>/<size>x<size>/apps/<name>.png for each size.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tumbrik-makeicons DIRECTORY NAME SIZE...\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString file = QStringLiteral("/%1.png").arg(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "tumbrik-makeicons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(sub) || !tumbrikIcon(size).save(root.filePath(sub + file))) {
            std::fprintf(stderr, "tumbrik-makeicons: cannot write %s\n", qPrintable(sub));
            return 1;
        }
    }
    return 0;
}
