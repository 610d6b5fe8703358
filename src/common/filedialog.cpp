// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/filedialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {
TFileDialog::Handler& handler()
{
    static TFileDialog::Handler h;
    return h;
}
// Qt's file dialog keeps its history in the user's QtProject.conf (under / for
// a user without a home), and the program writes no file it was not asked
// for. The dialog finds that file through the native format's user path;
// under /dev/null no folder can be made, so nothing is read or written.
void keepNoDialogHistory()
{
    static const bool kept = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(kept);
}
} // namespace

TFileDialog::TFileDialog(Mode mode, QWidget* parent)
    : Title(mode == Mode::Save ? QCoreApplication::translate("TFileDialog", "Uložit jako")
                               : QCoreApplication::translate("TFileDialog", "Otevřít")),
      mode_(mode), parent_(parent)
{
}

bool TFileDialog::Execute()
{
    const std::optional<QString> chosen = handler() ? handler()(*this) : runDialog();
    if (!chosen || chosen->isEmpty()) return false;
    FileName = *chosen;
    return true;
}

QString TFileDialog::firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<QString> TFileDialog::runDialog() const
{
    keepNoDialogHistory();
    QFileDialog dialog(parent_, Title);
    dialog.setAcceptMode(mode_ == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(qtFilter(Filter));
    dialog.setDefaultSuffix(DefaultExt);
    // The last name chosen, in its folder; the first time, the user's documents.
    if (FileName.isEmpty())
        dialog.setDirectory(firstFolder());
    else
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void TFileDialog::setHandler(Handler h)
{
    handler() = std::move(h);
}

void TFileDialog::presetAnswer(std::optional<QString> fileName)
{
    setHandler([fileName](const TFileDialog&) { return fileName; });
}

QString TFileDialog::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], masks);
    }
    return filters.join(QStringLiteral(";;"));
}
