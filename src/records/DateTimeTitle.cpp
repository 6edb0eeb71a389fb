#include "records/DateTimeTitle.h"

#include "localization/ShownDates.h"

namespace scrivora {

QString dateTimeTitle(const QDateTime& when, const QLocale& locale) {
    // Midnight as the title shows it: to the second, whatever milliseconds the clock had.
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return locale.toString(when.date(), QLocale::ShortFormat);
    return ShownDates::format(when, locale);
}

}  // namespace scrivora
