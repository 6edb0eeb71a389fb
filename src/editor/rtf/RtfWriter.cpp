/*
 * Serialises a QTextDocument to RTF in one pass over its frames. write walks the root frame,
 * sending blocks to writeBlock, tables to writeTable and other frames back into writeFrame.
 * Meanwhile body_ collects the text and tables_ gathers fonts, colours and lists in order of first
 * use. document() puts the header and those tables in front of the body only afterwards, because
 * their contents are known only once the body is done. Character state is kept across runs by
 * characters_, and switchLink opens and closes hyperlink fields whenever the link target of
 * consecutive runs changes.
 */
#include "editor/rtf/RtfWriter.h"

#include "editor/rtf/RtfHyperlink.h"
#include "editor/rtf/RtfPictureWriter.h"
#include "editor/rtf/RtfTableWriter.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace scrivora::rtf {

namespace {

constexpr int kDefaultHalfPoints = 24;

int defaultHalfPoints(const QTextDocument& document) {
    const qreal points = document.defaultFont().pointSizeF();
    // For example, a 10.5 pt default font gives 21 half-points, and a font sized in pixels, whose
    // point size is -1, gives the default of 24.
    return points > 0 ? qRound(points * 2) : kDefaultHalfPoints;
}

// The blocks of a cell in order, those of frames nested in it included: they are written flat.
void collectBlocks(const QTextFrame& frame, std::vector<QTextBlock>& blocks) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        // The recursion is depth-first, so the blocks of a nested frame land between the blocks
        // around it, in document order.
        if (it.currentBlock().isValid())
            blocks.push_back(it.currentBlock());
        else if (it.currentFrame())
            collectBlocks(*it.currentFrame(), blocks);
    }
}

// What an empty paragraph shows, without the raised or lowered position that no mark keeps.
QTextCharFormat markFormat(const QTextBlock& block) {
    QTextCharFormat format = block.charFormat();
    // Only the vertical alignment is cleared; font, size and the other character properties still
    // reach the paragraph mark.
    format.clearProperty(QTextFormat::TextVerticalAlignment);
    return format;
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    RtfWriter writer(document);
    writer.writeFrame(*document.rootFrame());
    return writer.document();
}

RtfWriter::RtfWriter(const QTextDocument& document)
    : document_(document),
      tables_(document.defaultFont().family()),
      characters_(tables_, defaultHalfPoints(document)),
      paragraphs_(tables_, document.indentWidth()) {}

void RtfWriter::writeFrame(const QTextFrame& frame) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid()) {
            writeBlock(it.currentBlock(), false, false);
        } else if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            writeTable(*table);
        } else if (it.currentFrame()) {
            writeFrame(*it.currentFrame());
        }
    }
}

void RtfWriter::writeTable(const QTextTable& table) {
    for (int row = 0; row < table.rows(); ++row) {
        // Each row writes its definition again ahead of its cells.
        RtfTableWriter::writeRowDefinition(table, row, tables_, body_);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // Only a cell's top-left position writes its content. Positions covered by a merged
            // cell get an empty \cell, so that every row still has one \cell per column.
            if (cell.row() == row && cell.column() == column) {
                writeCell(cell);
            } else {
                body_.word("cell");
            }
        }
        body_.word("row");
        body_.lineEnd();
    }
    paragraphs_.breakLists();
}

void RtfWriter::writeCell(const QTextTableCell& cell) {
    paragraphs_.breakLists();
    std::vector<QTextBlock> blocks;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            blocks.push_back(it.currentBlock());
        else if (it.currentFrame())
            collectBlocks(*it.currentFrame(), blocks);
    }
    // The last block of a cell ends it with \cell instead of \par.
    for (size_t i = 0; i < blocks.size(); ++i) writeBlock(blocks[i], true, i + 1 == blocks.size());
}

void RtfWriter::writeBlock(const QTextBlock& block, bool inTable, bool lastInCell) {
    paragraphs_.begin(block, inTable, body_);
    // A length of 1 is just the block separator, an empty paragraph. Writing its format still
    // keeps the font and size of an empty line.
    if (block.length() <= 1)
        characters_.write(markFormat(block), body_);
    else
        writeFragments(block);
    characters_.endParagraph(body_);
    body_.word(lastInCell ? "cell" : "par");
    // After \cell no line break follows, so the cells of a row continue on one output line until
    // \row.
    if (!lastInCell) body_.lineEnd();
}

void RtfWriter::writeFragments(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid()) writeFragment(it.fragment());
    }
    // Closing any open link at the end of each paragraph keeps a field from spanning a \par or
    // \cell.
    switchLink({});
}

void RtfWriter::writeFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    switchLink(format.isAnchor() ? format.anchorHref() : QString());
    if (format.isImageFormat()) {
        // Adjacent identical images share one fragment, one character each, so the picture is
        // written once per character.
        for (qsizetype i = 0; i < fragment.length(); ++i)
            RtfPictureWriter::write(document_, format.toImageFormat(), body_);
        return;
    }
    characters_.write(format, body_);
    body_.text(fragment.text());
}

// Runs of text with one link target become one HYPERLINK field; formatting set inside the field's
// groups ends with them.
void RtfWriter::switchLink(const QString& href) {
    // A run with the same target as the one before it stays inside the open field.
    if (href == link_) return;
    if (!link_.isEmpty()) {
        body_.raw("}}}");
        // Character state returns to what it was before the field, so the next run's formatting
        // words are chosen against the state outside the closed groups.
        characters_.restore(beforeLink_);
    }
    link_ = href;
    if (link_.isEmpty()) return;
    // The state is saved before the field's groups open, because the field groups take back
    // whatever is set inside them.
    beforeLink_ = characters_.state();
    body_.raw("{\\field{\\*\\fldinst{");
    body_.text(hyperlinkInstruction(link_));
    body_.raw("}}{\\fldrslt{");
}

QByteArray RtfWriter::document() const {
    RtfOutput out;
    out.raw("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049");
    tables_.write(out);
    out.lineEnd();
    out.raw("{\\*\\generator Scrivora;}\\viewkind4\\uc1");
    out.lineEnd();
    // The body goes last, after the tables that were filled while it was written.
    out.raw(body_.bytes());
    out.raw("}");
    return out.take();
}

}  // namespace scrivora::rtf
