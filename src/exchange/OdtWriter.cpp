/*
 * Writes the export tree as one flat OpenDocument text into content_ through xml_. write declares
 * the namespaces and then every style up front: ten heading levels, three alignment styles and one
 * text style per combination of emphasis bits. After the styles it writes, for each node, a
 * heading and then the node's record text if the node is unlocked and its text is not empty.
 * writeFrame walks the record's frames and table cells and hands each block to writeParagraph; all
 * text passes through writeText. The table and picture counters make names unique across the
 * output, and like content_ they are never reset, so each writer serves one write call.
 */
#include "exchange/OdtWriter.h"

#include "editor/rtf/RecordRtf.h"
#include "exchange/XmlSafeText.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace scrivora::exchange {

namespace {

// Each namespace is declared once on the root element and used for every element and attribute
// below it.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
// Nodes deeper than this share the last level.
constexpr int kMaxOutlineLevel = 10;

// The emphasis of a run as one of 32 text styles declared up front, T0 (plain) to T31.
enum Emphasis { Bold = 1, Italic = 2, Underline = 4, Strike = 8, Mono = 16 };

int emphasisOf(const QTextCharFormat& format) {
    int bits = 0;
    if (format.fontWeight() >= QFont::DemiBold) bits |= Bold;
    if (format.fontItalic()) bits |= Italic;
    if (format.fontUnderline()) bits |= Underline;
    if (format.fontStrikeOut()) bits |= Strike;
    const QStringList families = format.fontFamilies().toStringList();
    // Mono when fixed pitch is set or the first family contains "Courier" in any case, so "Courier
    // New" counts but other monospaced families without the flag do not.
    if (format.fontFixedPitch() ||
        (!families.isEmpty() && families.first().contains(QLatin1String("Courier"), Qt::CaseInsensitive)))
        bits |= Mono;
    return bits;
}

QString alignmentStyle(Qt::Alignment alignment) {
    // Tested in this order, so centre wins over right and right over justify; left or no alignment
    // uses Standard.
    if (alignment & Qt::AlignHCenter) return QStringLiteral("PCenter");
    if (alignment & Qt::AlignRight) return QStringLiteral("PRight");
    if (alignment & Qt::AlignJustify) return QStringLiteral("PJustify");
    return QStringLiteral("Standard");
}

}  // namespace

// content_ is declared before xml_, so it already exists when xml_ is pointed at it.
OdtWriter::OdtWriter(const std::vector<ExportNode>& nodes, ExportProgress& progress)
    : nodes_(nodes), progress_(progress), xml_(&content_) {}

QByteArray OdtWriter::write() {
    xml_.writeStartDocument();
    // Namespaces are declared before the root element starts, so their prefixes land on it.
    for (const auto& [prefix, uri] : {std::pair{QStringLiteral("office"), kOffice}, {QStringLiteral("style"), kStyle},
                                      {QStringLiteral("text"), kText},           {QStringLiteral("table"), kTable},
                                      {QStringLiteral("draw"), kDraw},           {QStringLiteral("fo"), kFo},
                                      {QStringLiteral("svg"), kSvg}})
        xml_.writeNamespace(uri, prefix);
    xml_.writeStartElement(kOffice, QStringLiteral("document"));
    // office:mimetype on the root marks the single-file (flat) form of the document.
    xml_.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.3"));
    xml_.writeAttribute(kOffice, QStringLiteral("mimetype"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    writeStyles();
    xml_.writeStartElement(kOffice, QStringLiteral("body"));
    xml_.writeStartElement(kOffice, QStringLiteral("text"));
    for (const ExportNode& node : nodes_) {
        writeHeading(node);
        // Locked nodes and nodes without text contribute only their heading.
        if (!node.locked && !node.text.isEmpty()) {
            QTextDocument document;
            rtf::loadRecordText(document, node.text);
            // Starts from the root frame's first child, so the record's top-level blocks, tables
            // and frames follow the heading in order.
            writeFrame(document, document.rootFrame()->begin());
        }
        // One progress step for each node, whether or not it has text.
        progress_.step();
    }
    // Closes every element still open: text, body and document.
    xml_.writeEndDocument();
    return content_;
}

void OdtWriter::writeStyles() {
    xml_.writeStartElement(kOffice, QStringLiteral("styles"));
    // Font size is max(11, 20 - 2 × level): level 1 is 18pt, level 4 is 12pt, and level 5 and
    // deeper are 11pt.
    for (int level = 1; level <= kMaxOutlineLevel; ++level) {
        xml_.writeStartElement(kStyle, QStringLiteral("style"));
        xml_.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Heading_20_%1").arg(level));
        xml_.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Heading %1").arg(level));
        xml_.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
        xml_.writeAttribute(kStyle, QStringLiteral("default-outline-level"), QString::number(level));
        // Attributes written after writeEmptyElement go on that empty element, so each property
        // group takes the attributes that follow it.
        xml_.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        xml_.writeAttribute(kFo, QStringLiteral("margin-top"), QStringLiteral("0.4cm"));
        xml_.writeAttribute(kFo, QStringLiteral("margin-bottom"), QStringLiteral("0.2cm"));
        xml_.writeAttribute(kFo, QStringLiteral("keep-with-next"), QStringLiteral("always"));
        xml_.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        xml_.writeAttribute(kFo, QStringLiteral("font-size"), QStringLiteral("%1pt").arg(std::max(11, 20 - 2 * level)));
        xml_.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
        // Closes style:style; the two empty property elements close themselves.
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
    xml_.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    // Right alignment is written as "end", ODF's value for the trailing edge.
    for (const auto& [name, align] : {std::pair{QStringLiteral("PCenter"), QStringLiteral("center")},
                                      {QStringLiteral("PRight"), QStringLiteral("end")},
                                      {QStringLiteral("PJustify"), QStringLiteral("justify")}}) {
        xml_.writeStartElement(kStyle, QStringLiteral("style"));
        xml_.writeAttribute(kStyle, QStringLiteral("name"), name);
        xml_.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
        xml_.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        xml_.writeAttribute(kFo, QStringLiteral("text-align"), align);
        xml_.writeEndElement();
    }
    // All 32 combinations are declared, so writeParagraph can name any run's style by its bits
    // without tracking which are used.
    for (int bits = 0; bits < 32; ++bits) {
        xml_.writeStartElement(kStyle, QStringLiteral("style"));
        xml_.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("T%1").arg(bits));
        xml_.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("text"));
        xml_.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        if (bits & Bold) xml_.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
        if (bits & Italic) xml_.writeAttribute(kFo, QStringLiteral("font-style"), QStringLiteral("italic"));
        if (bits & Underline) {
            xml_.writeAttribute(kStyle, QStringLiteral("text-underline-style"), QStringLiteral("solid"));
            xml_.writeAttribute(kStyle, QStringLiteral("text-underline-width"), QStringLiteral("auto"));
        }
        if (bits & Strike) xml_.writeAttribute(kStyle, QStringLiteral("text-line-through-style"), QStringLiteral("solid"));
        if (bits & Mono) xml_.writeAttribute(kStyle, QStringLiteral("font-name"), QStringLiteral("Liberation Mono"));
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

void OdtWriter::writeHeading(const ExportNode& node) {
    // Depth 0 gives level 1; depth 9 and deeper all give level 10.
    const int level = std::min(node.depth + 1, kMaxOutlineLevel);
    xml_.writeStartElement(kText, QStringLiteral("h"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("Heading_20_%1").arg(level));
    xml_.writeAttribute(kText, QStringLiteral("outline-level"), QString::number(level));
    writeText(node.shownTitle());
    xml_.writeEndElement();
}

void OdtWriter::writeFrame(const QTextDocument& document, QTextFrame::iterator it) {
    for (; !it.atEnd(); ++it) {
        // A QTextTable is also a frame, so it is tested before the general frame case, which would
        // walk its cells as plain blocks. A null current frame means the iterator stands on a
        // block.
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            writeTable(document, table);
        else if (QTextFrame* child = it.currentFrame())
            writeFrame(document, child->begin());
        else
            writeParagraph(document, it.currentBlock());
    }
}

void OdtWriter::writeTable(const QTextDocument& document, QTextTable* table) {
    xml_.writeStartElement(kTable, QStringLiteral("table"));
    // The counter is raised first, so names start at Table1 and never repeat in the document.
    xml_.writeAttribute(kTable, QStringLiteral("name"), QStringLiteral("Table%1").arg(++tables_));
    // A single column element, repeated as many times as the table has columns.
    xml_.writeEmptyElement(kTable, QStringLiteral("table-column"));
    xml_.writeAttribute(kTable, QStringLiteral("number-columns-repeated"), QString::number(table->columns()));
    for (int row = 0; row < table->rows(); ++row) {
        xml_.writeStartElement(kTable, QStringLiteral("table-row"));
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns the spanning cell for any position it covers, and that cell reports
            // its top-left corner. Every other covered position gets a covered-table-cell, so each
            // row still lists every column. A cell at row 0 spanning two columns gives a
            // table-cell at (0,0) with columns-spanned 2 and a covered cell at (0,1).
            if (cell.row() != row || cell.column() != column) {
                xml_.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
                continue;
            }
            xml_.writeStartElement(kTable, QStringLiteral("table-cell"));
            if (cell.columnSpan() > 1)
                xml_.writeAttribute(kTable, QStringLiteral("number-columns-spanned"), QString::number(cell.columnSpan()));
            if (cell.rowSpan() > 1)
                xml_.writeAttribute(kTable, QStringLiteral("number-rows-spanned"), QString::number(cell.rowSpan()));
            // A cell's content is walked like any frame, so nested tables and frames in it are
            // written too.
            writeFrame(document, cell.begin());
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

void OdtWriter::writeParagraph(const QTextDocument& document, const QTextBlock& block) {
    xml_.writeStartElement(kText, QStringLiteral("p"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), alignmentStyle(block.blockFormat().alignment()));
    // The list label, such as a number or bullet, plus a space is written as plain text before the
    // runs; no ODF list structure is produced.
    if (QTextList* list = block.textList()) writeText(list->itemText(block) + u' ');
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // An image fragment becomes a picture frame and its placeholder character is not written
        // as text.
        if (format.isImageFormat()) {
            writePicture(document, format.toImageFormat());
            continue;
        }
        const int bits = emphasisOf(format);
        // Runs without emphasis are written bare, without a span.
        if (bits != 0) {
            xml_.writeStartElement(kText, QStringLiteral("span"));
            xml_.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("T%1").arg(bits));
        }
        writeText(fragment.text());
        if (bits != 0) xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

// Tabs and line breaks inside a paragraph are elements of their own in ODF.
void OdtWriter::writeText(const QString& text) {
    // Text is first passed through XmlSafeText::of. The loop then runs one past the end, so the
    // last piece is flushed when at equals the size. "a\tb" gives "a", a tab element and "b". An
    // object replacement character ends a piece but writes nothing.
    const QString safe = XmlSafeText::of(text);
    qsizetype start = 0;
    for (qsizetype at = 0; at <= safe.size(); ++at) {
        const bool end = at == safe.size();
        const QChar ch = end ? QChar() : safe[at];
        if (!end && ch != u'\t' && ch != QChar::LineSeparator && ch != u'\n' && ch != QChar::ObjectReplacementCharacter)
            continue;
        if (at > start) xml_.writeCharacters(safe.mid(start, at - start));
        if (ch == u'\t') xml_.writeEmptyElement(kText, QStringLiteral("tab"));
        if (ch == QChar::LineSeparator || ch == u'\n') xml_.writeEmptyElement(kText, QStringLiteral("line-break"));
        start = at + 1;
    }
}

void OdtWriter::writePicture(const QTextDocument& document, const QTextImageFormat& format) {
    // The picture is looked up in the document's resources by the format's name; if nothing loads,
    // no frame is written.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Every picture is stored as PNG, whatever format it came in.
    image.save(&buffer, "PNG");
    // Sizes in the editor's pixels, 96 to the inch.
    const double width = (format.width() > 0 ? format.width() : image.width()) / 96.0;
    const double height = (format.height() > 0 ? format.height() : image.height()) / 96.0;
    xml_.writeStartElement(kDraw, QStringLiteral("frame"));
    xml_.writeAttribute(kDraw, QStringLiteral("name"), QStringLiteral("Picture%1").arg(++pictures_));
    // Anchored as a character, so the picture sits in the line of text like a glyph.
    xml_.writeAttribute(kText, QStringLiteral("anchor-type"), QStringLiteral("as-char"));
    xml_.writeAttribute(kSvg, QStringLiteral("width"), QStringLiteral("%1in").arg(width, 0, 'f', 3));
    xml_.writeAttribute(kSvg, QStringLiteral("height"), QStringLiteral("%1in").arg(height, 0, 'f', 3));
    xml_.writeStartElement(kDraw, QStringLiteral("image"));
    // The PNG is embedded as base64 inside the image element, since a flat document has no package
    // to hold files.
    xml_.writeTextElement(kOffice, QStringLiteral("binary-data"), QString::fromLatin1(png.toBase64()));
    xml_.writeEndElement();
    xml_.writeEndElement();
}

}  // namespace scrivora::exchange
