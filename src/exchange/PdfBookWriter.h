#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"
#include "exchange/PdfOutline.h"

#include <QByteArray>
#include <QMarginsF>
#include <QTextDocument>

#include <vector>

class QTextCursor;

namespace scrivora::exchange {

// The tree as one PDF book: every node a heading in tree order, a record's text after its heading,
// page numbers at the foot of each page; bookmarks nested as the tree and links between records that
// jump to the record's page are added by PdfOutline.
class PdfBookWriter {
public:
    PdfBookWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress);

    QByteArray write();

    // Where a link to a node points inside the book before PdfOutline turns it into a jump.
    static QString nodeHref(size_t index);

private:
    void compose();
    void addHeading(QTextCursor& cursor, size_t index);
    void addRecordText(QTextCursor& cursor, size_t index);
    QByteArray paint();

    const std::vector<ExportNode>& nodes_;
    QString title_;
    ExportProgress& progress_;
    QTextDocument book_;
    std::vector<int> headingPositions_;  // by node
    QMarginsF margins_;  // of the pages, in points
    double pageHeightPoints_ = 0;
};

}  // namespace scrivora::exchange
