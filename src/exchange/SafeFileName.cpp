/*
 * Makes file names from arbitrary titles and remembers the names it has handed out, so a repeated
 * title gets a number.
 */
#include "exchange/SafeFileName.h"

#include "text/VisibleText.h"

namespace scrivora::exchange {

namespace {

// Most file systems allow 255 bytes a name; the rest is room for " (NNN)" and the extension.
constexpr qsizetype kMaxNameBytes = 200;

QString shortened(QString name) {
    // The limit is in UTF-8 bytes, so the length is measured that way. One UTF-16 unit is chopped
    // at a time, and a high surrogate left at the end is chopped as well, so no pair is split.
    while (name.toUtf8().size() > kMaxNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    return name;
}

}  // namespace

QString SafeFileName::fromTitle(const QString& title) {
    QString name;
    name.reserve(title.size());
    for (QChar ch : title)
        name += (ch == u'/' || VisibleText::actsOnDisplay(ch.unicode())) ? QChar(u'_') : ch;
    name = name.trimmed();
    // Only the leading run of dots changes: "..notes" becomes "__notes".
    for (qsizetype i = 0; i < name.size() && name[i] == u'.'; ++i) name[i] = u'_';
    name = shortened(name);
    // Checked after shortening and trimming, which can both leave nothing.
    if (name.isEmpty()) name = QStringLiteral("untitled");
    return name;
}

QString SafeFileName::unique(const QString& title, const QString& extension) {
    const QString base = fromTitle(title);
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    QString name = base + suffix;
    // Numbering starts at 2, so the same title three times gives "Notes.txt", "Notes (2).txt" and
    // "Notes (3).txt".
    for (int number = 2; used_.contains(name); ++number)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
    used_.insert(name);
    return name;
}

}  // namespace scrivora::exchange
