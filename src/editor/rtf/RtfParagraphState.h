#pragma once

#include <QList>
#include <QTextBlockFormat>
#include <QTextOption>

#include "editor/rtf/RtfListSpec.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

// Paragraph formatting as RTF sets it, in twips; \pard starts afresh.
struct RtfParagraphState {
    Qt::Alignment alignment;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    RtfListSpec numbering;  // from a \pn group
    int listOverride = 0;   // \lsN
    int listLevel = 0;      // \ilvlN

    // False for words that are not about paragraphs.
    bool apply(RtfKeyword keyword, int parameter);
    bool applyAlignment(RtfKeyword keyword);
    bool applyMeasure(RtfKeyword keyword, int parameter);
    bool applyTab(RtfKeyword keyword, int parameter);
    bool applyStructure(RtfKeyword keyword, int parameter);
    // A list paragraph's indents are its own when it has any (see RtfListSpec::setOwnIndents); the
    // document indents a list by `indentWidth` pixels a level.
    QTextBlockFormat blockFormat(const RtfListSpec& list, qreal indentWidth) const;
    // Rich-edit lists nest by indent: each 720 twips is one level.
    int numberingLevel() const;
};

}  // namespace scrivora::rtf
