#pragma once

#include "search/FoldedText.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace scrivora {

// How a search text is matched beyond the fields it looks in.
struct MatchOptions {
    bool wholeWord = false;
    bool matchCase = false;
    bool regularExpression = false;

    bool operator==(const MatchOptions&) const = default;
};

// Where a text holds the search text: how often, and the first place.
struct Occurrences {
    int count = 0;
    int start = -1;
    int length = 0;
};

// One search text, ready to be looked for in many texts. Without "match case" the folded forms are
// compared, as the window's search always did, byte by byte in UTF-8; with it only a text whose folded
// form holds the folded search text is read as written. A regular expression reads the text as
// written, ignoring case unless told. A copy may be used on another thread.
class TextMatcher {
public:
    TextMatcher(const QString& searchText, MatchOptions options);

    // Nothing can be found: a blank search text, or an expression that does not compile.
    bool isEmpty() const { return needle_.isEmpty() || !errorText_.isEmpty(); }
    // Why the expression does not compile, with the place; empty when it does or is no expression.
    QString errorText() const { return errorText_; }
    const MatchOptions& options() const { return options_; }

    Occurrences find(const FoldedText& text) const;

private:
    Occurrences findFolded(const QByteArray& text) const;
    Occurrences findPlain(const QString& text) const;
    Occurrences findExpression(const QString& text) const;
    bool standsAlone(const QString& text, qsizetype start, qsizetype length) const;

    MatchOptions options_;
    QString needle_;  // trimmed; folded unless the case must match
    QByteArray foldedNeedle_;  // in UTF-8
    int foldedLength_ = 0;     // in UTF-16 units
    qsizetype rareAt_ = 0;     // the place in `foldedNeedle_` of its byte least common in texts
    QRegularExpression expression_;
    QString errorText_;
};

}  // namespace scrivora
