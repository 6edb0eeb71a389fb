/*
 * Holds one fixed table of percentages and derives the captions from it, so a level's index,
 * caption and percentage always agree; lookups go by index or by nearest value.
 */
#include "editor/ZoomLevels.h"

#include <QList>

#include <cstdlib>

namespace scrivora {

namespace {

const QList<int>& percentages() {
    static const QList<int> levels{10,    20,    30,    40,     50,     60,    70,    80,    90,    100,
                                   125,   150,   175,   200,    225,    250,   275,   300,   350,   400,
                                   500,   600,   700,   800,    900,    1000,  2000,  3000,  4000,  5000,
                                   6000,  7000,  8000,  9000,   10000,  20000, 30000, 40000, 50000, 60000,
                                   70000, 80000, 90000, 100000, 115000, 125000};
    return levels;
}

}  // namespace

const QStringList& ZoomLevels::captions() {
    static const QStringList texts = [] {
        QStringList list;
        for (int percent : percentages()) list << QStringLiteral("%1%").arg(percent);
        return list;
    }();
    return texts;
}

int ZoomLevels::percentOf(int level) {
    return level >= 0 && level < count() ? percentages().at(level) : 0;
}

int ZoomLevels::levelNearest(int percent) {
    const QList<int>& levels = percentages();
    // Outside 10 to 125000, no level is chosen.
    if (percent < levels.first() || percent > levels.last()) return -1;
    int nearest = 0;
    // Strict less-than keeps the lower level on a tie: 1500 is 500 from both 1000 and 2000, so it
    // gives 1000; 112 gives 100, being 12 away against 13.
    for (int level = 1; level < levels.size(); ++level)
        if (std::abs(levels.at(level) - percent) < std::abs(levels.at(nearest) - percent)) nearest = level;
    return nearest;
}

}  // namespace scrivora
