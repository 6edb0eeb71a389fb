#include "editor/rtf/RtfListTracker.h"

namespace scrivora::rtf {

RtfListTracker::Placement RtfListTracker::place(const RtfListSpec& spec) {
    while (!open_.empty() && open_.back().spec.level > spec.level) open_.pop_back();
    if (!open_.empty() && open_.back().spec.level == spec.level) {
        if (open_.back().spec == spec) return {open_.back().list, open_.back().count++, false};
        open_.pop_back();
    }
    open_.push_back({spec, nextList_++, 1});
    return {open_.back().list, 0, true};
}

}  // namespace scrivora::rtf
