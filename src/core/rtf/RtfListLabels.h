#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

#include "rtf/RtfDestination.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

// The list number or bullet that plain text shows before a list paragraph, as the editor shows it: the
// number as the writer rendered it ({\listtext}, {\pntext}), a bullet as the editor draws every bullet,
// and nothing for a paragraph in no list the editor knows (a \lsN the list tables do not define).
// Writers put the rendered number before the paragraph's own words that say which list it is in, so
// the label waits for the paragraph's first text.
class RtfListLabels {
public:
    void tableWord(RtfDestination destination, RtfKeyword keyword, int parameter);
    void paragraphWord(RtfKeyword keyword, int parameter);
    // A {\pn} group: the paragraph is in a list of the rich-edit control's kind.
    void numberingStarted() { numbered_ = true; }
    void numberingWord(RtfKeyword keyword);

    void startLabel() {
        label_.clear();
        labelPending_ = true;
    }
    void addLabelText(QStringView text) { label_ += text; }
    bool hasLabel() const { return labelPending_; }
    // The label to show with a space after it, empty when the paragraph shows none; forgets it.
    QString takeLabel();

private:
    struct ListLevels {
        int id = 0;
        // Per level: whether it is a bullet, and whether it shows a label at all (format 255 does not).
        std::vector<bool> bullets;
        std::vector<bool> labelled;
    };

    // Whether the paragraph's list exists, and whether its level is a bullet.
    bool inList(bool& bullet) const;

    std::vector<ListLevels> lists_;
    QHash<int, int> overrides_;  // \lsN -> list id
    int overrideList_ = 0;
    int listOverride_ = 0;
    int level_ = 0;
    bool numbered_ = false;
    bool numberingBullet_ = false;
    bool labelPending_ = false;
    QString label_;
};

}  // namespace scrivora::rtf
