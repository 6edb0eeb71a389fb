#pragma once

#include <QString>
#include <QTextCharFormat>

#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

class RtfColorTable;
class RtfFontTable;

// Character formatting of an RTF group. Properties the RTF never set stay unset in the format, so the
// document's defaults show through.
struct RtfCharacterState {
    int font = -1;
    int halfPoints = 0;
    int foreground = 0;
    int background = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignNormal;
    QString href;

    // False for words that are not about characters.
    bool apply(RtfKeyword keyword, int parameter, bool hasParameter);
    bool applyEmphasis(RtfKeyword keyword, bool on);
    bool applyPosition(RtfKeyword keyword, bool on);
    QTextCharFormat format(const RtfFontTable& fonts, const RtfColorTable& colors) const;
};

}  // namespace scrivora::rtf
