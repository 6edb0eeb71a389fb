#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scrivora {

// Dates as the interface shows them (status bar, backup list, recovery questions), in the date and
// time format of the interface language. Documents keep storing their own fixed form; only what is
// shown follows the language.
class ShownDates {
public:
    // `language` as language files are named ("english"); empty for the built-in Russian texts.
    static void setInterfaceLanguage(const QString& language);
    // The desktop's own (default) locale when it speaks the interface language (its date order, its
    // 12- or 24-hour clock), else that language's usual one.
    static QLocale locale();
    static QString dateTime(const QDateTime& when);
    // A stored `date` attribute as shown. The built-in texts show it as stored, and so does every
    // language for a text that is not a stored date.
    static QString storedDate(const QString& stored);
    // The short date, a blank and the long time of `locale`, without the time zone.
    static QString format(const QDateTime& when, const QLocale& locale);
};

}  // namespace scrivora
