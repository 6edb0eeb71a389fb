#pragma once

#include <QByteArray>
#include <QTextBlock>

#include "editor/rtf/RtfCharacterWriter.h"
#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfParagraphWriter.h"
#include "editor/rtf/RtfWriterTables.h"

class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;

namespace scrivora::rtf {

// Writes a document as RTF in the style of the Windows rich-edit control, Windows-1251 based. The
// output depends on nothing but the document, and reading it back and writing again gives the same
// bytes, so that digests of it tell changed records from unchanged ones.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);

private:
    explicit RtfWriter(const QTextDocument& document);

    void writeFrame(const QTextFrame& frame);
    void writeTable(const QTextTable& table);
    void writeCell(const QTextTableCell& cell);
    void writeBlock(const QTextBlock& block, bool inTable, bool lastInCell);
    void writeFragments(const QTextBlock& block);
    void writeFragment(const QTextFragment& fragment);
    void switchLink(const QString& href);
    QByteArray document() const;

    const QTextDocument& document_;
    RtfWriterTables tables_;
    RtfOutput body_;
    RtfCharacterWriter characters_;
    RtfParagraphWriter paragraphs_;
    RtfCharacterWriter::State beforeLink_;
    QString link_;
};

}  // namespace scrivora::rtf
