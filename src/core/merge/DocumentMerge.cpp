/*
 * Builds the three trees, with an empty base tree for a two-way merge. MergePlan then decides the
 * merged nodes, MergeWriter writes them given ours, and the result's structure is checked before
 * it is returned.
 */
#include "merge/DocumentMerge.h"

#include "merge/MergePlan.h"
#include "merge/MergeTree.h"
#include "merge/MergeWriter.h"

namespace scrivora {

MergeResult mergeDocuments(const XmlDocument* base, const XmlDocument& ours, const XmlDocument& theirs,
                           const MergeOptions& options) {
    const MergeTree baseTree = base ? MergeTree(base->documentElement()) : MergeTree();
    const MergeTree oursTree(ours.documentElement());
    const MergeTree theirsTree(theirs.documentElement());
    const MergePlan plan(baseTree, oursTree, theirsTree);
    MergeResult result = MergeWriter(plan, options).write(ours);
    result.document->checkStructure();
    return result;
}

}  // namespace scrivora
