// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/helpview.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "common/language.h"
#include "common/messages.h"
#include "files/regularfile.h"
#include "paths/datafolder.h"

namespace {
HelpView::ExternalOpener& externalOpener()
{
    static HelpView::ExternalOpener opener;
    return opener;
}

bool isWebLink(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool isPageName(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

QString missingPage(const QString& page, const QString& directory)
{
    return QCoreApplication::translate("HelpView",
                                       "<html><head><title>Stránka nenalezena</title></head><body>"
                                       "<h2>Stránka nenalezena</h2>"
                                       "<p>Stránku nápovědy <b>%1</b> se nepodařilo otevřít. "
                                       "Měla by ležet v adresáři programu:</p><p><tt>%2</tt></p>"
                                       "</body></html>")
        .arg(page.toHtmlEscaped(), QDir::toNativeSeparators(directory).toHtmlEscaped());
}

// The Czech pages lie in the program's data folder, the English ones in a folder of their own.
QString pagesOfTheLanguage()
{
    const QString data = dataFolder();
    return currentLanguage() == Language::English ? data + QStringLiteral("/en") : data;
}
} // namespace

HelpView::HelpView(QWidget* parent) : QTextBrowser(parent), pageDirectory_(pagesOfTheLanguage())
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void HelpView::setPageDirectory(const QString& directory)
{
    pageDirectory_ = directory;
}

void HelpView::setExternalOpener(ExternalOpener opener)
{
    externalOpener() = std::move(opener);
}

void HelpView::navigate(const QString& page)
{
    // QTextBrowser loads a page again only when it is another one, and its
    // reload goes back to the anchor last shown, even later, once the hidden
    // view is shown. Emptied first, the view loads the page afresh at its top.
    clear();
    setSource(QUrl::fromLocalFile(QDir(pageDirectory_).filePath(page)));
}

QUrl HelpView::resolved(const QUrl& name) const
{
    if (!name.isRelative()) return name;
    const QUrl base =
        source().isEmpty() ? QUrl::fromLocalFile(pageDirectory_ + QLatin1Char('/')) : source();
    return base.resolved(name);
}

QString HelpView::insidePath(const QUrl& url) const
{
    if (!url.isLocalFile()) return {};
    const QFileInfo file(url.toLocalFile());
    const QString directory = QFileInfo(pageDirectory_).canonicalFilePath();
    if (directory.isEmpty()) return {};
    // Symbolic links and ".." count by where they really lead.
    const QString real = file.exists() ? file.canonicalFilePath()
                                       : QFileInfo(file.absolutePath()).canonicalFilePath() +
                                             QLatin1Char('/') + file.fileName();
    if (!real.startsWith(directory + QLatin1Char('/'))) return {};
    return real;
}

void HelpView::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (name.isEmpty()) {
        QTextBrowser::doSetSource(name, type);
        return;
    }
    const QUrl url = resolved(name);
    if (isWebLink(url)) {
        openWebLink(url);
        return;
    }
    if (!isPageName(url.path()) || insidePath(url).isEmpty()) return;
    QTextBrowser::doSetSource(url, type);
}

void HelpView::openWebLink(const QUrl& url)
{
    const bool opened = externalOpener() ? externalOpener()(url) : QDesktopServices::openUrl(url);
    if (opened) return;
    Messages::show(MessageKind::Warning, appTitle(),
                   tr("Odkaz %1 nelze otevřít: není k dispozici žádný webový prohlížeč.")
                       .arg(url.toDisplayString()),
                   window());
}

QVariant HelpView::loadResource(int type, const QUrl& name)
{
    const QUrl url = resolved(name);
    const QString path = insidePath(url);
    if (path.isEmpty()) return {};
    // A named pipe would hold the window until something came.
    QFile file;
    const int fd = files::openRegularFile(QFile::encodeName(path).constData());
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.readAll();
    if (fd >= 0) ::close(fd);
    if (type == QTextDocument::HtmlResource) return missingPage(url.fileName(), pageDirectory_);
    return {};
}
