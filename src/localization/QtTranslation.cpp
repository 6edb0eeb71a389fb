/*
 * Keeps at most one Qt "qtbase" translator installed in the application. installedTranslator holds
 * it in a function-local static. installQtTranslation removes and frees the current one before it
 * loads the next.
 */
#include "localization/QtTranslation.h"

#include "localization/SystemLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace scrivora {

namespace {

std::unique_ptr<QTranslator>& installedTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool installQtTranslation(const QString& language) {
    std::unique_ptr<QTranslator>& installed = installedTranslator();
    // The old translator is removed before the new language is tried, so a failed call leaves Qt
    // with no translation, which is its English texts.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    const QLocale::Language wanted = languageNamed(language);
    if (wanted == QLocale::English) return true;
    if (wanted == QLocale::AnyLanguage) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(wanted), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Ownership passes into the static only once the translator is installed, so it outlives this
    // call for as long as Qt uses it.
    installed = std::move(translator);
    return true;
}

}  // namespace scrivora
