#pragma once

#include "merge/NodeChange.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace scrivora::cli {

// The differences between two versions of a document on standard output: for a reader, one line a node
// with the changed lines of its text below; or, for scripts, one tab-separated line a node.
class DiffReport {
public:
    // `passwords` are tried on encrypted records whose text changed.
    explicit DiffReport(const QStringList& passwords) : passwords_(passwords) {}

    void print(const std::vector<NodeChange>& changes, bool tsv, std::FILE* out) const;

private:
    QString readerLines(const NodeChange& change) const;
    QString textLines(const NodeChange& change) const;
    static QString tsvLine(const NodeChange& change);

    QStringList passwords_;
};

}  // namespace scrivora::cli
