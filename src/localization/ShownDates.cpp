#include "localization/ShownDates.h"

#include "localization/SystemLanguage.h"

#include <QRegularExpression>

namespace scrivora {

namespace {

QString& interfaceLanguage() {
    static QString language;
    return language;
}

// The long time format of the desktop's own locale data names the time zone, which a date shown on
// this machine for this machine has no use for.
QString timeFormatWithoutZone(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

}  // namespace

void ShownDates::setInterfaceLanguage(const QString& language) {
    interfaceLanguage() = language;
}

QLocale ShownDates::locale() {
    const QString& name = interfaceLanguage();
    const QLocale::Language language = name.isEmpty() ? QLocale::Russian : languageNamed(name);
    // The default locale is the system's unless something chose another.
    if (language == QLocale::AnyLanguage || QLocale().language() == language) return QLocale();
    return QLocale(language);
}

QString ShownDates::dateTime(const QDateTime& when) {
    return format(when, locale());
}

QString ShownDates::storedDate(const QString& stored) {
    if (interfaceLanguage().isEmpty()) return stored;
    for (const QString& form : {QStringLiteral("dd.MM.yyyy hh:mm:ss"), QStringLiteral("dd.MM.yyyy hh:mm")}) {
        const QDateTime when = QDateTime::fromString(stored, form);
        if (when.isValid()) return dateTime(when);
    }
    return stored;
}

QString ShownDates::format(const QDateTime& when, const QLocale& locale) {
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormatWithoutZone(locale));
}

}  // namespace scrivora
