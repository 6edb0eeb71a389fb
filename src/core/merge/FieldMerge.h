#pragma once

#include "merge/NodeFields.h"

#include <optional>
#include <string_view>
#include <vector>

namespace scrivora {

// The fields of a node that both sides hold, merged field by field: a field changed on one side only
// takes that change, a field changed alike on both sides is taken once, tags merge as a set, of two
// different times of the last change the later one counts, and of two identities (`uid`) ours does: an
// identity is no content. Nothing when both sides changed another field differently or the tags come
// to more than eight: a conflict. Without a `base` (a two-way merge, or a node both sides added) only
// equal values merge, and the tags of both are joined.
std::optional<NodeFields> mergeFields(const NodeFields* base, const NodeFields& ours,
                                      const NodeFields& theirs);

// The three-way merge of two tag lists, in the order of ours with the tags only theirs added after them.
std::optional<std::vector<std::string_view>> mergeTags(const std::vector<std::string_view>* base,
                                                       const std::vector<std::string_view>& ours,
                                                       const std::vector<std::string_view>& theirs);

}  // namespace scrivora
