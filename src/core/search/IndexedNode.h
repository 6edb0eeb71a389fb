#pragma once

#include <QString>

#include <memory>

namespace scrivora {

// What the search reads of one node, each field as a reader sees it and case-folded. It never changes
// once made, so a search on another thread may go on reading it while the node is indexed anew.
struct IndexedNode {
    QString title;
    QString foldedTitle;
    QString text;  // empty for a container, an encrypted record not open, and a text still to come
    QString foldedText;
    QString tags;  // the eight tags joined by single spaces
    QString foldedTags;
    bool textPending = false;
};

using IndexedNodePtr = std::shared_ptr<const IndexedNode>;

}  // namespace scrivora
