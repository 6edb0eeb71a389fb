#pragma once

#include "document/NodeList.h"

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

    RecordSearch(const XmlDocument& document, SearchFields fields) : document_(document), fields_(fields) {}

    // The positions in `nodes` (the document's nodes in top-down order) of the nodes that match, in that
    // order, each once, by the first of title, text and tags that holds the text.
    std::vector<int> find(const std::vector<DocumentNode>& nodes, const QString& searchText) const;

    // The text a reader sees in the node's record, in lower case; empty for a container and for an
    // encrypted record, whose text is not searched.
    QString recordText(const DocumentNode& node) const;
    // The node's eight tags in lower case, joined by single spaces; a missing tag is an empty one.
    QString tagText(const DocumentNode& node) const;

private:
    bool matches(const DocumentNode& node, const QString& query) const;

    const XmlDocument& document_;
    SearchFields fields_;
};

}  // namespace scrivora
