/*
 * Converts a pipe-separated filter into Qt name filters, one entry for each description and
 * pattern pair.
 */
#include "dialogs/FileDialogFilter.h"

namespace scrivora {

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    // A trailing description without a pattern is dropped: "A|*.a;*.b|B" gives only "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        nameFilters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return nameFilters;
}

}  // namespace scrivora
