#pragma once

#include "document/XmlDocument.h"
#include "merge/NodeChange.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace scrivora {

struct MergeOptions {
    // Written into the titles of conflict copies: "<title> (conflict: <date>)".
    QDateTime now = QDateTime::currentDateTime();
    // `now` as those titles write it; empty for the form the documents store dates in, which keeps a
    // merge's result the same whoever runs it.
    QString nowText = QString();
};

struct MergeCounts {
    int added = 0;
    int changed = 0;
    int deleted = 0;
    int conflicts = 0;
    int orderConflicts = 0;  // containers whose children both sides ordered differently
};

struct MergeResult {
    // Held by pointer so that the handles in `changes` stay valid wherever the result goes.
    std::unique_ptr<XmlDocument> document;
    MergeCounts counts;
    // What the merge did to ours, node by node, in the result's order and then the deleted ones:
    // `before` in ours, `after` in `document`. For a conflict, `after` is ours' node in the result and
    // theirs stands right after it, titled "<title> (conflict: <date>)" and tagged `conflict`.
    std::vector<NodeChange> changes;
};

inline constexpr const char* ConflictTag = "conflict";

// Merges theirs into ours: three-way against `base`, or two-way (the union) when `base` is null.
// Nodes match by their path of titles (see TreeMatch); per node, a change made on one side is taken,
// a node deleted on one side stays when the other side changed it, and a node both sides changed
// differently is a conflict, which keeps both versions. Two identities (`uid`) of one record become
// ours', and theirs' links lead to it. Encrypted records are compared as they are stored, so no record
// password is needed. Unchanged input gives the same XML text back. The result is checked as a read
// document is: it always has a section (theirs' deletion of the last one is refused, as a conflict).
// Throws DocumentError(BadStructure) should it still not be a document that opens.
MergeResult mergeDocuments(const XmlDocument* base, const XmlDocument& ours, const XmlDocument& theirs,
                           const MergeOptions& options = {});

}  // namespace scrivora
