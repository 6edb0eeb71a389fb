/*
 * Gathers list definitions while RTF is read and tells each paragraph which list it belongs to. A
 * {\pn} group goes through beginNumbering(), numberingWord() and numberingText() and is collected
 * by takeNumbering(). List-table and override-table words go through tableWord(); each level's
 * text is fed to levelText() and closed by endLevelText(). specFor() prefers a list reached
 * through \ls and the override table, and otherwise falls back to the paragraph's own \pn
 * numbering.
 */
#include "editor/rtf/RtfListReader.h"

#include "editor/rtf/RtfParagraphState.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// Caps on the number of definitions and of levels per definition. Past the list cap, later words
// still update the last definition kept.
constexpr size_t kMaxLists = 1024;
constexpr size_t kMaxLevels = 9;

// \levelnfcN values without a case here fall back to decimal numbering.
QTextListFormat::Style styleOfNumberFormat(int format) {
    switch (format) {
        case 1:
            return QTextListFormat::ListUpperRoman;
        case 2:
            return QTextListFormat::ListLowerRoman;
        case 3:
            return QTextListFormat::ListUpperAlpha;
        case 4:
            return QTextListFormat::ListLowerAlpha;
        case 23:
            return QTextListFormat::ListDisc;
        case 255:
            return QTextListFormat::ListStyleUndefined;
        default:
            return QTextListFormat::ListDecimal;
    }
}

QTextListFormat::Style styleOfNumberingWord(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::NumberingLowerLetter:
            return QTextListFormat::ListLowerAlpha;
        case RtfKeyword::NumberingUpperLetter:
            return QTextListFormat::ListUpperAlpha;
        case RtfKeyword::NumberingLowerRoman:
            return QTextListFormat::ListLowerRoman;
        case RtfKeyword::NumberingUpperRoman:
            return QTextListFormat::ListUpperRoman;
        default:
            return QTextListFormat::ListDecimal;
    }
}

}  // namespace

// A fresh {\pn} group starts at level 0 until \pnlvlN says otherwise, so takeNumbering() can leave
// the level to the paragraph's indent.
void RtfListReader::beginNumbering() {
    numbering_ = {};
    numbering_.level = 0;
    bullet_ = false;
    numberStyle_ = QTextListFormat::ListDecimal;
}

void RtfListReader::numberingWord(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        // The last of \pnlvlblt and \pnlvlbody in a group wins.
        case RtfKeyword::NumberingBullet:
            bullet_ = true;
            break;
        case RtfKeyword::NumberingBody:
            bullet_ = false;
            break;
        case RtfKeyword::NumberingLevel:
            // Levels clamp to 1..9: \pnlvl12 gives 9 and \pnlvl0 gives 1.
            numbering_.level = std::clamp(parameter, 1, 9);
            break;
        case RtfKeyword::NumberingDecimal:
        case RtfKeyword::NumberingLowerLetter:
        case RtfKeyword::NumberingUpperLetter:
        case RtfKeyword::NumberingLowerRoman:
        case RtfKeyword::NumberingUpperRoman:
            numberStyle_ = styleOfNumberingWord(keyword);
            break;
        case RtfKeyword::NumberingStart:
            numbering_.start = parameter;
            break;
        default:
            break;
    }
}

void RtfListReader::numberingText(RtfDestination destination, QStringView text) {
    // Text before and after the number is appended, so text split over several pieces joins up.
    if (destination == RtfDestination::NumberingTextBefore) numbering_.prefix += text;
    if (destination == RtfDestination::NumberingTextAfter) numbering_.suffix += text;
}

RtfListSpec RtfListReader::takeNumbering() {
    // A bullet word overrides any numbering style given in the same group.
    numbering_.style = bullet_ ? QTextListFormat::ListDisc : numberStyle_;
    // normalized() would turn level 0 into 1, so the level as read is put back afterwards to keep
    // 0 meaning "from the indent".
    const int level = numbering_.level;
    RtfListSpec listFormat = numbering_.normalized();
    listFormat.level = level;
    return listFormat;
}

void RtfListReader::tableWord(RtfDestination destination, RtfKeyword keyword, int parameter) {
    if (destination == RtfDestination::ListTable) listWord(keyword, parameter);
    if (destination == RtfDestination::ListOverrideTable) overrideWord(keyword, parameter);
}

void RtfListReader::listWord(RtfKeyword keyword, int parameter) {
    // Each \list starts a definition and later words apply to the newest one; words that come
    // before any \list are ignored.
    if (keyword == RtfKeyword::List && lists_.size() < kMaxLists) lists_.emplace_back();
    if (lists_.empty()) return;
    ListDefinition& list = lists_.back();
    if (keyword == RtfKeyword::ListId) list.id = parameter;
    // Each \listlevel adds a level that is decimal until \levelnfc says otherwise; level words go
    // to the newest level.
    if (keyword == RtfKeyword::ListLevel && list.levels.size() < kMaxLevels) {
        list.levels.emplace_back();
        list.levels.back().style = QTextListFormat::ListDecimal;
    }
    RtfListSpec* level = currentLevel();
    if (!level) return;
    if (keyword == RtfKeyword::LevelNumberFormat) level->style = styleOfNumberFormat(parameter);
    if (keyword == RtfKeyword::LevelStart) level->start = parameter;
}

void RtfListReader::overrideWord(RtfKeyword keyword, int parameter) {
    // \listid in the override table names the list that the next \ls maps to. While under the cap,
    // a repeated \ls replaces its earlier mapping.
    if (keyword == RtfKeyword::ListId) overrideList_ = parameter;
    if (keyword == RtfKeyword::ListOverride && overrides_.size() < static_cast<qsizetype>(kMaxLists))
        overrides_.insert(parameter, overrideList_);
}

RtfListSpec* RtfListReader::currentLevel() {
    if (lists_.empty() || lists_.back().levels.empty()) return nullptr;
    return &lists_.back().levels.back();
}

// "\'02\'00." : a length, then the text with each level's number as a character below 10.
void RtfListReader::endLevelText() {
    QString text = levelText_;
    levelText_.clear();
    RtfListSpec* level = currentLevel();
    if (!level || text.isEmpty()) return;
    // A trailing ';' is dropped, and the first character gives the length. For "\'02\'00." that
    // keeps \'00 and '.', giving an empty prefix and the suffix ".".
    if (text.endsWith(u';')) text.chop(1);
    text = text.mid(1, text.at(0).unicode());
    const auto isNumber = [](QChar ch) { return ch.unicode() < 10; };
    const auto first = std::find_if(text.cbegin(), text.cend(), isNumber);
    if (first == text.cend()) return;
    // The prefix is what stands before the first level number and the suffix what follows the
    // last. Numbers of other levels between them are dropped, and a text with no number leaves the
    // level unchanged.
    const auto last = std::find_if(text.crbegin(), text.crend(), isNumber).base();
    level->prefix = QString(text.cbegin(), first - text.cbegin());
    level->suffix = QString(last, text.cend() - last);
}

RtfListSpec RtfListReader::specFor(const RtfParagraphState& paragraph) const {
    const auto overridden = overrides_.constFind(paragraph.listOverride);
    // Only a positive \ls known to the override table is looked up. If no definition has its list
    // id, or that definition has no levels, the paragraph's \pn numbering is used.
    if (paragraph.listOverride > 0 && overridden != overrides_.constEnd()) {
        for (const ListDefinition& list : lists_) {
            if (list.id != *overridden || list.levels.empty()) continue;
            // \ilvl counts from 0 and is capped at the list's last level: \ilvl5 on a three-level
            // list uses the third level's format but still reports level 6.
            const size_t index = std::min<size_t>(paragraph.listLevel, list.levels.size() - 1);
            RtfListSpec listFormat = list.levels[index].normalized();
            listFormat.level = paragraph.listLevel + 1;
            return listFormat;
        }
    }
    RtfListSpec listFormat = paragraph.numbering;
    // A \pn list read with level 0 takes its level from the paragraph's numberingLevel().
    if (listFormat.isList() && listFormat.level == 0) listFormat.level = paragraph.numberingLevel();
    return listFormat;
}

}  // namespace scrivora::rtf
