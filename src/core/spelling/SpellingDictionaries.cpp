/*
 * Finds the Hunspell dictionaries installed in a list of folders, picks which of them to use for a
 * locale or a writing script, and names them for menus. The folder list comes from nuspell's
 * default paths, and each dictionary is known by the base name of its .aff file. bestFit is the
 * one matching rule behind both defaultChoice and forScript. languageName builds on nativeName and
 * compares a name's shown text with that of every other installed name.
 */
#include "spelling/SpellingDictionaries.h"

#include <nuspell/finder.hxx>

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <filesystem>

namespace scrivora {

namespace {

// Takes the exact name first, else the first name in list order whose language part matches,
// ignoring case. With names {"ru_UA", "ru_RU"}, "ru_RU" gives "ru_RU" and "ru_BY" gives "ru_UA".
QString bestFit(const QStringList& names, const QString& locale) {
    const QString language = locale.section(u'_', 0, 0);
    // Keeps an empty locale, such as forScript passes for a script it has no entry for, from
    // matching any name whose language part is also empty.
    if (language.isEmpty()) return {};
    // The exact match is case-sensitive; only the language fallback ignores case.
    if (names.contains(locale)) return locale;
    for (const QString& name : names)
        if (name.section(u'_', 0, 0).compare(language, Qt::CaseInsensitive) == 0) return name;
    return {};
}

// The language in its own words ("Deutsch", "American English"), capitalised as a menu item starts;
// a name that is no locale stays as it is.
QString nativeName(const QString& name) {
    // A name QLocale cannot read gives the C locale, which the next line catches.
    const QLocale locale(name);
    // Also keeps the name when QLocale settles on a language code other than the one the name
    // starts with.
    if (locale.language() == QLocale::C || locale.name().section(u'_', 0, 0) != name.section(u'_', 0, 0))
        return name;
    QString shown = locale.nativeLanguageName();
    if (shown.isEmpty()) return name;
    // Safe to index because the empty case has already returned.
    shown[0] = shown[0].toUpper();
    return shown;
}

}  // namespace

// Keeps the first of any repeated folder and otherwise keeps nuspell's order, so the user's own
// folder stays in front.
QStringList SpellingDictionaries::defaultFolders() {
    std::vector<std::filesystem::path> paths;
    nuspell::append_default_dir_paths(paths);
    QStringList folders;
    for (const std::filesystem::path& path : paths) {
        const QString folder = QString::fromStdString(path.string());
        if (!folders.contains(folder)) folders.append(folder);
    }
    return folders;
}

QList<SpellingDictionaries::Installed> SpellingDictionaries::installed(const QStringList& folders) {
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.emplace_back(folder.toStdString());
    std::vector<std::filesystem::path> found;
    // Fills `found` with .aff paths in the order the folders are searched, so the first folder
    // holding a name wins below.
    nuspell::search_dirs_for_dicts(paths, found);
    QList<Installed> dictionaries;
    QSet<QString> names;
    for (const std::filesystem::path& aff : found) {
        const QString affFile = QString::fromStdString(aff.string());
        // completeBaseName drops only the last suffix: "en_US.aff" gives "en_US" and
        // "de_DE.frami.aff" gives "de_DE.frami".
        const QString name = QFileInfo(affFile).completeBaseName();
        if (names.contains(name)) continue;
        names.insert(name);
        dictionaries.append({name, affFile});
    }
    // Sorting by QString comparison sets the order that installedNames and bestFit's "first of its
    // language" follow.
    std::sort(dictionaries.begin(), dictionaries.end(),
              [](const Installed& a, const Installed& b) { return a.name < b.name; });
    return dictionaries;
}

QStringList SpellingDictionaries::defaultChoice(const QStringList& installedNames, const QString& interfaceLocale,
                                                const QString& systemLocale) {
    QStringList chosen;
    // The order is the interface, then the system, then English, and a repeat is skipped. With
    // {en_GB, ru_RU} installed and both locales "ru_RU", the result is ["ru_RU", "en_GB"], since
    // "en_US" falls back to the first English name. It is empty when nothing fits.
    for (const QString& locale : {interfaceLocale, systemLocale, QStringLiteral("en_US")}) {
        const QString name = bestFit(installedNames, locale);
        if (!name.isEmpty() && !chosen.contains(name)) chosen.append(name);
    }
    return chosen;
}

QString SpellingDictionaries::forScript(const QStringList& installedNames, QChar::Script script) {
    static const QHash<QChar::Script, QString> usualLocale{
        {QChar::Script_Latin, QStringLiteral("en_US")},    {QChar::Script_Cyrillic, QStringLiteral("ru_RU")},
        {QChar::Script_Greek, QStringLiteral("el_GR")},    {QChar::Script_Armenian, QStringLiteral("hy_AM")},
        {QChar::Script_Georgian, QStringLiteral("ka_GE")}, {QChar::Script_Hebrew, QStringLiteral("he_IL")},
        {QChar::Script_Arabic, QStringLiteral("ar")}};
    // A script missing from the table reads as an empty locale, so bestFit returns empty.
    return bestFit(installedNames, usualLocale.value(script));
}

QString SpellingDictionaries::languageName(const QString& name, const QStringList& installedNames) {
    const QString shown = nativeName(name);
    // A dictionary of the language alone ("de") has no country to tell it by; its country's ones do.
    const QString country = name.section(u'_', 1);
    const auto alike = [&](const QString& other) { return other != name && nativeName(other) == shown; };
    // If `shown == name`, the name is no locale and gets no suffix. A name with no country gets
    // none either. Otherwise the country is added only when some other installed name shows the
    // same text.
    if (shown == name || country.isEmpty() ||
        std::none_of(installedNames.begin(), installedNames.end(), alike))
        return shown;
    return shown + QStringLiteral(" (%1)").arg(country);
}

}  // namespace scrivora
