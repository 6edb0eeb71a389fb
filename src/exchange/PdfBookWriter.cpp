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

namespace scrivora::exchange {

namespace {

const QString kNodePrefix = QStringLiteral("node-");
constexpr int kResolution = 300;  // device units per inch for the layout; the output is vector
constexpr double kFooterPoints = 24;

QTextCharFormat headingFormat(int level) {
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
            if (!to.resource(QTextDocument::ImageResource, name).isValid())
                to.addResource(QTextDocument::ImageResource, name,
                               from.resource(QTextDocument::ImageResource, name));
        }
}

}  // namespace

PdfBookWriter::PdfBookWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress)
    : nodes_(nodes), title_(title), progress_(progress), headingPositions_(nodes.size(), 0) {}

QString PdfBookWriter::nodeHref(size_t index) {
    return u'#' + kNodePrefix + QString::number(index);
}

QByteArray PdfBookWriter::write() {
    compose();
    const QByteArray pages = paint();
    // Where each heading landed, from the layout the pages were painted from.
    const auto* layout = book_.documentLayout();
    const double pageHeight = book_.pageSize().height();
    const double pointsPerUnit = 72.0 / kResolution;
    std::vector<PdfOutline::Entry> entries;
    entries.reserve(nodes_.size());
    for (size_t index = 0; index < nodes_.size(); ++index) {
        const double y = layout->blockBoundingRect(book_.findBlock(headingPositions_[index])).top();
        const int page = static_cast<int>(y / pageHeight);
        const double fromTop = (y - page * pageHeight) * pointsPerUnit + margins_.top();
        entries.push_back({nodes_[index].shownTitle(), nodes_[index].parent,
                           {page, pageHeightPoints_ - fromTop}});
    }
    try {
        return PdfOutline::addTo(pages, entries, kNodePrefix);
    } catch (const std::exception& error) {
        throw ExportError{QStringLiteral("cannot add the bookmarks: %1").arg(QString::fromLocal8Bit(error.what()))};
    }
}

void PdfBookWriter::compose() {
    QTextCursor cursor(&book_);
    for (size_t index = 0; index < nodes_.size(); ++index) {
        addHeading(cursor, index);
        if (!nodes_[index].locked && !nodes_[index].text.isEmpty()) addRecordText(cursor, index);
        progress_.step();
    }
}

void PdfBookWriter::addHeading(QTextCursor& cursor, size_t index) {
    const int level = std::min(nodes_[index].depth + 1, 6);
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    block.setTopMargin(level == 1 ? 18 : 12);
    block.setBottomMargin(6);
    if (index > 0 && nodes_[index].depth == 0) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (index > 0) cursor.insertBlock();
    cursor.setBlockFormat(block);
    headingPositions_[index] = cursor.position();
    QTextCharFormat format = headingFormat(level);
    format.setAnchor(true);
    format.setAnchorNames({kNodePrefix + QString::number(index)});
    cursor.insertText(nodes_[index].shownTitle(), format);
}

void PdfBookWriter::addRecordText(QTextCursor& cursor, size_t index) {
    QTextDocument record;
    rtf::loadRecordText(record, nodes_[index].text);
    HtmlLinks::keepOnlySafe(record, [&](const QString& uid) {
        for (size_t target = 0; target < nodes_.size(); ++target)
            if (nodes_[target].uid == uid) return nodeHref(target);
        return QString();
    });
    copyPictures(record, book_);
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
    writer.setPageMargins(QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter);
    margins_ = writer.pageLayout().margins(QPageLayout::Point);
    pageHeightPoints_ = writer.pageLayout().fullRectPoints().height();
    const QRectF paintRect = writer.pageLayout().paintRectPixels(kResolution);
    const double footer = kFooterPoints * kResolution / 72.0;
    book_.documentLayout()->setPaintDevice(&writer);
    book_.setDocumentMargin(0);
    book_.setPageSize(QSizeF(paintRect.width(), paintRect.height() - footer));
    const QSizeF page = book_.pageSize();
    const int pageCount = book_.pageCount();
    QPainter painter(&writer);
    for (int number = 0; number < pageCount; ++number) {
        if (number > 0) writer.newPage();
        painter.save();
        painter.translate(0, -number * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, number * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        book_.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(number + 1));
    }
    painter.end();
    return pdf;
}

}  // namespace scrivora::exchange
