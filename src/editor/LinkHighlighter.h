#pragma once

#include "editor/ShownColours.h"

#include <QSyntaxHighlighter>

namespace scrivora {

class SpellingUnderlines;

// What the editor draws over a record's text: the text's colours made readable on the page they are
// shown on (ShownColours), the addresses in the text as links, misspelled words. The look is laid over
// the text only where it is drawn; the document's own formats, and so the stored text, its undo steps
// and whether it counts as changed, stay untouched.
class LinkHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit LinkHighlighter(QTextDocument* document);

    // Misspelled words get a red wavy line too; nullptr: none.
    void setSpelling(SpellingUnderlines* spelling) { spelling_ = spelling; }
    // The page's colours and the text colour of runs without one; the text is drawn anew when they
    // change.
    void setPageColours(const ShownColours& colours);
    const ShownColours& pageColours() const { return colours_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void showColours(const QList<ShownColours::Run>& runs);
    void showLinks(const QString& text, const QList<ShownColours::Run>& runs);
    void showMisspelled(const QString& text);

    SpellingUnderlines* spelling_ = nullptr;
    ShownColours colours_{Qt::white, Qt::black};
};

}  // namespace scrivora
