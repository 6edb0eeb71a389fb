#pragma once

#include "document/NodeList.h"
#include "search/TextMatcher.h"

#include <QString>

#include <vector>

namespace scrivora {

class XmlDocument;

// Which of a node's fields the search looks in.
struct SearchFields {
    bool title = true;
    bool text = false;
    bool tags = false;
};

// Finds the nodes of a document whose title, record text or tags contain a text, letter case aside.
// The window's search and scrivora-cli's search are both this one.
class RecordSearch {
public:
    // The search text as it is looked for: without the blanks and control characters around it, in
    // lower case. A text that is empty then is found nowhere.
    static QString normalizedSearchText(const QString& text);
    // The same without the change of case.
    static QString trimmedSearchText(const QString& text);

    RecordSearch(const XmlDocument& document, SearchFields fields, MatchOptions options = {})
        : document_(document), fields_(fields), options_(options) {}

    // The positions in `nodes` (the document's nodes in top-down order) of the nodes that match, in that
    // order, each once, by the first of title, text and tags that holds the text. The document is
    // indexed for it as the window's index is, all at once.
    std::vector<int> find(const std::vector<DocumentNode>& nodes, const QString& searchText) const;

private:
    const XmlDocument& document_;
    SearchFields fields_;
    MatchOptions options_;
};

}  // namespace scrivora
