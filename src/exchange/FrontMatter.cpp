/*
 * Separates a leading block of key-value metadata from a note's text, reading its title, tags,
 * weight and date and keeping the rest as the body. split() returns the text unchanged as the body
 * unless the first line is "---" and a later line closes the block with "---" or "...". The
 * helpers turn values into unquoted strings, tag lists and dates.
 */
#include "exchange/FrontMatter.h"

#include <QRegularExpression>

namespace scrivora {

namespace {

QString unquoted(QString value) {
    value = value.trimmed();
    // Only a matching pair of quotes is removed: 'a' gives a, while a value opening with one kind
    // of quote and closing with the other stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// "[a, b]", "a, b" or "a b" (the one-line forms notes carry).
QStringList inlineList(QString value) {
    value = value.trimmed();
    if (value.startsWith(u'[') && value.endsWith(u']')) value = value.mid(1, value.size() - 2);
    // Any comma decides the separator: "x y, z" gives "x y" and "z", while "x y" gives x and y.
    const QRegularExpression separator(value.contains(u',') ? QStringLiteral(",") : QStringLiteral("\\s+"));
    QStringList items;
    for (const QString& item : value.split(separator, Qt::SkipEmptyParts))
        if (const QString tag = unquoted(item); !tag.isEmpty()) items << tag;
    return items;
}

QDateTime dateOf(const QString& value) {
    const QString text = unquoted(value);
    // The ISO forms are tried first, then three fixed patterns; an invalid date results when none
    // matches.
    for (const Qt::DateFormat format : {Qt::ISODate, Qt::ISODateWithMs}) {
        const QDateTime date = QDateTime::fromString(text, format);
        if (date.isValid()) return date;
    }
    for (const QString& pattern : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                   QStringLiteral("dd.MM.yyyy hh:mm:ss")}) {
        const QDateTime date = QDateTime::fromString(text, pattern);
        if (date.isValid()) return date;
    }
    return {};
}

}  // namespace

FrontMatter FrontMatter::split(const QString& text) {
    FrontMatter matter;
    matter.body = text;
    QStringList lines = text.split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("---")) return matter;
    qsizetype end = 1;
    while (end < lines.size() && lines.at(end).trimmed() != QLatin1String("---") &&
           lines.at(end).trimmed() != QLatin1String("..."))
        ++end;
    if (end == lines.size()) return matter;
    QString listKey;
    for (qsizetype i = 1; i < end; ++i) {
        const QString line = lines.at(i);
        const QString trimmed = line.trimmed();
        // A "- item" line adds a tag only while the last key read was tags or keywords; listKey
        // carries that key across lines.
        if (trimmed.startsWith(QLatin1String("- ")) && listKey == QLatin1String("tags")) {
            matter.tags << unquoted(trimmed.mid(2));
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        // Indented lines and lines with nothing before a colon are skipped, so nested keys are
        // ignored.
        if (colon <= 0 || line.front().isSpace()) continue;
        // Keys are compared trimmed and lower-cased; among date, updated and modified, the last
        // one in the block wins.
        listKey = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1);
        if (listKey == QLatin1String("tags") || listKey == QLatin1String("keywords"))
            matter.tags << inlineList(value);
        else if (listKey == QLatin1String("title"))
            matter.title = unquoted(value);
        else if (bool number = false; listKey == QLatin1String("weight")) {
            const int weight = unquoted(value).toInt(&number);
            // A weight that is not an integer leaves the field as it was.
            if (number) matter.weight = weight;
        }
        else if (listKey == QLatin1String("date") || listKey == QLatin1String("updated") ||
                 listKey == QLatin1String("modified"))
            matter.date = dateOf(value);
        // Keywords carry on as tags, so "- item" lines under that key are read as tags.
        if (listKey == QLatin1String("keywords")) listKey = QStringLiteral("tags");
    }
    // The body starts after the closing line: "---", "title: A", "---", "Text" gives title A and
    // body "Text".
    matter.body = lines.mid(end + 1).join(u'\n');
    return matter;
}

}  // namespace scrivora
