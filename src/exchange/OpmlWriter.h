#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"

#include <QByteArray>

#include <vector>

namespace scrivora::exchange {

// The tree as an OPML outline: each node an outline element named by its title, a record's text
// without formatting in its note attribute (as outliners keep notes).
class OpmlWriter {
public:
    static QByteArray write(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress);
};

}  // namespace scrivora::exchange
