#pragma once

#include "search/FoldedText.h"

#include <memory>

namespace scrivora {

// What the search reads of one node, each field as a reader sees it. It never changes once made, so a
// search on another thread may go on reading it while the node is indexed anew.
struct IndexedNode {
    FoldedText title;
    FoldedText text;  // empty for a container, an encrypted record not open, and a text still to come
    FoldedText tags;  // the eight tags joined by single spaces
    bool textPending = false;
};

using IndexedNodePtr = std::shared_ptr<const IndexedNode>;

}  // namespace scrivora
