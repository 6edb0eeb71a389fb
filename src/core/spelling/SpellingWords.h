#pragma once

#include <QList>
#include <QStringView>

namespace scrivora {

// The words of a paragraph that are worth checking. Tokens a dictionary cannot judge are passed over
// whole: anything holding a digit, web and mail addresses, file paths and names, identifiers.
class SpellingWords {
public:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Span&) const = default;
    };

    static QList<Span> inText(QStringView text);
    // The checked word that holds position `at` (or ends there), or an empty span.
    static Span wordAt(QStringView text, qsizetype at);
};

}  // namespace scrivora
