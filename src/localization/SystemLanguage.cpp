/*
 * Maps between QLocale languages and the lower-case English names that language files go by,
 * comparing names with ASCII-only lower-casing.
 */
#include "localization/SystemLanguage.h"

#include <QLocale>

namespace scrivora {

QString systemLanguageName() {
    return asciiLowerCase(QLocale::languageToString(QLocale::system().language())).trimmed();
}

QString asciiLowerCase(const QString& text) {
    QString lower = text;
    for (QChar& ch : lower)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + ('a' - 'A'));
    return lower;
}

QLocale::Language languageNamed(const QString& name) {
    const QString wanted = asciiLowerCase(name).trimmed();
    // Tries every enum value after AnyLanguage up to LastLanguage, and the first match wins: "
    // Russian " becomes "russian" and matches QLocale::Russian.
    for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
        const auto language = static_cast<QLocale::Language>(value);
        if (asciiLowerCase(QLocale::languageToString(language)) == wanted) return language;
    }
    return QLocale::AnyLanguage;
}

}  // namespace scrivora
