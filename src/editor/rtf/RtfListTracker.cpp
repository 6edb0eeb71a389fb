/*
 * Groups list paragraphs into numbered lists with a stack of open lists, one for each nesting
 * level, each holding its spec, list number and count.
 */
#include "editor/rtf/RtfListTracker.h"

namespace scrivora::rtf {

RtfListTracker::Placement RtfListTracker::place(const RtfListSpec& listFormat) {
    while (!open_.empty() && open_.back().listFormat.level > listFormat.level) open_.pop_back();
    if (!open_.empty() && open_.back().listFormat.level == listFormat.level) {
        // Returns the count before incrementing it, so a list's second paragraph gets index 1.
        if (open_.back().listFormat == listFormat) return {open_.back().list, open_.back().count++, false};
        open_.pop_back();
    }
    open_.push_back({listFormat, nextList_++, 1});
    return {open_.back().list, 0, true};
}

}  // namespace scrivora::rtf
