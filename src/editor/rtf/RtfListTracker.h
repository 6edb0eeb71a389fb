#pragma once

#include <vector>

#include "editor/rtf/RtfListSpec.h"

namespace scrivora::rtf {

// Decides which list a list paragraph belongs to, the same way when reading and when writing, so that
// the numbers written in {\pntext} are the numbers a reader will count. A paragraph continues the open
// list of its level when their specs match; deeper lists close; any other paragraph closes them all.
class RtfListTracker {
public:
    struct Placement {
        int list = 0;   // numbers lists in order of their first paragraph
        int index = 0;  // the paragraph's position in its list
        bool started = false;
    };

    Placement place(const RtfListSpec& listFormat);
    void reset() { open_.clear(); }

private:
    struct OpenList {
        RtfListSpec listFormat;
        int list;
        int count;
    };

    std::vector<OpenList> open_;
    int nextList_ = 0;
};

}  // namespace scrivora::rtf
