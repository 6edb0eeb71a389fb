/*
 * Ranks backup times newest first and returns the indexes that neither the count rule nor the day
 * rule keeps.
 */
#include "safety/BackupRotation.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace scrivora {

// Newest first, the first backup met of a day is that day's last save.
QList<qsizetype> BackupRotation::expired(const QList<QDateTime>& times) const {
    QList<qsizetype> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal times keep the order the caller gave them.
    std::stable_sort(order.begin(), order.end(),
                     [&times](qsizetype a, qsizetype b) { return times[a] > times[b]; });
    QSet<QDate> daysSeen;
    QList<qsizetype> old;
    // Example with keepLast 2 and keepDays 1, three saves today and one yesterday: ranks 0 and 1
    // stay, rank 2's day was already seen, and yesterday is 1 day back, which is not under 1, so
    // both of them go.
    for (qsizetype rank = 0; rank < order.size(); ++rank) {
        const QDate day = times[order[rank]].toLocalTime().date();
        const bool lastOfRecentDay = !daysSeen.contains(day) && day.daysTo(today_) < policy_.keepDays;
        if (rank >= policy_.keepLast && !lastOfRecentDay) old.append(order[rank]);
        daysSeen.insert(day);
    }
    return old;
}

}  // namespace scrivora
