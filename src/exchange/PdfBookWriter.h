#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"
#include "exchange/PdfOutline.h"

#include <QByteArray>
#include <QMarginsF>
#include <QHash>
#include <QSizeF>
#include <QTextDocument>

#include <memory>

#include <vector>

class QPainter;
class QPdfWriter;
class QTextCursor;

namespace scrivora::exchange {

// The tree as one PDF book: every node a heading in tree order, a record's text after its heading,
// page numbers at the foot of each page; bookmarks nested as the tree and links between records that
// jump to the record's page are added by PdfOutline. The book is laid out in parts, each starting on a
// page of its own (every top-level node, and a node after many records): Qt's layout slows with the
// square of the tables in one document, and a large document holds thousands.
class PdfBookWriter {
public:
    PdfBookWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress);

    QByteArray write();

    // Where a link to a node points inside the book before PdfOutline turns it into a jump.
    static QString nodeHref(size_t index);

private:
    struct Heading {
        size_t part = 0;
        int position = 0;
    };

    void compose();
    void addHeading(QTextCursor& cursor, size_t index);
    void addRecordText(QTextCursor& cursor, size_t index);
    QByteArray paint();
    // Lays out `part` on pages like those of `writer` and paints them from the writer's current page.
    void paintPart(QTextDocument& part, QPdfWriter& writer, QPainter& painter, bool first);

    const std::vector<ExportNode>& nodes_;
    QString title_;
    ExportProgress& progress_;
    std::vector<std::unique_ptr<QTextDocument>> parts_;
    std::vector<int> firstPages_;      // by part, from 0
    std::vector<Heading> headings_;    // by node
    QHash<QString, size_t> nodesByUid_;
    QSizeF pageSize_;                  // the text area of a page, in layout units
    QMarginsF margins_;  // of the pages, in points
    double pageHeightPoints_ = 0;
};

}  // namespace scrivora::exchange
