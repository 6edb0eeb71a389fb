#include "editor/LinkHighlighter.h"

#include "editor/LinkFinder.h"
#include "editor/ReadableColour.h"
#include "editor/SpellingUnderlines.h"

#include <QTextBlock>

#include <algorithm>

namespace scrivora {

namespace {

const QColor LinkColour(Qt::blue);
const QColor MisspelledColour(Qt::red);

}  // namespace

LinkHighlighter::LinkHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void LinkHighlighter::setPageColours(const ShownColours& colours) {
    if (colours == colours_) return;
    colours_ = colours;
    rehighlight();
}

void LinkHighlighter::highlightBlock(const QString& text) {
    const QList<ShownColours::Run> runs = colours_.runsOf(currentBlock());
    showColours(runs);
    showLinks(text, runs);
    showMisspelled(text);
}

// Only the runs drawn otherwise than their colour get a format, so that a record shown on the page it
// was written for is drawn exactly as before.
void LinkHighlighter::showColours(const QList<ShownColours::Run>& runs) {
    for (const ShownColours::Run& run : runs) {
        if (run.shown == run.colour) continue;
        QTextCharFormat readable;
        readable.setForeground(run.shown);
        setFormat(run.start, run.length, readable);
    }
}

// A link crossing runs of different backgrounds reads on each of them.
void LinkHighlighter::showLinks(const QString& text, const QList<ShownColours::Run>& runs) {
    for (const LinkFinder::Link& found : LinkFinder::find(text)) {
        const int start = int(found.start), end = int(found.start + found.length);
        for (const ShownColours::Run& run : runs) {
            const int from = std::max(start, run.start), to = std::min(end, run.start + run.length);
            if (from >= to) continue;
            QTextCharFormat link;
            link.setForeground(ReadableColour::on(LinkColour, run.background));
            link.setFontUnderline(true);
            setFormat(from, to - from, link);
        }
    }
}

// The wavy line is added to whatever each letter is drawn with already.
void LinkHighlighter::showMisspelled(const QString& text) {
    if (!spelling_) return;
    for (const SpellingWords::Span& word : spelling_->underlined(currentBlock(), text)) {
        for (int at = int(word.start); at < int(word.start + word.length); ++at) {
            QTextCharFormat wrong = format(at);
            wrong.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            wrong.setUnderlineColor(MisspelledColour);
            setFormat(at, 1, wrong);
        }
    }
}

}  // namespace scrivora
