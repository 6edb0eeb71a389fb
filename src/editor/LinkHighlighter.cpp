#include "editor/LinkHighlighter.h"

#include "editor/LinkFinder.h"
#include "editor/SpellingUnderlines.h"

namespace scrivora {

LinkHighlighter::LinkHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void LinkHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat link;
    link.setForeground(QColor(Qt::blue));
    link.setFontUnderline(true);
    for (const LinkFinder::Link& found : LinkFinder::find(text))
        setFormat(static_cast<int>(found.start), static_cast<int>(found.length), link);
    if (!spelling_) return;
    for (const SpellingWords::Span& word : spelling_->underlined(currentBlock(), text)) {
        QTextCharFormat wrong = format(static_cast<int>(word.start));
        wrong.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        wrong.setUnderlineColor(QColor(Qt::red));
        setFormat(static_cast<int>(word.start), static_cast<int>(word.length), wrong);
    }
}

}  // namespace scrivora
