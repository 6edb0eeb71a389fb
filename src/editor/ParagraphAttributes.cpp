/*
 * Reads a paragraph attribute from the first paragraph of the editor's selection and writes it to
 * every selected paragraph inside one document edit block. Indents travel as start and offset in
 * twips: they are read from, and written back to, either the block format's margins (plain
 * paragraphs) or the list paragraph's own properties (paragraphs in a list). Changes to numbering
 * and list format first cut each list that the selection touches, so paragraphs outside the
 * selection keep their list and its format. Lengths pass from points to twips to pixels through
 * the rtf unit helpers, and back.
 */
#include "editor/ParagraphAttributes.h"

#include "editor/rtf/RtfListSpec.h"
#include "editor/rtf/RtfUnits.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>

namespace scrivora {

namespace {

using rtf::RtfListSpec;

// The model's lengths are whole points; indents are held in twips in between.
constexpr int TwipsPerPoint = 20;
// Proportional line heights in percent, as QTextBlockFormat::ProportionalHeight takes them.
constexpr int SingleSpacing = 100;
constexpr int OneAndHalfSpacing = 150;
constexpr int DoubleSpacing = 200;

// Rounds to the nearest point: 290 twips is 14.5 points, which becomes 15; 270 twips becomes 14.
int pointsOf(int twips) {
    return qRound(twips / double(TwipsPerPoint));
}

// ArabicNumbers, and any value not named here, gives decimal numbers; setNumbering filters out
// NoNumbering before this is called.
QTextListFormat::Style styleOf(int numbering) {
    switch (numbering) {
        case ParagraphAttributes::Bullet:
            return QTextListFormat::ListDisc;
        case ParagraphAttributes::LowerLetters:
            return QTextListFormat::ListLowerAlpha;
        case ParagraphAttributes::UpperLetters:
            return QTextListFormat::ListUpperAlpha;
        case ParagraphAttributes::LowerRoman:
            return QTextListFormat::ListLowerRoman;
        case ParagraphAttributes::UpperRoman:
            return QTextListFormat::ListUpperRoman;
        default:
            return QTextListFormat::ListDecimal;
    }
}

// Circles and squares read as Bullet, so writing Bullet back turns them into discs; every style
// not named here reads as ArabicNumbers.
int numberingOf(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
            return ParagraphAttributes::Bullet;
        case QTextListFormat::ListLowerAlpha:
            return ParagraphAttributes::LowerLetters;
        case QTextListFormat::ListUpperAlpha:
            return ParagraphAttributes::UpperLetters;
        case QTextListFormat::ListLowerRoman:
            return ParagraphAttributes::LowerRoman;
        case QTextListFormat::ListUpperRoman:
            return ParagraphAttributes::UpperRoman;
        default:
            return ParagraphAttributes::ArabicNumbers;
    }
}

// The text around a number for each numbering style: before it, after it.
std::pair<QString, QString> numberingTexts(int style) {
    // Period and any unknown style both give a trailing ".".
    switch (style) {
        case ParagraphAttributes::Parenthesis:
            return {QString(), QStringLiteral(")")};
        case ParagraphAttributes::Enclosed:
            return {QStringLiteral("("), QStringLiteral(")")};
        case ParagraphAttributes::Plain:
            return {QString(), QString()};
        default:
            return {QString(), QStringLiteral(".")};
    }
}

}  // namespace

// ---- Alignment ----

int ParagraphAttributes::alignment() const {
    // The vertical flags are masked off; leading, absolute-left and mixed values all read as
    // AlignLeft.
    switch (firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            return AlignRight;
        case Qt::AlignHCenter:
            return AlignCenter;
        case Qt::AlignJustify:
            return AlignJustify;
        default:
            return AlignLeft;
    }
}

// Qt's editor shows justified text as it is: it needs nothing switched on first.
void ParagraphAttributes::setAlignment(int alignment) {
    // Indexed by the Alignment enum. Out-of-range values take the nearest end: 7 gives justify and
    // -1 gives left.
    static constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignJustify};
    const Qt::Alignment chosen = alignments[std::clamp(alignment, 0, 3)];
    changeEach([chosen](QTextBlock, QTextBlockFormat& format) { format.setAlignment(chosen); });
}

// ---- Numbering ----

int ParagraphAttributes::numbering() const {
    // Only the first paragraph's list counts, even when the selection spans several lists.
    const QTextList* list = firstBlock().textList();
    return list ? numberingOf(list->format().style()) : NoNumbering;
}

// Steps run inside one edit block: cut, then set indents, then leave or join. The cut comes first
// so that paragraphs outside the selection stay in their old lists. The indents are set while each
// paragraph is still in its current list; leaveLists and joinList then read them back and move
// them.
void ParagraphAttributes::setNumbering(int numbering) {
    const QList<QTextBlock> blocks = selectedBlocks();
    QTextCursor edit(editor_.document());
    edit.beginEditBlock();
    for (QTextList* list : listsOf(blocks)) cutAtSelection(list, blocks);
    // Any value outside Bullet to UpperRoman counts as none.
    if (numbering <= NoNumbering || numbering > UpperRoman) {
        // With offset 0 every line starts where the first line does, since left edge equals start
        // plus offset.
        setIndentsOfEach([](Indents indents) { return Indents{indents.start, 0}; });
        leaveLists(blocks);
    } else {
        // The offset rises to at least 10 points (200 twips). An offset of 50 twips becomes 200,
        // while 300 stays 300.
        setIndentsOfEach([](Indents indents) {
            return Indents{indents.start, std::max(indents.offset, MinimumListOffset * TwipsPerPoint)};
        });
        joinList(blocks, styleOf(numbering));
    }
    edit.endEditBlock();
}

// The paragraphs keep their indents as they leave or join a list: they only move between the block
// format's margins and the list paragraph's own properties.
void ParagraphAttributes::leaveLists(const QList<QTextBlock>& blocks) {
    QTextCursor edit(editor_.document());
    for (const QTextBlock& block : blocks) {
        if (!block.textList()) continue;
        // Read before the paragraph leaves its list. indentsOf looks at the list's own properties
        // for a list paragraph and at the margins for a plain one.
        const Indents indents = indentsOf(block);
        QTextBlockFormat format = block.blockFormat();
        // Removing the object index unlinks the paragraph from its list.
        format.clearProperty(QTextFormat::ObjectIndex);
        setIndents(format, nullptr, indents);
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
    }
}

// Paragraphs that join a list continue the list just before them when it numbers alike, and a list
// of the same kind just after them continues theirs: a paragraph taken out of a list and put back
// keeps its number. Their own list, if they had one, lends them its start and the text around the
// number.
void ParagraphAttributes::joinList(const QList<QTextBlock>& blocks, QTextListFormat::Style style) {
    // After cutAtSelection this list holds only selected paragraphs, so its start and number texts
    // can be lent without touching other paragraphs.
    QTextList* list = blocks.first().textList();
    QTextList* joined = neighbourList(blocks.first().previous(), style);
    QTextListFormat format = list ? list->format() : QTextListFormat();
    format.setStyle(style);
    // A brand-new list gets the "." suffix, so numberingStyle reads it as Period.
    if (!list) format.setNumberSuffix(QStringLiteral("."));
    QTextCursor edit(editor_.document());
    for (const QTextBlock& block : blocks) {
        // Read while the paragraph is still in its old state, for the same reason as in
        // leaveLists.
        const Indents indents = indentsOf(block);
        edit.setPosition(block.position());
        // When there is no matching list just before, the first paragraph creates a list and the
        // later paragraphs join it.
        if (joined)
            joined->add(block);
        else
            joined = edit.createList(format);
        QTextBlockFormat blockFormat = block.blockFormat();
        setIndents(blockFormat, joined, indents);
        edit.setBlockFormat(blockFormat);
    }
    // A same-style list right after the selection is merged in. Its paragraphs then continue the
    // numbering of the joined list.
    QTextList* following = neighbourList(blocks.last().next(), style);
    if (!following || following == joined) return;
    QList<QTextBlock> rest;
    // The paragraphs are collected first, because adding one to another list takes it out of
    // following while the loop runs.
    for (int i = 0; i < following->count(); ++i) rest << following->item(i);
    for (const QTextBlock& block : rest) joined->add(block);
}

QTextList* ParagraphAttributes::neighbourList(const QTextBlock& block, QTextListFormat::Style style) const {
    // Before the first or after the last paragraph the block is invalid, so there is no neighbour.
    QTextList* list = block.isValid() ? block.textList() : nullptr;
    return list && list->format().style() == style ? list : nullptr;
}

int ParagraphAttributes::numberingStart() const {
    const QTextList* list = firstBlock().textList();
    // A list without a start property starts at 1.
    if (!list || !list->format().hasProperty(RtfListSpec::kStartProperty)) return 1;
    return list->format().intProperty(RtfListSpec::kStartProperty);
}

// Plain paragraphs have no number to start: a list made later starts at 1.
void ParagraphAttributes::setNumberingStart(int start) {
    // Kept to 0 through 32767: -3 becomes 0 and 40000 becomes 32767.
    const int kept = std::clamp(start, 0, 0x7fff);
    changeLists([kept](QTextListFormat& format) { format.setProperty(RtfListSpec::kStartProperty, kept); });
}

int ParagraphAttributes::numberingStyle() const {
    const QTextList* list = firstBlock().textList();
    if (!list) return Period;
    // The prefix and suffix are matched against the four known pairs. Any other pair, such as "["
    // and "]", reads as Period.
    const RtfListSpec listText = RtfListSpec::of(list->format());
    for (int style : {Parenthesis, Period, Enclosed, Plain})
        if (numberingTexts(style) == std::pair{listText.prefix, listText.suffix}) return style;
    return Period;
}

void ParagraphAttributes::setNumberingStyle(int style) {
    // An unknown style gets the Period texts.
    const auto [prefix, suffix] = numberingTexts(style);
    changeLists([prefix, suffix](QTextListFormat& format) {
        format.setNumberPrefix(prefix);
        format.setNumberSuffix(suffix);
    });
}

// ---- Indents and spacing ----

int ParagraphAttributes::firstIndent() const {
    return pointsOf(indentsOf(firstBlock()).start);
}

void ParagraphAttributes::setFirstIndent(int points) {
    // Only the start changes, and the offset is kept. Start 360 with offset 360 gives a left edge
    // of 720 twips and a first-line indent of -360.
    setIndentsOfEach([points](Indents indents) { return Indents{points * TwipsPerPoint, indents.offset}; });
}

int ParagraphAttributes::leftIndent() const {
    return pointsOf(indentsOf(firstBlock()).offset);
}

void ParagraphAttributes::setLeftIndent(int points) {
    // Only the offset changes. Raising it moves the left edge and pulls the first line back by the
    // same amount, so the first line stays where it started.
    setIndentsOfEach([points](Indents indents) { return Indents{indents.start, points * TwipsPerPoint}; });
}

int ParagraphAttributes::rightIndent() const {
    return lengthOf(&QTextBlockFormat::rightMargin);
}

void ParagraphAttributes::setRightIndent(int points) {
    setLength(&QTextBlockFormat::setRightMargin, points);
}

int ParagraphAttributes::spaceBefore() const {
    return lengthOf(&QTextBlockFormat::topMargin);
}

void ParagraphAttributes::setSpaceBefore(int points) {
    setLength(&QTextBlockFormat::setTopMargin, points);
}

int ParagraphAttributes::spaceAfter() const {
    return lengthOf(&QTextBlockFormat::bottomMargin);
}

void ParagraphAttributes::setSpaceAfter(int points) {
    setLength(&QTextBlockFormat::setBottomMargin, points);
}

// Pixels become twips, then whole points, through the rtf unit helpers.
int ParagraphAttributes::lengthOf(qreal (QTextBlockFormat::*length)() const) const {
    return pointsOf(rtf::twipsOf((firstBlock().blockFormat().*length)()));
}

void ParagraphAttributes::setLength(void (QTextBlockFormat::*setter)(qreal), int points) {
    // Points are converted to pixels once, and that value is written to every paragraph.
    const qreal pixels = rtf::pixelsOf(points * TwipsPerPoint);
    changeEach([pixels, setter](QTextBlock, QTextBlockFormat& format) { (format.*setter)(pixels); });
}

int ParagraphAttributes::lineSpacingRule() const {
    const QTextBlockFormat format = firstBlock().blockFormat();
    // SingleHeight and a proportional 100 percent both read as Single.
    if (format.lineHeightType() == QTextBlockFormat::SingleHeight) return Single;
    if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight) return OtherSpacing;
    // Rounded first, so a stored 149.6 still counts as one and a half.
    switch (qRound(format.lineHeight())) {
        case SingleSpacing:
            return Single;
        case OneAndHalfSpacing:
            return OneAndHalf;
        case DoubleSpacing:
            return Double;
        default:
            return OtherSpacing;
    }
}

void ParagraphAttributes::setLineSpacingRule(int rule) {
    // OtherSpacing and any out-of-range rule are ignored, so nothing is written.
    if (rule < Single || rule > Double) return;
    changeEach([rule](QTextBlock, QTextBlockFormat& format) {
        if (rule == Single) {
            // Single clears the line height rather than storing 100 percent. The paragraph falls
            // back to the default, which lineSpacingRule also reads as Single.
            format.clearProperty(QTextFormat::LineHeight);
            format.clearProperty(QTextFormat::LineHeightType);
        } else {
            format.setLineHeight(rule == OneAndHalf ? OneAndHalfSpacing : DoubleSpacing,
                                 QTextBlockFormat::ProportionalHeight);
        }
    });
}

// ---- Paragraphs of the selection ----

void ParagraphAttributes::beginChange() {
    // Edit blocks belong to the document, not the cursor. endChange can close this one with
    // another cursor, and each write's own edit block nests inside it.
    QTextCursor(editor_.document()).beginEditBlock();
}

void ParagraphAttributes::endChange() {
    QTextCursor(editor_.document()).endEditBlock();
}

QTextBlock ParagraphAttributes::firstBlock() const {
    // With no selection, selectionStart is the caret position, so the caret's paragraph is used.
    const QTextCursor cursor = editor_.textCursor();
    return editor_.document()->findBlock(cursor.selectionStart());
}

QList<QTextBlock> ParagraphAttributes::selectedBlocks() const {
    const QTextCursor cursor = editor_.textCursor();
    // A selection that ends at the very start of a paragraph still includes that paragraph.
    const QTextBlock last = editor_.document()->findBlock(cursor.selectionEnd());
    QList<QTextBlock> blocks;
    // The walk stops at the last selected paragraph, or at the end of the document.
    for (QTextBlock block = firstBlock(); block.isValid(); block = block.next()) {
        blocks << block;
        if (block == last) break;
    }
    return blocks;
}

// Both cases return start = left + first and offset = -first; a left edge of 720 with a first-line
// indent of -360 gives start 360 and offset 360.
ParagraphAttributes::Indents ParagraphAttributes::indentsOf(const QTextBlock& block) const {
    const QTextBlockFormat format = block.blockFormat();
    if (const QTextList* list = block.textList()) {
        const bool own = format.hasProperty(RtfListSpec::kLeftIndentProperty);
        // A list paragraph without its own indents uses the hanging indent and the list's level
        // (at least 1) times the width per level.
        const int first =
            own ? format.intProperty(RtfListSpec::kFirstIndentProperty) : RtfListSpec::kHangingIndent;
        const int left = own ? format.intProperty(RtfListSpec::kLeftIndentProperty)
                             : std::max(1, list->format().indent()) * rtf::kTwipsPerLevel;
        return {left + first, -first};
    }
    const int first = rtf::twipsOf(format.textIndent());
    // The block's indent level is folded into the left edge, along with the margin.
    const int left = rtf::twipsOf(format.leftMargin() + format.indent() * editor_.document()->indentWidth());
    return {left + first, -first};
}

// This is the inverse of indentsOf: Indents{360, 360} gives a left edge of 720 and a first-line
// indent of -360.
void ParagraphAttributes::setIndents(QTextBlockFormat& format, const QTextList* list, Indents indents) const {
    const int left = indents.start + indents.offset;
    const int first = -indents.offset;
    // The level is cleared because the left edge computed here already contains it.
    format.clearProperty(QTextFormat::BlockIndent);
    if (list) {
        format.clearProperty(QTextFormat::TextIndent);
        // A list paragraph stores its indents as its own properties, together with the width its
        // list level gives.
        RtfListSpec::setOwnIndents(format, left, first,
                                   list->format().indent() * editor_.document()->indentWidth());
    } else {
        // A plain paragraph drops any leftover list indents, so indentsOf cannot read stale values
        // once it joins a list.
        format.clearProperty(RtfListSpec::kLeftIndentProperty);
        format.clearProperty(RtfListSpec::kFirstIndentProperty);
        format.setLeftMargin(rtf::pixelsOf(left));
        format.setTextIndent(rtf::pixelsOf(first));
    }
}

void ParagraphAttributes::setIndentsOfEach(const std::function<Indents(Indents)>& change) {
    changeEach([this, &change](QTextBlock block, QTextBlockFormat& format) {
        setIndents(format, block.textList(), change(indentsOf(block)));
    });
}

void ParagraphAttributes::changeEach(const std::function<void(QTextBlock, QTextBlockFormat&)>& change) {
    QTextCursor edit(editor_.document());
    edit.beginEditBlock();
    // The selection is read once, before any paragraph changes.
    for (const QTextBlock& block : selectedBlocks()) {
        QTextBlockFormat format = block.blockFormat();
        change(block, format);
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
    }
    edit.endEditBlock();
}

// A list changes only in its selected paragraphs, and a change that changes nothing cuts no list.
void ParagraphAttributes::changeLists(const std::function<void(QTextListFormat&)>& change) {
    const QList<QTextBlock> blocks = selectedBlocks();
    QTextCursor edit(editor_.document());
    edit.beginEditBlock();
    for (QTextList* list : listsOf(blocks)) {
        QTextListFormat format = list->format();
        change(format);
        // Only a list whose format actually changes gets cut, and only the part holding the
        // selected paragraphs is given the new format.
        if (format != list->format()) cutAtSelection(list, blocks)->setFormat(format);
    }
    edit.endEditBlock();
}

QList<QTextList*> ParagraphAttributes::listsOf(const QList<QTextBlock>& blocks) {
    QList<QTextList*> lists;
    for (const QTextBlock& block : blocks)
        if (block.textList() && !lists.contains(block.textList())) lists << block.textList();
    return lists;
}

// A list is the paragraphs of one run, as RTF keeps it: the paragraphs after the selection become a
// list of their own with the same format, and so do the selected ones when the list starts before
// them; the list's paragraphs before the selection stay in it.
QTextList* ParagraphAttributes::cutAtSelection(QTextList* list, const QList<QTextBlock>& blocks) {
    const int first = blocks.first().position(), last = blocks.last().position();
    QList<QTextBlock> before, inside, after;
    for (int i = 0; i < list->count(); ++i) {
        const QTextBlock item = list->item(i);
        (item.position() < first ? before : item.position() > last ? after : inside) << item;
    }
    const QTextListFormat format = list->format();
    // The paragraphs after the selection always go to a new list. If none come before it, the
    // original list is left holding only the selected paragraphs and is returned; otherwise the
    // selected ones move to a new list too.
    moveToNewList(after, format);
    return before.isEmpty() ? list : moveToNewList(inside, format);
}

QTextList* ParagraphAttributes::moveToNewList(const QList<QTextBlock>& items, const QTextListFormat& format) {
    // With nothing to move, no list is made, and nullptr is returned.
    if (items.isEmpty()) return nullptr;
    QTextCursor edit(editor_.document());
    edit.setPosition(items.first().position());
    // createList puts the first paragraph into a new list of its own; the rest are then added to
    // it.
    QTextList* list = edit.createList(format);
    for (qsizetype i = 1; i < items.size(); ++i) list->add(items[i]);
    return list;
}

}  // namespace scrivora
