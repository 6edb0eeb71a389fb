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

}  // namespace scrivora
