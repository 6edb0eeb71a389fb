/*
 * Collects \red, \green and \blue values until a semicolon closes each entry; an entry with none
 * of them becomes the automatic colour.
 */
#include "editor/rtf/RtfColorTable.h"

#include <algorithm>

namespace scrivora::rtf {

void RtfColorTable::component(RtfKeyword keyword, int value) {
    // Out-of-range values are clamped: \red300 gives 255.
    value = std::clamp(value, 0, 255);
    given_ = true;
    if (keyword == RtfKeyword::Red) red_ = value;
    if (keyword == RtfKeyword::Green) green_ = value;
    if (keyword == RtfKeyword::Blue) blue_ = value;
}

void RtfColorTable::text(QStringView text) {
    for (const QChar ch : text) {
        if (ch != u';') continue;
        colors_.append(given_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        given_ = false;
    }
}

}  // namespace scrivora::rtf
