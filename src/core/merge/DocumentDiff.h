#pragma once

#include "document/XmlDocument.h"
#include "merge/NodeChange.h"

#include <vector>

namespace scrivora {

// How `after` differs from `before`, node by node, matched as a merge matches them: the deleted nodes in
// `before`'s order, then the added, renamed, moved and changed ones in `after`'s order. The time of the
// last save is no difference.
std::vector<NodeChange> compareDocuments(const XmlDocument& before, const XmlDocument& after);

}  // namespace scrivora
