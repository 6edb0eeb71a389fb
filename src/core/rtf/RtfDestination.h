#pragma once

#include <QByteArrayView>

namespace scrivora::rtf {

// Where the text and control words of a group go. A group inherits its parent's destination unless its
// first control word names another.
enum class RtfDestination : quint8 {
    Body,
    Field,
    FieldInstruction,
    FieldResult,
    // Shape and object properties: their text is not shown, but nested pictures and text boxes are.
    Invisible,
    // Dropped with everything nested in it.
    Skipped,
    FontTable,
    FontAltName,
    ColorTable,
    Picture,
    Numbering,
    NumberingTextBefore,
    NumberingTextAfter,
    ListTable,
    ListOverrideTable,
    ListLevelText,
    // Keeps the parent's destination when that shows text; a shape's text box, an object's result.
    Transparent,
    // A paragraph's list number as the writer rendered it ({\listtext}, {\pntext}): plain text shows
    // it, the editor draws its own from the list the paragraph is in.
    ListLabel,
};

// Text a reader sees.
constexpr bool isVisible(RtfDestination destination) {
    return destination == RtfDestination::Body || destination == RtfDestination::Field ||
           destination == RtfDestination::FieldResult;
}

// RtfDestination::Body when `word` names no destination known here.
RtfDestination destinationOf(QByteArrayView word, bool& known);

// The destination of a group that `named` opens inside a group of `parent`.
RtfDestination destinationIn(RtfDestination named, RtfDestination parent);

}  // namespace scrivora::rtf
