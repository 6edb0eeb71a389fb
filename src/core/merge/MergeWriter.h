#pragma once

#include "merge/DocumentMerge.h"
#include "merge/MergePlan.h"

#include <string>
#include <vector>

namespace scrivora {

// Makes the merged document that a MergePlan decided, and the list of what changed against ours. The
// result starts as a copy of ours made through its text (parsed in place, so a large document's records
// are not copied one allocation at a time), which is then changed where the plan differs from ours:
// unchanged documents come out as they went in.
class MergeWriter {
public:
    MergeWriter(const MergePlan& plan, const MergeOptions& options);

    MergeResult write(const XmlDocument& ours);

private:
    void copyOurs(const XmlDocument& ours);
    void placeChildren(int parent);
    void placeChild(int child, pugi::xml_node parent, pugi::xml_node previous);
    NodeFields writtenFields(const MergeEntry& merged, std::string& title) const;
    pugi::xml_node writeConflictCopy(int entry);
    std::string conflictTitle(std::string_view title) const;
    void removeDeleted();
    void relink();
    void noteChange(int entry);
    void noteDeletions();
    void count();

    const MergePlan& plan_;
    MergeOptions options_;
    MergeResult result_;
    std::vector<pugi::xml_node> copyOfOurs_;  // by node of ours: its element in the result
    std::vector<pugi::xml_node> written_;     // by entry: its element in the result
    std::vector<pugi::xml_node> copies_;      // the conflict copies of theirs
};

}  // namespace scrivora
