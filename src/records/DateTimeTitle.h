#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scrivora {

// A title made of the date and time `when`: the locale's short date, a blank and its long time, or the
// date alone at exactly midnight.
QString dateTimeTitle(const QDateTime& when, const QLocale& locale = QLocale::system());

}  // namespace scrivora
