#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"

#include <QByteArray>

#include <vector>

namespace scrivora::exchange {

// The tree as one UTF-8 text file: each node under a heading line with its path in the tree, then its
// tags, date and text without formatting.
class PlainTextWriter {
public:
    static QByteArray write(const std::vector<ExportNode>& nodes, ExportProgress& progress);
};

}  // namespace scrivora::exchange
