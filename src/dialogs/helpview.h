// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

// The HTML view of the help viewer. It shows only pages that lie in its page
// directory (the program's directory, its folder "en" for the English pages,
// unless a test says otherwise), hands web links to the desktop's browser and
// refuses every other target, so a page can never lead the view to an
// arbitrary local file.
class HelpView : public QTextBrowser {
    Q_OBJECT
public:
    // Opens a web link outside the program; false when nothing could open it.
    using ExternalOpener = std::function<bool(const QUrl&)>;

    explicit HelpView(QWidget* parent = nullptr);

    void setPageDirectory(const QString& directory);

    // Loads the page afresh and shows it from its top, also when it is the
    // page already shown, scrolled down or at an anchor.
    void navigate(const QString& page);

    // Replaces QDesktopServices::openUrl for web links; an empty opener restores it.
    static void setExternalOpener(ExternalOpener opener);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    // The file a URL names when it lies inside the page directory (it need
    // not exist); empty for everything else.
    QString insidePath(const QUrl& url) const;
    QUrl resolved(const QUrl& name) const;
    void openWebLink(const QUrl& url);

    QString pageDirectory_;
};
