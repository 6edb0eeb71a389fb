#pragma once

#include <QList>
#include <QTextBlock>
#include <QTextListFormat>

#include <functional>

class QTextEdit;
class QTextList;

namespace scrivora {

// The paragraph attributes of the editor's selection as a word processor's paragraph model sees them:
// each is read from the first paragraph of the selection and written to every paragraph of it, one
// undo step per write. Lengths are whole points.
//
// The text edit keeps a paragraph's left edge (all lines) and the first line's indent from it; the
// model's start indent is where the first line starts and its offset where the other lines start
// relative to the first: left edge = start indent + offset, first-line indent = -offset.
class ParagraphAttributes {
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };
    enum Numbering {
        NoNumbering = 0,
        Bullet = 1,
        ArabicNumbers = 2,
        LowerLetters = 3,
        UpperLetters = 4,
        LowerRoman = 5,
        UpperRoman = 6
    };
    enum NumberingStyle { Parenthesis = 0, Period = 1, Enclosed = 2, Plain = 3 };
    enum LineSpacingRule { Single = 0, OneAndHalf = 1, Double = 2, OtherSpacing = 3 };
    // Numbered paragraphs keep at least this offset, so that the number has room before the text.
    static constexpr int MinimumListOffset = 10;

    explicit ParagraphAttributes(const QTextEdit& editor) : editor_(editor) {}

    int alignment() const;
    void setAlignment(int alignment);
    // Setting none first takes the offset to 0; any other kind first raises it to MinimumListOffset.
    int numbering() const;
    void setNumbering(int numbering);
    int numberingStart() const;
    void setNumberingStart(int start);
    int numberingStyle() const;
    void setNumberingStyle(int style);
    int firstIndent() const;  // the start indent
    void setFirstIndent(int points);
    int leftIndent() const;  // the offset
    void setLeftIndent(int points);
    int rightIndent() const;
    void setRightIndent(int points);
    int spaceBefore() const;
    void setSpaceBefore(int points);
    int spaceAfter() const;
    void setSpaceAfter(int points);
    int lineSpacingRule() const;
    void setLineSpacingRule(int rule);

    // The writes between these two are undone as one step.
    void beginChange();
    void endChange();

private:
    // Where a paragraph's first line starts and where its other lines start relative to it, in twips.
    struct Indents {
        int start = 0;
        int offset = 0;
    };

    QTextBlock firstBlock() const;
    QList<QTextBlock> selectedBlocks() const;
    Indents indentsOf(const QTextBlock& block) const;
    // `list` is the list the paragraph is in, if any.
    void setIndents(QTextBlockFormat& format, const QTextList* list, Indents indents) const;
    // Runs `change` on the format of every paragraph of the selection, as one undo step.
    void changeEach(const std::function<void(QTextBlock, QTextBlockFormat&)>& change);
    // Changes the list format of the selected paragraphs of every list they belong to.
    void changeLists(const std::function<void(QTextListFormat&)>& change);
    static QList<QTextList*> listsOf(const QList<QTextBlock>& blocks);
    // Makes the selected paragraphs of `list` a list of their own; returns it.
    QTextList* cutAtSelection(QTextList* list, const QList<QTextBlock>& blocks);
    QTextList* moveToNewList(const QList<QTextBlock>& items, const QTextListFormat& format);
    void setIndentsOfEach(const std::function<Indents(Indents)>& change);
    // A length of the first paragraph in points, and one written to every paragraph.
    int lengthOf(qreal (QTextBlockFormat::*length)() const) const;
    void setLength(void (QTextBlockFormat::*setter)(qreal), int points);
    void joinList(const QList<QTextBlock>& blocks, QTextListFormat::Style style);
    QTextList* neighbourList(const QTextBlock& block, QTextListFormat::Style style) const;
    void leaveLists(const QList<QTextBlock>& blocks);

    const QTextEdit& editor_;
};

}  // namespace scrivora
