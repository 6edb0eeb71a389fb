#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportPaths.h"
#include "exchange/ExportProgress.h"
#include "exchange/ExportStaging.h"

#include <vector>

namespace scrivora::exchange {

// The tree as a web site that opens from disk without a network: folders that mirror the tree, a page
// per record with its path as breadcrumbs, the previous and next record and its tags, pictures as image
// files beside it, and index.html listing the whole tree as nested lists that fold without a script.
class SiteWriter {
public:
    SiteWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress);

    void write(const ExportStaging& staging);

private:
    QByteArray page(size_t index, const ExportStaging& staging);
    QString body(size_t index, const ExportStaging& staging);
    QString breadcrumbs(size_t index, const QString& folder) const;
    QString pager(size_t index, const QString& folder) const;
    QByteArray indexPage() const;
    QString link(size_t index, const QString& fromFolder) const;

    const std::vector<ExportNode>& nodes_;
    QString title_;
    ExportProgress& progress_;
    ExportPaths paths_;
    std::vector<size_t> pages_;  // the nodes that have a page, in tree order
};

}  // namespace scrivora::exchange
