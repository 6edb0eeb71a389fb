#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace scrivora {

struct LineChange {
    enum class Kind { Same, Removed, Added };
    Kind kind;
    QString text;
};

// The lines of `before` and `after` as a shortest edit: kept lines, removed ones and added ones, in order.
// Beyond a few million line pairs between the first and the last difference, the lines between are
// given as all removed and all added rather than searched.
std::vector<LineChange> diffLines(const QStringList& before, const QStringList& after);

}  // namespace scrivora
