/*
 * Writes the nodes as nested OPML outline elements. They must come in tree order with depths, so
 * that closing elements down to a node's depth leaves exactly its ancestors open. Depths 0, 1, 1,
 * 0 close nothing before the first two nodes, one element before the third and two before the
 * fourth. writeEndDocument closes whatever stays open at the end.
 */
#include "exchange/OpmlWriter.h"

#include "exchange/XmlSafeText.h"
#include "rtf/RtfPlainText.h"

#include <QXmlStreamWriter>

namespace scrivora::exchange {

QByteArray OpmlWriter::write(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress) {
    QByteArray opml;
    QXmlStreamWriter xml(&opml);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("opml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeTextElement(QStringLiteral("title"), XmlSafeText::of(title));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
    int open = 0;  // outline elements open above the next node: its depth
    for (const ExportNode& node : nodes) {
        for (; open > node.depth; --open) xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("outline"));
        xml.writeAttribute(QStringLiteral("text"), XmlSafeText::of(node.shownTitle()));
        if (!node.locked && !node.text.isEmpty()) {
            // The note is the record's plain text, trimmed, and is omitted when nothing remains.
            const QString note = rtf::plainText(node.text).trimmed();
            if (!note.isEmpty()) xml.writeAttribute(QStringLiteral("_note"), XmlSafeText::of(note));
        }
        ++open;
        progress.step();
    }
    xml.writeEndDocument();
    return opml;
}

}  // namespace scrivora::exchange
