/*
 * Turns import problems into English sentences for the command line and the log.
 */
#include "exchange/ImportProblem.h"

namespace scrivora {

QString ImportProblem::englishText() const {
    switch (kind) {
    case Kind::Unreadable:
        return QStringLiteral("%1 cannot be read (%2); nothing was imported").arg(file, detail);
    case Kind::Damaged:
        return QStringLiteral("%1 is damaged or not in its format (%2); nothing was imported").arg(file, detail);
    case Kind::Encrypted:
        return QStringLiteral("%1 is password-protected and cannot be imported; nothing was imported").arg(file);
    case Kind::UnknownFormat:
        return QStringLiteral("%1 is in no format the import knows; nothing was imported").arg(file);
    case Kind::Cancelled:
        return QStringLiteral("the import of %1 was cancelled; nothing was imported").arg(file);
    case Kind::Skipped:
        break;
    }
    // Skipped shares this fallback after the switch, giving "file: skipped detail"; every refusal
    // instead ends by saying nothing was imported.
    return QStringLiteral("%1: skipped %2").arg(file, detail);
}

QString englishTexts(const QList<ImportProblem>& problems) {
    QStringList lines;
    for (const ImportProblem& problem : problems) lines << problem.englishText();
    // One line per problem; an empty list gives an empty string.
    return lines.join(u'\n');
}

}  // namespace scrivora
