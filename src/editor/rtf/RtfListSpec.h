#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextListFormat>

namespace scrivora::rtf {

// A paragraph's list as RTF can say it: kind, start, the text around the number and the nesting level.
struct RtfListSpec {
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    int start = 1;
    QString prefix;
    QString suffix;
    int level = 1;

    // Qt 6.4 lists count from 1; the start number a list was read with is kept in this property of
    // its format, so that writing it back keeps it.
    static constexpr int kStartProperty = QTextFormat::UserProperty + 0x5254;
    // A list draws its own number and indents its paragraphs by level, so a list paragraph's own
    // indents in twips (RTF's \li and \fi) are kept in these properties of its block format, where
    // the editor's layout does not use them, and written back from there.
    static constexpr int kLeftIndentProperty = QTextFormat::UserProperty + 0x5255;
    static constexpr int kFirstIndentProperty = QTextFormat::UserProperty + 0x5256;
    // Without them the number hangs this far left of the text, which starts at the level's indent.
    static constexpr int kHangingIndent = -360;

    // Gives a list paragraph its own indents: where its text starts (`left`) and where its number
    // hangs from there (`first`), in twips. The editor shows the text there through the paragraph's
    // left margin, which it adds to the list's own indent of `listIndent` pixels; the number stands
    // just before the text.
    static void setOwnIndents(QTextBlockFormat& format, int left, int first, qreal listIndent);

    bool isList() const { return style != QTextListFormat::ListStyleUndefined; }
    bool isBullet() const {
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
               style == QTextListFormat::ListSquare;
    }
    // Bullets are alike whatever their start and text, as RTF writes them alike.
    RtfListSpec normalized() const;
    QTextListFormat listFormat() const;
    static RtfListSpec of(const QTextListFormat& format);

    bool operator==(const RtfListSpec&) const = default;
};

}  // namespace scrivora::rtf
