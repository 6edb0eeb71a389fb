/*
 * Edits mimeapps.list text as lines split on '\n' and joined back the same way, so untouched lines
 * and other groups keep their bytes. Each call splits the text again, so calls may come in any
 * order.
 */
#include "config/MimeAppsList.h"

#include <QStringList>

namespace scrivora {

namespace {

const QString Group = QStringLiteral("[Default Applications]");

QString keyOf(const QString& line) {
    return line.section(QLatin1Char('='), 0, 0).trimmed();
}

}  // namespace

MimeAppsList::MimeAppsList(const QString& text) : text_(text) {}

int MimeAppsList::findKey(const QStringList& lines, const QString& mimeType, int* groupEnd) const {
    *groupEnd = -1;
    bool inGroup = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The next header ends the group, so only the first matching group is searched.
            if (inGroup) return -1;
            inGroup = line == Group;
            if (inGroup) *groupEnd = i + 1;
            continue;
        }
        if (!inGroup) continue;
        // Blank lines at the group's end don't move groupEnd: in "[Default
        // Applications]\na=x;\n\n[Other]" a new key goes at index 2, before the blank line.
        if (!line.isEmpty()) *groupEnd = i + 1;
        if (keyOf(line) == mimeType) return i;
    }
    return -1;
}

QString MimeAppsList::defaultFor(const QString& mimeType) const {
    int groupEnd = -1;
    const QStringList lines = text_.split(QLatin1Char('\n'));
    const int at = findKey(lines, mimeType, &groupEnd);
    // Everything after the first '=' is the value, trimmed; a missing key gives a null QString.
    return at < 0 ? QString() : lines.at(at).section(QLatin1Char('='), 1).trimmed();
}

void MimeAppsList::setDefault(const QString& mimeType, const QString& value) {
    QStringList lines = text_.split(QLatin1Char('\n'));
    if (text_.isEmpty()) lines.clear();
    int groupEnd = -1;
    const int at = findKey(lines, mimeType, &groupEnd);
    const QString line = mimeType + QLatin1Char('=') + value;
    if (at >= 0) {
        lines[at] = line;
    } else if (groupEnd >= 0) {
        lines.insert(groupEnd, line);
    } else {
        // From "a=b" this gives "a=b\n\n[Default Applications]\nT=V\n": a blank line comes before
        // the new group, and the final empty line ends the text with a newline.
        if (!lines.isEmpty() && !lines.last().isEmpty()) lines << QString();
        lines << Group << line << QString();
    }
    text_ = lines.join(QLatin1Char('\n'));
}

void MimeAppsList::removeDefault(const QString& mimeType) {
    QStringList lines = text_.split(QLatin1Char('\n'));
    int groupEnd = -1;
    const int at = findKey(lines, mimeType, &groupEnd);
    if (at < 0) return;
    lines.removeAt(at);
    text_ = lines.join(QLatin1Char('\n'));
}

}  // namespace scrivora
