/*
 * Collects one spec for each list of the document and writes them as the RTF list table and list
 * override table, where list N and override N share the number N, counted from 1, that add
 * returns. Each list gets as many levels as its own nesting depth. Every level is written alike
 * from the same spec apart from its left indent. The level text holds the prefix, a number
 * placeholder and the suffix, or a bullet instead.
 */
#include "editor/rtf/RtfListTable.h"

#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfUnits.h"

namespace scrivora::rtf {

namespace {

constexpr int kBulletFormat = 23;

// \levelnfc values.
int numberFormat(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListUpperRoman:
            return 1;
        case QTextListFormat::ListLowerRoman:
            return 2;
        case QTextListFormat::ListUpperAlpha:
            return 3;
        case QTextListFormat::ListLowerAlpha:
            return 4;
        default:
            return 0;
    }
}

// A length, then the text with the level's number as the character \'00 in it.
void writeLevelText(const RtfListSpec& listFormat, RtfOutput& out) {
    // Writes a value as a \'xx byte of two lowercase hex digits, through raw so that no delimiting
    // space is added.
    const auto hex = [&out](qsizetype value) {
        out.raw(QByteArray("\\'") + QByteArray::number(value, 16).rightJustified(2, '0'));
    };
    out.openGroup();
    out.word("leveltext");
    if (listFormat.isBullet()) {
        hex(1);
        out.text(u"\u2022");
    } else {
        // The length counts the prefix, the one placeholder and the suffix: prefix "(" and suffix
        // ")" give \'03(\'00) before the closing semicolon.
        hex(listFormat.prefix.size() + 1 + listFormat.suffix.size());
        out.text(listFormat.prefix);
        hex(0);
        out.text(listFormat.suffix);
    }
    out.text(u";");
    out.closeGroup();
    out.openGroup();
    out.word("levelnumbers");
    // The position of the placeholder counts the first character after the length as 1, so the
    // same list gives \'02; a bullet has no number to place and leaves the group empty.
    if (!listFormat.isBullet()) hex(listFormat.prefix.size() + 1);
    out.text(u";");
    out.closeGroup();
}

}  // namespace

// Lists are numbered from 1 in the order they are added; an equal spec added twice still becomes
// two lists.
int RtfListTable::add(const RtfListSpec& listFormat) {
    lists_.push_back(listFormat);
    return static_cast<int>(lists_.size());
}

void RtfListTable::write(RtfOutput& out) const {
    // With no lists, neither table is written.
    if (lists_.empty()) return;
    out.lineEnd();
    out.openGroup();
    out.symbol('*');
    out.word("listtable");
    for (size_t i = 0; i < lists_.size(); ++i) writeList(lists_[i], static_cast<int>(i + 1), out);
    out.closeGroup();
    out.lineEnd();
    out.openGroup();
    out.symbol('*');
    out.word("listoverridetable");
    for (size_t i = 0; i < lists_.size(); ++i) {
        out.openGroup();
        out.word("listoverride");
        out.word("listid", static_cast<int>(i + 1));
        out.word("listoverridecount", 0);
        out.word("ls", static_cast<int>(i + 1));
        out.closeGroup();
    }
    out.closeGroup();
}

// A list nested at level n is written with n levels alike, so that its paragraphs' \ilvl exists in it.
void RtfListTable::writeList(const RtfListSpec& listFormat, int id, RtfOutput& out) const {
    out.lineEnd();
    out.openGroup();
    out.word("list");
    out.word("listtemplateid", id);
    if (listFormat.level == 1) out.word("listsimple");
    for (int index = 0; index < listFormat.level; ++index) writeLevel(listFormat, index, out);
    out.word("listid", id);
    out.closeGroup();
}

void RtfListTable::writeLevel(const RtfListSpec& listFormat, int index, RtfOutput& out) const {
    out.openGroup();
    out.word("listlevel");
    out.word("levelnfc", listFormat.isBullet() ? kBulletFormat : numberFormat(listFormat.style));
    out.word("leveljc", 0);
    out.word("levelstartat", listFormat.start);
    out.word("levelfollow", 0);
    writeLevelText(listFormat, out);
    out.word("fi", RtfListSpec::kHangingIndent);
    // Each level indents one kTwipsPerLevel step further than the one before: index 0 sits at one
    // step, index 2 at three.
    out.word("li", (index + 1) * kTwipsPerLevel);
    out.closeGroup();
}

}  // namespace scrivora::rtf
