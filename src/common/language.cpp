// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Chooses between the Czech source texts and the English catalogue and records the choice. An
// InstalledLanguage loads one catalogue, hands it to the application and sets the shared value
// that currentLanguage reads; its destructor undoes both. Early::translate stands apart: it asks a
// translator of its own and neither reads nor changes that value.
Language& installed()
{
    static Language language = Language::Czech;
    return language;
}

const QString OwnCatalogue = QStringLiteral("tumbrik_en");
// Built into the program, so that no installed file can be missing or stale.
const QString OwnCatalogueFolder = QStringLiteral(":/translations");

std::unique_ptr<QTranslator> loaded(const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return nullptr;
    return translator;
}
} // namespace

Language languageFor(const QLocale& locale)
{
    return locale.language() == QLocale::English ? Language::English : Language::Czech;
}

Language currentLanguage()
{
    return installed();
}

InstalledLanguage::InstalledLanguage(Language language) : previous_(installed())
{
    const QString name = language == Language::English ? OwnCatalogue : QStringLiteral("qtbase_cs");
    const QString folder = language == Language::English
                               ? OwnCatalogueFolder
                               : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (std::unique_ptr<QTranslator> translator = loaded(name, folder)) {
        // The application keeps only a pointer, so translators_ must hold the object until the
        // destructor has removed it.
        QCoreApplication::installTranslator(translator.get());
        translators_.push_back(std::move(translator));
        catalogues_.append(name);
    }
    installed() = language;
}

InstalledLanguage::~InstalledLanguage()
{
    for (const std::unique_ptr<QTranslator>& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
    // Nested objects must end in reverse order, as each puts back the language it found.
    installed() = previous_;
}

QString Early::translate(const char* context, const char* sourceText)
{
    // Made on the first call and kept, so a later change of the system's locale has no effect
    // here.
    static const std::unique_ptr<QTranslator> english =
        languageFor(QLocale::system()) == Language::English
            ? loaded(OwnCatalogue, OwnCatalogueFolder)
            : nullptr;
    const QString text = english ? english->translate(context, sourceText) : QString();
    // A text the catalogue lacks comes back empty; the source text stands in for it.
    return text.isEmpty() ? QString::fromUtf8(sourceText) : text;
}
