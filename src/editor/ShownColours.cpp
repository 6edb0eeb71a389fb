/*
 * Works out the colours a paragraph is really shown in, so that text can be drawn readably. For
 * each fragment of a block, the background is the fragment's own, else the paragraph's, else the
 * nearest cell or frame's, else page_. The text colour is the fragment's foreground, else text_.
 * Each run also carries that text colour adjusted by ReadableColour::on to reach text contrast on
 * its background.
 */
#include "editor/ShownColours.h"

#include "editor/ReadableColour.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <optional>

namespace scrivora {

namespace {

std::optional<QColor> colourOf(const QBrush& brush) {
    // A missing or fully transparent brush counts as no colour, so the layer beneath shows
    // through.
    if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0) return std::nullopt;
    return brush.color();
}

// The background of the nearest table cell or frame around `position` that has one.
std::optional<QColor> frameBackground(const QTextDocument& document, int position) {
    // The search walks outwards from the innermost frame; in a table, the cell's background is
    // tried before the table's own.
    for (QTextFrame* frame = document.frameAt(position); frame; frame = frame->parentFrame()) {
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            if (const auto cell = colourOf(table->cellAt(position).format().background())) return cell;
        if (const auto own = colourOf(frame->frameFormat().background())) return own;
    }
    return std::nullopt;
}

}  // namespace

QColor ShownColours::behind(const QTextBlock& block) const {
    if (const auto paragraph = colourOf(block.blockFormat().background())) return *paragraph;
    if (const auto frame = frameBackground(*block.document(), block.position())) return *frame;
    return page_;
}

QList<ShownColours::Run> ShownColours::runsOf(const QTextBlock& block) const {
    QList<Run> runs;
    const QColor paragraph = behind(block);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QColor background = colourOf(format.background()).value_or(paragraph);
        const QColor colour = colourOf(format.foreground()).value_or(text_);
        // Run offsets are relative to the block's start.
        runs.append({fragment.position() - block.position(), fragment.length(), background, colour,
                     ReadableColour::on(colour, background)});
    }
    return runs;
}

}  // namespace scrivora
