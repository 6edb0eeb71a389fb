/*
 * Two message helpers for the command-line tool: one takes a file name off the front of an error
 * reason, the other counts with a plural.
 */
#include "cli/CliError.h"

#include "document/DocumentError.h"

namespace scrivora::cli {

QString reasonWithoutName(const DocumentError& error, const QString& fileName) {
    QString reason = error.reason();
    const QString prefix = fileName + QStringLiteral(": ");
    // Example: the reason "a.ctd: no access" with fileName "a.ctd" gives "no access"; any other
    // reason is returned whole.
    if (reason.startsWith(prefix)) reason.remove(0, prefix.size());
    return reason;
}

QString counted(qsizetype count, const QString& singular) {
    return QStringLiteral("%1 %2%3").arg(count).arg(singular, count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace scrivora::cli
