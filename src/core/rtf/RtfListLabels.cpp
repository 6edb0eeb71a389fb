/*
 * Reads the list table and the list override table into lists_ and overrides_. It follows the
 * current paragraph's list through \pard, \lsN, \ilvlN and {\pn} words. When the paragraph's first
 * text comes, it turns the collected label into the text shown. inList finds a \lsN only when the
 * tables were read before the paragraph.
 */
#include "rtf/RtfListLabels.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// Caps on lists and levels keep the memory bounded for any input.
constexpr size_t kMaxLists = 1024;
constexpr size_t kMaxLevels = 9;
constexpr int kBulletFormat = 23;
constexpr int kNoNumberFormat = 255;

}  // namespace

void RtfListLabels::tableWord(RtfDestination destination, RtfKeyword keyword, int parameter) {
    if (destination == RtfDestination::ListOverrideTable) {
        if (keyword == RtfKeyword::ListId) overrideList_ = parameter;
        // An override takes the \listid read most recently before its \lsN in the override table.
        if (keyword == RtfKeyword::ListOverride && overrides_.size() < qsizetype(kMaxLists))
            overrides_.insert(parameter, overrideList_);
        return;
    }
    // Each \list starts a new entry; words after the cap land on the last entry kept.
    if (keyword == RtfKeyword::List && lists_.size() < kMaxLists) lists_.emplace_back();
    if (lists_.empty()) return;
    ListLevels& list = lists_.back();
    if (keyword == RtfKeyword::ListId) list.id = parameter;
    // Levels beyond the ninth are not added, so their \levelnfc words change the ninth level.
    if (keyword == RtfKeyword::ListLevel && list.bullets.size() < kMaxLevels) {
        list.bullets.push_back(false);
        list.labelled.push_back(true);
    }
    if (keyword == RtfKeyword::LevelNumberFormat && !list.bullets.empty()) {
        list.bullets.back() = parameter == kBulletFormat;
        list.labelled.back() = parameter != kNoNumberFormat;
    }
}

void RtfListLabels::paragraphWord(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::Pard:
            // \pard takes the paragraph out of any list until new words put it back in one.
            listOverride_ = 0;
            level_ = 0;
            numbered_ = false;
            numberingBullet_ = false;
            break;
        case RtfKeyword::ListOverride:
            listOverride_ = parameter;
            break;
        case RtfKeyword::ListLevelIndex:
            // A negative \ilvl is taken as level 0.
            level_ = std::max(0, parameter);
            break;
        default:
            break;
    }
}

void RtfListLabels::numberingWord(RtfKeyword keyword) {
    if (keyword == RtfKeyword::NumberingBullet) numberingBullet_ = true;
    if (keyword == RtfKeyword::NumberingBody) numberingBullet_ = false;
}

// As the editor chooses: a \lsN of a defined list wins over a {\pn} group.
bool RtfListLabels::inList(bool& bullet) const {
    const auto overridden = overrides_.constFind(listOverride_);
    // \ls0 and an undefined \lsN fall back to the {\pn} state below.
    if (listOverride_ > 0 && overridden != overrides_.constEnd()) {
        for (const ListLevels& list : lists_) {
            if (list.id != *overridden || list.bullets.empty()) continue;
            // A level past the defined ones uses the last level: for example, \ilvl12 on a list of
            // 9 levels reads index 8.
            const size_t index = std::min<size_t>(level_, list.bullets.size() - 1);
            bullet = list.bullets[index];
            return list.labelled[index];
        }
    }
    bullet = numberingBullet_;
    return numbered_;
}

QString RtfListLabels::takeLabel() {
    const QString label = label_.trimmed();
    label_.clear();
    labelPending_ = false;
    bool bullet = false;
    // The label is cleared first, so an empty label or a paragraph in no list gives nothing and
    // still forgets it.
    if (label.isEmpty() || !inList(bullet)) return {};
    const bool numbered =
        std::any_of(label.cbegin(), label.cend(), [](QChar ch) { return ch.isLetterOrNumber(); });
    return (bullet || !numbered ? QStringLiteral(u"\u2022") : label) + u' ';
}

}  // namespace scrivora::rtf
