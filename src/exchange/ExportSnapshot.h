#pragma once

#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "exchange/ExportNode.h"

#include <QStringList>

#include <vector>

namespace scrivora::exchange {

// What an export writes, taken from the document at once: the whole tree, a node with the nodes below
// it, or one node alone, with encrypted records deciphered under whichever of the given passwords
// opens them.
class ExportSnapshot {
public:
    // The document's node list index of the export's top node, or the whole document.
    struct Scope {
        int root = -1;  // -1: the whole document
        bool withSubtree = true;
    };

    ExportSnapshot(const XmlDocument& document, Scope scope, const QStringList& passwords);

    const std::vector<ExportNode>& nodes() const { return nodes_; }
    // Some record was deciphered: the export must stay as private as its password.
    bool deciphered() const { return deciphered_; }

private:
    void add(const XmlDocument& document, const DocumentNode& node, int depth, int parent,
             const QStringList& passwords);

    std::vector<ExportNode> nodes_;
    bool deciphered_ = false;
};

}  // namespace scrivora::exchange
