#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"

#include <QByteArray>
#include <QTextFrame>
#include <QXmlStreamWriter>

#include <vector>

class QTextBlock;
class QTextDocument;
class QTextImageFormat;
class QTextTable;

namespace scrivora::exchange {

// The tree as one flat OpenDocument text (.fodt): each node a heading whose outline level is its depth,
// so that a word processor's navigator shows the tree and its PDF export makes bookmarks; after it the
// record's paragraphs with their emphasis, alignment and list labels, its tables and its pictures.
// Qt's own ODF writer makes every paragraph a plain one and keeps no heading.
class OdtWriter {
public:
    OdtWriter(const std::vector<ExportNode>& nodes, ExportProgress& progress);

    QByteArray write();

private:
    void writeStyles();
    void writeHeading(const ExportNode& node);
    void writeFrame(const QTextDocument& document, QTextFrame::iterator it);
    void writeTable(const QTextDocument& document, QTextTable* table);
    void writeParagraph(const QTextDocument& document, const QTextBlock& block);
    void writeText(const QString& text);
    void writePicture(const QTextDocument& document, const QTextImageFormat& format);

    const std::vector<ExportNode>& nodes_;
    ExportProgress& progress_;
    QByteArray content_;
    QXmlStreamWriter xml_;
    int tables_ = 0;
    int pictures_ = 0;
};

}  // namespace scrivora::exchange
