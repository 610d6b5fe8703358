#include "mainwindow/soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString SoundPlayer::SoundFile() const
{
    if (QFileInfo::exists(FileName)) return FileName;
    // The default is a Windows path: its last part follows the last backslash.
    const QString name = FileName.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}
