#pragma once

#include <QSyntaxHighlighter>

namespace scrivora {

class SpellingUnderlines;

// Shows the addresses in a record as links. The look is laid over the text only where it is drawn;
// the document's own formats, and so the stored text, stay untouched.
class LinkHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit LinkHighlighter(QTextDocument* document);

    // Misspelled words get a red wavy line too; nullptr: none.
    void setSpelling(SpellingUnderlines* spelling) { spelling_ = spelling; }

protected:
    void highlightBlock(const QString& text) override;

private:
    SpellingUnderlines* spelling_ = nullptr;
};

}  // namespace scrivora
