#include "records/DateTimeTitle.h"

#include <QRegularExpression>

namespace scrivora {

namespace {

// The long time format of the desktop's own locale data names the time zone, which a title stamped on
// this machine for this machine has no use for.
QString timeFormatWithoutZone(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

}  // namespace

QString dateTimeTitle(const QDateTime& when, const QLocale& locale) {
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // Midnight as the title shows it: to the second, whatever milliseconds the clock had.
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) return date;
    return date + QLatin1Char(' ') + locale.toString(when.time(), timeFormatWithoutZone(locale));
}

}  // namespace scrivora
