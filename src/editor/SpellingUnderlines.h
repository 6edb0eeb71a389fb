#pragma once

#include "spelling/SpellingWords.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTextBlock>
#include <QTimer>

namespace scrivora {

class RecordEditor;
class SpellingSession;

// Finds the misspelled words of the record shown, paragraph by paragraph, for the highlighter to draw.
// Nothing of it enters the text: the underlines are laid over it as the links are. A paragraph's
// answer is kept with the paragraph until its text or its fonts change. The shown and edited
// paragraphs are checked at once within a small share of each turn of the event loop; the others
// follow in the background, the visible part first, so a long record shows as fast as without
// checking. The word being typed is not underlined until the caret leaves it, and text in a
// monospaced font (code) is not checked.
class SpellingUnderlines : public QObject {
    Q_OBJECT

public:
    SpellingUnderlines(RecordEditor& editor, SpellingSession& session);

    // The misspelled words of `block` (whose text is `text`) as known now; an unchecked paragraph
    // gets none until it is checked.
    QList<SpellingWords::Span> underlined(const QTextBlock& block, const QString& text);
    // Whether every paragraph has its answer.
    bool isUpToDate() const { return !background_.isActive(); }
    // The misspelled word under a point of the viewport, or an empty cursor.
    QTextCursor misspelledAt(const QPoint& position) const;

private:
    QList<SpellingWords::Span> check(const QTextBlock& block, const QString& text) const;
    bool mayCheckNow();
    void exemptTypedWord(const QTextBlock& block, QList<SpellingWords::Span>& words);
    void caretMoved();
    void textChanged(int position);
    void recheckAll();
    void checkInBackground();
    bool checkStale(QTextBlock block);
    void redraw(const QTextBlock& block);

    RecordEditor& editor_;
    SpellingSession& session_;
    int generation_ = 0;
    QTimer background_;
    QElapsedTimer turn_;
    bool turnStarted_ = false;
    bool redrawing_ = false;
    int sweepFrom_ = 0;
    int typedBlock_ = -1;
    SpellingWords::Span typedWord_;
};

}  // namespace scrivora
