#pragma once

#include "rtf/RtfDestination.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

class RtfCharsets;

// What a group carries for reading its text; a nested group starts with a copy of its parent's.
struct RtfGroupState {
    // The longest fallback \ucN may ask for; more is taken as this many.
    static constexpr int kMaxUnicodeSkip = 255;

    RtfDestination destination = RtfDestination::Body;
    int font = -1;  // -1: the default font
    int unicodeSkip = 1;
    bool hidden = false;

    // Applies the words about fonts, hidden text and fallbacks. True for the words that matter only
    // here (\v, \ucN); formatting readers see the others too.
    bool apply(RtfKeyword keyword, int parameter, bool hasParameter, RtfCharsets& charsets);
};

}  // namespace scrivora::rtf
