#include "editor/LinkHighlighter.h"

#include "editor/LinkFinder.h"

namespace scrivora {

LinkHighlighter::LinkHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void LinkHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat link;
    link.setForeground(QColor(Qt::blue));
    link.setFontUnderline(true);
    for (const LinkFinder::Link& found : LinkFinder::find(text))
        setFormat(static_cast<int>(found.start), static_cast<int>(found.length), link);
}

}  // namespace scrivora
