// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLocale;
class QTranslator;

// The languages of the windows. Czech is the program's own: the sources hold
// its texts, so it needs no catalogue of ours. English is a translation.
enum class Language { Czech, English };

// English for a locale whose language is English; Czech for every other one,
// the C and POSIX locales and the languages without a translation included.
Language languageFor(const QLocale& locale);

// The language whose texts are installed: Czech while no English texts are.
Language currentLanguage();

// Installs the texts of a language into the application for as long as it
// lives. Czech gets Qt's own Czech texts (buttons, file dialogs) and nothing
// of ours; English gets our catalogue, Qt's own texts being English already.
class InstalledLanguage {
public:
    explicit InstalledLanguage(Language language);
    ~InstalledLanguage();
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;

    // The names of the catalogues installed ("qtbase_cs", "tumbrik_en").
    const QStringList& catalogues() const { return catalogues_; }

private:
    Language previous_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    QStringList catalogues_;
};

// Before the application object exists, and while it is being made, no
// catalogue can be installed: the command line's answers and the messages of
// a failed start look their texts up here, in the language of the system's
// locale. lupdate reads these calls as it reads QCoreApplication::translate.
namespace Early {
QString translate(const char* context, const char* sourceText);
}
