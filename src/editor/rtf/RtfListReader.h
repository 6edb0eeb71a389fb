#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

#include "editor/rtf/RtfListSpec.h"
#include "rtf/RtfDestination.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

struct RtfParagraphState;

// Reads both ways RTF marks lists: the rich-edit control's {\pn ...} groups and word processors'
// \listtable with \listoverridetable, which paragraphs select with \lsN and \ilvlN.
class RtfListReader {
public:
    void beginNumbering();
    void numberingWord(RtfKeyword keyword, int parameter);
    void numberingText(RtfDestination destination, QStringView text);
    // Level 0 means "from the paragraph's indent".
    RtfListSpec takeNumbering();

    void tableWord(RtfDestination destination, RtfKeyword keyword, int parameter);
    void levelText(QStringView text) { levelText_ += text; }
    void endLevelText();

    // The list a paragraph belongs to; \ls wins over \pn when both are given.
    RtfListSpec specFor(const RtfParagraphState& paragraph) const;

private:
    struct ListDefinition {
        int id = 0;
        std::vector<RtfListSpec> levels;
    };

    void listWord(RtfKeyword keyword, int parameter);
    void overrideWord(RtfKeyword keyword, int parameter);
    RtfListSpec* currentLevel();

    RtfListSpec numbering_;
    bool bullet_ = false;
    QTextListFormat::Style numberStyle_ = QTextListFormat::ListDecimal;
    std::vector<ListDefinition> lists_;
    QHash<int, int> overrides_;  // \lsN -> list id
    int overrideList_ = 0;
    QString levelText_;
};

}  // namespace scrivora::rtf
