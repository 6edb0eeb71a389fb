#pragma once

#include <QSyntaxHighlighter>

namespace scrivora {

// Shows the addresses in a record as links. The look is laid over the text only where it is drawn;
// the document's own formats, and so the stored text, stay untouched.
class LinkHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit LinkHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

}  // namespace scrivora
