#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace scrivora {

// Finds in plain text what the editor shows as links: addresses with a known scheme ("http://",
// "file:///", "mailto:", ...) and addresses beginning with "www.". An address runs to the next blank;
// closing punctuation right after it belongs to the sentence, not to the address.
class LinkFinder {
public:
    struct Link {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    static QList<Link> find(const QString& text);
    // The link that covers the character at `offset`, or an empty text.
    static QString linkAt(const QString& text, qsizetype offset);
    // What a link text names, read as LinkScheme::fromHref() reads it; a "www." address is taken as a
    // web address.
    static QUrl urlOf(const QString& link);
};

}  // namespace scrivora
