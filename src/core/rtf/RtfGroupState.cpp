/*
 * Applies one control word to a group's state. Words about the whole document (\ansicpgN, \mac,
 * \pc, \pca, \deffN) go to the shared charsets. Font, hidden and fallback words change only this
 * group's copy, so closing the group brings back its parent's values.
 */
#include "rtf/RtfGroupState.h"

#include "rtf/RtfCharsets.h"

#include <algorithm>

namespace scrivora::rtf {

bool RtfGroupState::apply(RtfKeyword keyword, int parameter, bool hasParameter, RtfCharsets& charsets) {
    switch (keyword) {
        case RtfKeyword::AnsiCodePage:
            charsets.setAnsiCodePage(parameter);
            return false;
        case RtfKeyword::MacCharset:
            charsets.setAnsiCodePage(RtfCharsets::MacRoman);
            return false;
        case RtfKeyword::PcCharset:
            charsets.setAnsiCodePage(RtfCharsets::DosLatinUs);
            return false;
        case RtfKeyword::PcaCharset:
            charsets.setAnsiCodePage(RtfCharsets::DosLatin1);
            return false;
        case RtfKeyword::DefaultFont:
            charsets.setDefaultFont(parameter);
            return false;
        case RtfKeyword::Font:
            font = parameter;
            return false;
        case RtfKeyword::Plain:
            // \plain resets the font and hidden text but keeps unicodeSkip.
            font = -1;
            hidden = false;
            return false;
        case RtfKeyword::Hidden:
            // \v and \v1 hide text; \v0 shows it again.
            hidden = !hasParameter || parameter != 0;
            return true;
        case RtfKeyword::UnicodeSkip:
            unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
            return true;
        default:
            return false;
    }
}

}  // namespace scrivora::rtf
