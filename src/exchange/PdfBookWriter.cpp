/*
 * Builds a PDF book with bookmarks in three passes. compose writes every node's heading and record
 * text into a series of QTextDocument parts, recording each heading's part and position in
 * headings_. paint lays the parts out on A4 pages, paints them with page numbers and records page
 * geometry and each part's first page. write then turns the heading positions into page and height
 * targets and hands them to PdfOutline. Links to exported records point at the node-N anchors the
 * headings carry.
 */
#include "exchange/PdfBookWriter.h"

#include "editor/rtf/RecordRtf.h"
#include "exchange/ExportError.h"
#include "exchange/HtmlLinks.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

#include <algorithm>
#include <exception>
#include <optional>

namespace scrivora::exchange {

namespace {

const QString kNodePrefix = QStringLiteral("node-");
// Layout units are converted to points by 72 / 300 = 0.24.
constexpr int kResolution = 300;  // device units per inch for the layout; the output is vector
// Height in points reserved below the text on each page for the page number.
constexpr double kFooterPoints = 24;
// A part holds at most this many records with text; headings without text do not count.
constexpr int kRecordsPerPart = 200;

QTextCharFormat headingFormat(int level) {
    // Six sizes, indexed by level - 1, so level must be 1 to 6; addHeading clamps it.
    static const double sizes[] = {20, 16, 14, 13, 12, 11};
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(sizes[level - 1]);
    return format;
}

// The images a record's text shows, so that the book can show them too.
void copyPictures(const QTextDocument& from, QTextDocument& to) {
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QUrl name(format.toImageFormat().name());
            // A picture name already in the book keeps the first image added under it.
            if (!to.resource(QTextDocument::ImageResource, name).isValid())
                to.addResource(QTextDocument::ImageResource, name,
                               from.resource(QTextDocument::ImageResource, name));
        }
}

}  // namespace

PdfBookWriter::PdfBookWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress)
    : nodes_(nodes), title_(title), progress_(progress), headings_(nodes.size()) {
    // Nodes without a uid cannot be link targets.
    for (size_t index = 0; index < nodes.size(); ++index)
        if (!nodes[index].uid.isEmpty()) nodesByUid_.insert(nodes[index].uid, index);
}

QString PdfBookWriter::nodeHref(size_t index) {
    // Index 7 gives "#node-7", matching the anchor name addHeading gives that heading.
    return u'#' + kNodePrefix + QString::number(index);
}

QByteArray PdfBookWriter::write() {
    compose();
    // paint must run first: it sets every part's paint device and page size and fills pageSize_,
    // margins_, pageHeightPoints_ and firstPages_, which the positions below need.
    const QByteArray pages = paint();
    // Where each heading landed, from the layout the pages were painted from.
    const double pointsPerUnit = 72.0 / kResolution;
    std::vector<PdfOutline::Entry> entries;
    entries.reserve(nodes_.size());
    for (size_t index = 0; index < nodes_.size(); ++index) {
        QTextDocument& part = *parts_[headings_[index].part];
        const double y =
            part.documentLayout()->blockBoundingRect(part.findBlock(headings_[index].position)).top();
        // PDF heights count from the page bottom, hence pageHeightPoints_ - fromTop. With a page
        // height of 3000 units and y = 4500 the page is 1, and fromTop is 1500 × 0.24 + the top
        // margin = 360pt + margin.
        const int page = static_cast<int>(y / pageSize_.height());
        const double fromTop = (y - page * pageSize_.height()) * pointsPerUnit + margins_.top();
        entries.push_back({nodes_[index].shownTitle(), nodes_[index].parent,
                           {firstPages_[headings_[index].part] + page, pageHeightPoints_ - fromTop}});
    }
    try {
        // Any std::exception from the outline step is reported as an ExportError.
        return PdfOutline::addTo(pages, entries, kNodePrefix);
    } catch (const std::exception& error) {
        throw ExportError{QStringLiteral("cannot add the bookmarks: %1").arg(QString::fromLocal8Bit(error.what()))};
    }
}

void PdfBookWriter::compose() {
    std::optional<QTextCursor> cursor;
    int recordsInPart = 0;
    for (size_t index = 0; index < nodes_.size(); ++index) {
        // A new part starts for the first node, each top-level node, or once the record cap is
        // reached; the cursor is re-created on the new part.
        if (parts_.empty() || nodes_[index].depth == 0 || recordsInPart >= kRecordsPerPart) {
            parts_.push_back(std::make_unique<QTextDocument>());
            // Parts are built by insertion only, so undo history is not kept.
            parts_.back()->setUndoRedoEnabled(false);
            cursor.emplace(parts_.back().get());
            recordsInPart = 0;
        }
        headings_[index].part = parts_.size() - 1;
        addHeading(*cursor, index);
        if (!nodes_[index].locked && !nodes_[index].text.isEmpty()) {
            addRecordText(*cursor, index);
            // Only nodes whose text was added count toward the cap.
            ++recordsInPart;
        }
        progress_.step();
    }
}

void PdfBookWriter::addHeading(QTextCursor& cursor, size_t index) {
    // Depth 0 gives level 1; the cap of 6 matches headingFormat's table.
    const int level = std::min(nodes_[index].depth + 1, 6);
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    block.setTopMargin(level == 1 ? 18 : 12);
    block.setBottomMargin(6);
    // No block is inserted at the start of a part, so a part never begins with an empty paragraph.
    if (!cursor.atStart()) cursor.insertBlock();
    cursor.setBlockFormat(block);
    // The position is taken before the title is inserted; findBlock on it later yields this
    // heading's block.
    headings_[index].position = cursor.position();
    QTextCharFormat format = headingFormat(level);
    format.setAnchor(true);
    format.setAnchorNames({kNodePrefix + QString::number(index)});
    cursor.insertText(nodes_[index].shownTitle(), format);
}

void PdfBookWriter::addRecordText(QTextCursor& cursor, size_t index) {
    QTextDocument record;
    rtf::loadRecordText(record, nodes_[index].text);
    // The callback maps a uid to its node's anchor, or to an empty string when no exported node
    // has that uid.
    HtmlLinks::keepOnlySafe(record, [&](const QString& uid) {
        const auto target = nodesByUid_.constFind(uid);
        return target == nodesByUid_.constEnd() ? QString() : nodeHref(*target);
    });
    // Pictures are copied before the fragment is inserted, so the part can resolve the images the
    // fragment names.
    copyPictures(record, *cursor.document());
    // A fresh block with default formats, so the record text does not take on the heading's block
    // or character format.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&record));
}

QByteArray PdfBookWriter::paint() {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setTitle(title_);
    writer.setCreator(QStringLiteral("Scrivora"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Margins of 20mm left, top and right and 15mm bottom.
    writer.setPageMargins(QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter);
    margins_ = writer.pageLayout().margins(QPageLayout::Point);
    pageHeightPoints_ = writer.pageLayout().fullRectPoints().height();
    const QRectF paintRect = writer.pageLayout().paintRectPixels(kResolution);
    // The text area is the paint rectangle minus the footer: 24pt × 300 / 72 = 100 units.
    pageSize_ = QSizeF(paintRect.width(), paintRect.height() - kFooterPoints * kResolution / 72.0);
    QPainter painter(&writer);
    int pages = 0;
    for (const std::unique_ptr<QTextDocument>& part : parts_) {
        firstPages_.push_back(pages);
        // Only the first page of the first part reuses the page the writer opened; every other
        // page calls newPage.
        paintPart(*part, writer, painter, pages == 0);
        // pageCount is read after paintPart has set the page size, so it counts the laid-out
        // pages.
        pages += part->pageCount();
    }
    painter.end();
    return pdf;
}

void PdfBookWriter::paintPart(QTextDocument& part, QPdfWriter& writer, QPainter& painter, bool first) {
    part.documentLayout()->setPaintDevice(&writer);
    // No document margin; the page margins come from the writer alone.
    part.setDocumentMargin(0);
    part.setPageSize(pageSize_);
    const QRectF footer(0, pageSize_.height(), pageSize_.width(), kFooterPoints * kResolution / 72.0);
    const int firstPage = firstPages_.back();
    for (int number = 0; number < part.pageCount(); ++number) {
        if (!first || number > 0) writer.newPage();
        painter.save();
        // The layout is shifted up by whole pages and clipped, so only this page's slice of the
        // part is drawn.
        painter.translate(0, -number * pageSize_.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, number * pageSize_.height(), pageSize_.width(), pageSize_.height());
        painter.setClipRect(context.clip);
        part.documentLayout()->draw(&painter, context);
        painter.restore();
        // Drawn after restore, outside the shift; numbers run from 1 across the whole book, not
        // per part.
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QString::number(firstPage + number + 1));
    }
}

}  // namespace scrivora::exchange
