#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "common/tumbrikicon.h"

// Writes the program's icon as PNG files for the freedesktop icon theme:
// <directory>/<size>x<size>/apps/tumbrik.png for each size.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumbrik-makeicons DIRECTORY\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(sub) ||
            !tumbrikIcon(size).save(root.filePath(sub + QStringLiteral("/tumbrik.png")))) {
            std::fprintf(stderr, "tumbrik-makeicons: cannot write %s\n", qPrintable(sub));
            return 1;
        }
    }
    return 0;
}
