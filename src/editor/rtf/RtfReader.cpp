#include "editor/rtf/RtfReader.h"

#include "editor/rtf/RtfHyperlink.h"
#include "editor/rtf/RtfPictureDecoder.h"
#include "editor/rtf/RtfPictureStore.h"
#include "editor/rtf/RtfUnits.h"
#include "rtf/RtfParser.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kDefaultPictureSide = 32;
constexpr int kMaxPlaceholderSide = 2048;

// What an undecodable picture shows: a grey frame of the picture's size.
// Bounded while still in floating point: a scale of billions gives sides that no int holds.
QImage placeholder(QSizeF size) {
    const auto side = [](qreal length) { return int(std::clamp<qreal>(length, 1, kMaxPlaceholderSide)); };
    QImage image(side(size.width()), side(size.height()), QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QSizeF displaySize(const RtfPicture& picture, const QImage& image) {
    const QSize twips = picture.naturalTwips();
    const QSizeF natural =
        twips.isEmpty()
            ? QSizeF(image.isNull() ? QSize(kDefaultPictureSide, kDefaultPictureSide) : image.size())
            : QSizeF(pixelsOf(twips.width()), pixelsOf(twips.height()));
    return {natural.width() * picture.scaleX / 100.0, natural.height() * picture.scaleY / 100.0};
}

// What text typed at a place takes from the text there: its font and colours, not a link's target
// or a picture's properties.
QTextCharFormat continuedFormat(const QTextCharFormat& format) {
    static constexpr QTextFormat::Property kept[] = {
        QTextFormat::FontFamilies,   QTextFormat::FontPointSize,         QTextFormat::FontWeight,
        QTextFormat::FontItalic,     QTextFormat::TextUnderlineStyle,    QTextFormat::FontUnderline,
        QTextFormat::FontStrikeOut,  QTextFormat::TextVerticalAlignment, QTextFormat::ForegroundBrush,
        QTextFormat::BackgroundBrush};
    QTextCharFormat continued;
    for (const QTextFormat::Property property : kept) {
        if (format.hasProperty(property)) continued.setProperty(property, format.property(property));
    }
    return continued;
}

}  // namespace

void RtfReader::read(QTextCursor& cursor, QByteArrayView rtf) {
    RtfReader reader(cursor);
    reader.run(rtf);
    cursor = reader.cursor_;
}

void RtfReader::insert(QTextCursor& cursor, QByteArrayView rtf) {
    RtfReader reader(cursor);
    reader.host_ = Host{cursor.block().position(), cursor.blockFormat(), cursor.blockCharFormat(),
                        continuedFormat(cursor.charFormat())};
    reader.run(rtf);
    cursor = reader.cursor_;
}

// One edit block: a document that is laid out (shown in an editor) would otherwise lay out a paragraph
// again after each piece of it, which makes long paragraphs quadratic.
void RtfReader::run(QByteArrayView rtf) {
    cursor_.beginEditBlock();
    RtfParser parser(rtf, *this);
    parser_ = &parser;
    parser.run();
    finish();
    cursor_.endEditBlock();
    parser_ = nullptr;
}

RtfReader::RtfReader(QTextCursor cursor) : cursor_(cursor), groups_(1) {}

void RtfReader::groupStarted() {
    groups_.push_back(groups_.back());
}

void RtfReader::groupEnded(RtfDestination destination) {
    if (groups_.size() > 1) groups_.pop_back();
    switch (destination) {
        case RtfDestination::Numbering:
            group().paragraph.numbering = lists_.takeNumbering();
            break;
        case RtfDestination::Field:
            if (!fieldInstructions_.empty()) fieldInstructions_.pop_back();
            break;
        case RtfDestination::Picture:
            insertPicture();
            break;
        case RtfDestination::ListLevelText:
            lists_.endLevelText();
            break;
        default:
            break;
    }
}

void RtfReader::destinationStarted(RtfDestination destination) {
    switch (destination) {
        case RtfDestination::Numbering:
            lists_.beginNumbering();
            break;
        case RtfDestination::Field:
            fieldInstructions_.emplace_back();
            break;
        case RtfDestination::FieldResult:
            if (!fieldInstructions_.empty()) {
                const QString target = hyperlinkTarget(fieldInstructions_.back());
                if (!target.isEmpty()) group().characters.href = target;
            }
            break;
        case RtfDestination::Picture:
            picture_.begin();
            break;
        default:
            break;
    }
}

void RtfReader::control(RtfDestination destination, RtfKeyword keyword, int parameter, bool hasParameter) {
    switch (destination) {
        case RtfDestination::ColorTable:
            colors_.component(keyword, parameter);
            break;
        case RtfDestination::Numbering:
            lists_.numberingWord(keyword, parameter);
            break;
        case RtfDestination::ListTable:
        case RtfDestination::ListOverrideTable:
            lists_.tableWord(destination, keyword, parameter);
            break;
        case RtfDestination::Picture:
            picture_.word(keyword, parameter);
            break;
        default:
            if (isVisible(destination)) bodyControl(keyword, parameter, hasParameter);
            break;
    }
}

void RtfReader::bodyControl(RtfKeyword keyword, int parameter, bool hasParameter) {
    if (keyword == RtfKeyword::Plain) {
        const QString href = group().characters.href;
        group().characters = {};
        group().characters.href = href;
        return;
    }
    if (keyword == RtfKeyword::Pard) {
        group().paragraph = {};
        return;
    }
    if (group().characters.apply(keyword, parameter, hasParameter) ||
        group().paragraph.apply(keyword, parameter) || tables_.define(keyword, parameter))
        return;
    breakControl(keyword);
}

void RtfReader::breakControl(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::Par:
        case RtfKeyword::Sect:
        case RtfKeyword::Page:
            prepareContent();
            finishParagraph();
            breakPending_ = true;
            break;
        case RtfKeyword::Cell:
            endCell();
            break;
        case RtfKeyword::Row:
            tables_.endRow(colors_);
            break;
        // Tables nested in a cell are flattened into it.
        case RtfKeyword::NestedCell:
            text(RtfDestination::Body, u"\t");
            break;
        case RtfKeyword::NestedRow:
            text(RtfDestination::Body, u"\x2028");
            break;
        default:
            break;
    }
}

void RtfReader::text(RtfDestination destination, QStringView text) {
    switch (destination) {
        case RtfDestination::ColorTable:
            colors_.text(text);
            break;
        case RtfDestination::FieldInstruction:
            if (!fieldInstructions_.empty()) fieldInstructions_.back() += text;
            break;
        case RtfDestination::NumberingTextBefore:
        case RtfDestination::NumberingTextAfter:
            lists_.numberingText(destination, text);
            break;
        case RtfDestination::ListLevelText:
            lists_.levelText(text);
            break;
        default:
            if (isVisible(destination)) {
                prepareContent();
                cursor_.insertText(text.toString(), charFormat());
            }
            break;
    }
}

void RtfReader::pictureData(QByteArrayView data, bool binary) {
    if (binary)
        picture_.binaryData(data);
    else
        picture_.hexData(data);
}

// Puts the cursor where the next content of the current paragraph goes: into the right table cell,
// out of a table that has ended, or into a new paragraph after a \par.
void RtfReader::prepareContent() {
    if (group().paragraph.inTable) {
        if (tables_.needsCell()) {
            cursor_ = tables_.enterCell(cursor_);
            breakPending_ = false;
            listTracker_.reset();
        }
    } else if (tables_.active()) {
        cursor_ = tables_.finish();
        breakPending_ = false;
        listTracker_.reset();
    }
    if (breakPending_) {
        cursor_.insertBlock();
        breakPending_ = false;
    }
}

void RtfReader::finishParagraph() {
    if (inHostStart()) {
        listTracker_.reset();
        return;
    }
    const RtfListSpec listFormat = lists_.specFor(group().paragraph);
    cursor_.setBlockFormat(group().paragraph.blockFormat(listFormat, cursor_.document()->indentWidth()));
    // The format in effect at \par belongs to the paragraph mark: an empty paragraph shows it and a
    // list draws the paragraph's number in it. A new block starts with the format of the text before
    // it, often a heading's.
    cursor_.setBlockCharFormat(charFormat());
    placeInList(listFormat);
}

void RtfReader::placeInList(const RtfListSpec& listFormat) {
    if (!listFormat.isList()) {
        listTracker_.reset();
        return;
    }
    const RtfListTracker::Placement placement = listTracker_.place(listFormat);
    QTextList* list = placement.started ? nullptr : openLists_.value(placement.list);
    if (list)
        list->add(cursor_.block());
    else
        openLists_.insert(placement.list, cursor_.createList(listFormat.listFormat()));
}

void RtfReader::endCell() {
    if (!group().paragraph.inTable) return;
    prepareContent();
    finishParagraph();
    tables_.endCell();
    listTracker_.reset();
}

void RtfReader::insertPicture() {
    const RtfPicture picture = picture_.take();
    if (picture.data.isEmpty()) return;
    QImage image = RtfPictureDecoder::decode(picture);
    const QSizeF size = displaySize(picture, image);
    if (image.isNull()) image = placeholder(size);
    const QString name = RtfPictureStore::add(*cursor_.document(), picture, image);
    prepareContent();
    QTextImageFormat format;
    format.merge(charFormat());
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor_.insertImage(format);
}

void RtfReader::finish() {
    if (host_)
        finishHostTail();
    else if (tables_.active())
        cursor_ = tables_.finish();
    else if (!breakPending_)
        finishParagraph();
}

// The text after an inserted piece is the rest of the paragraph it went into, and gets that
// paragraph's attributes back; after a piece that ends with its own paragraph mark it is a paragraph
// of its own.
void RtfReader::finishHostTail() {
    if (tables_.active()) {
        cursor_ = tables_.finish();
    } else if (breakPending_) {
        if (cursor_.atBlockEnd()) return;
        cursor_.insertBlock();
    }
    if (inHostStart()) return;
    cursor_.setBlockFormat(host_->paragraph);
    cursor_.setBlockCharFormat(host_->mark);
}

QTextCharFormat RtfReader::charFormat() const {
    const QTextCharFormat format = groups_.back().characters.format(parser_->fonts(), colors_);
    if (!host_) return format;
    QTextCharFormat continued = host_->text;
    continued.merge(format);
    return continued;
}

}  // namespace scrivora::rtf
