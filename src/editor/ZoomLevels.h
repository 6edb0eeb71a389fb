#pragma once

#include <QStringList>

namespace scrivora {

// The zoom levels the editor offers, from "10%" to "125000%". Each level shows the record at the
// percentage its caption names, so the zoom list never claims a size the editor does not show.
class ZoomLevels {
public:
    static constexpr int NormalLevel = 9;  // "100%"

    static const QStringList& captions();
    static int count() { return static_cast<int>(captions().size()); }
    // The percentage of a level; no level (-1) is 0, which turns zooming off.
    static int percentOf(int level);
    // The level nearest to a percentage, or -1 when the percentage lies outside the list.
    static int levelNearest(int percent);
};

}  // namespace scrivora
