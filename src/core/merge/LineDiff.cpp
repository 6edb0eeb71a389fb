/*
 * Computes a line diff. The common prefix and suffix are taken as unchanged first. Only the middle
 * part, between the first and the last difference, goes to a table-based longest common
 * subsequence. When that table would be too large, the middle falls back to all lines removed,
 * then all lines added.
 */
#include "merge/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace scrivora {

namespace {

// The middle part's table of common lengths stays within a few megabytes; its entries then fit 16 bits.
constexpr qint64 kMaxTableCells = 4'000'000;

void appendAll(std::vector<LineChange>& out, LineChange::Kind kind, const QStringList& lines, qsizetype from,
               qsizetype to) {
    for (qsizetype i = from; i < to; ++i) out.push_back({kind, lines[i]});
}

// Longest common subsequence of before[from..oldEnd) and after[from..newEnd), by a table of the common
// lengths of every pair of suffixes.
void diffMiddle(std::vector<LineChange>& out, const QStringList& before, const QStringList& after,
                qsizetype from, qsizetype oldEnd, qsizetype newEnd) {
    const qsizetype rows = oldEnd - from;
    const qsizetype columns = newEnd - from;
    // Example: a 3000 by 2000 middle makes 6,000,000 cells, so the 3000 lines come out removed and
    // the 2000 added. Within the limit, the smaller side has at most 2000 lines, so every common
    // length fits 16 bits.
    if (rows * columns > kMaxTableCells) {
        appendAll(out, LineChange::Kind::Removed, before, from, oldEnd);
        appendAll(out, LineChange::Kind::Added, after, from, newEnd);
        return;
    }
    // An extra row and column of zeros stand for empty suffixes and end the recurrence.
    std::vector<std::uint16_t> common(size_t((rows + 1) * (columns + 1)), 0);
    const auto at = [columns, &common](qsizetype i, qsizetype j) -> std::uint16_t& {
        return common[size_t(i * (columns + 1) + j)];
    };
    // The table is filled from the ends backwards, since each cell needs the cells below it and to
    // its right.
    for (qsizetype i = rows - 1; i >= 0; --i)
        for (qsizetype j = columns - 1; j >= 0; --j)
            at(i, j) = before[from + i] == after[from + j] ? std::uint16_t(at(i + 1, j + 1) + 1)
                                                           : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < rows && j < columns) {
        if (before[from + i] == after[from + j]) {
            out.push_back({LineChange::Kind::Same, before[from + i]});
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            out.push_back({LineChange::Kind::Removed, before[from + i++]});
        } else {
            out.push_back({LineChange::Kind::Added, after[from + j++]});
        }
    }
    // One side has run out, so what is left of the other is all removed or all added.
    appendAll(out, LineChange::Kind::Removed, before, from + i, oldEnd);
    appendAll(out, LineChange::Kind::Added, after, from + j, newEnd);
}

}  // namespace

std::vector<LineChange> diffLines(const QStringList& before, const QStringList& after) {
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    // The suffix is bounded by what the prefix leaves, so the two never overlap. Example: before
    // a,b and after a,b,b give prefix 2 and suffix 0, so one b is added.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::vector<LineChange> out;
    appendAll(out, LineChange::Kind::Same, before, 0, prefix);
    diffMiddle(out, before, after, prefix, before.size() - suffix, after.size() - suffix);
    appendAll(out, LineChange::Kind::Same, before, before.size() - suffix, before.size());
    return out;
}

}  // namespace scrivora
