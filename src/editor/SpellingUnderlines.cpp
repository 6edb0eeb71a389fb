/*
 * Stores each paragraph's misspelled spans as its QTextBlockUserData, with a key hashed from its
 * text, its monospaced ranges and generation_; a stored answer counts only while the key matches.
 * The highlighter asks underlined() for spans. A paragraph without a valid answer is checked at
 * once while the current event-loop turn has spent under a millisecond on checking. Otherwise it
 * is left to a zero-interval timer that checks the visible paragraphs, then sweeps from sweepFrom_
 * in 8 ms slices and redraws paragraphs whose spans changed. answersChanged bumps generation_,
 * which makes every stored answer stale.
 */
#include "editor/SpellingUnderlines.h"

#include "editor/LinkHighlighter.h"
#include "editor/RecordEditor.h"
#include "spelling/SpellingSession.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QHash>
#include <QScrollBar>
#include <QTextDocument>

namespace scrivora {

namespace {

// Checking in the turn of an edit stays well below what a keystroke may cost; the rest waits.
constexpr qint64 CheckNowNanoseconds = 1'000'000;
// Each firing of the timer checks for about this long, then returns to the event loop so input and
// painting are not held up.
constexpr int BackgroundSliceMilliseconds = 8;

struct MonospacedRange {
    int start;
    int end;
};

// The answer is cached per family name in a static hash. A family counts as monospaced if the font
// database says so, or if its name contains one of the listed fragments in any case: "DejaVu Sans
// Mono" contains "mono".
bool isMonospacedFamily(const QString& family) {
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd()) return *found;
    static const QStringList codeFonts{"courier", "mono", "consol", "lucida console", "fixedsys", "terminal"};
    bool monospaced = QFontDatabase::isFixedPitch(family);
    for (const QString& name : codeFonts) monospaced = monospaced || family.contains(name, Qt::CaseInsensitive);
    known.insert(family, monospaced);
    return monospaced;
}

bool isMonospaced(const QTextCharFormat& format) {
    if (format.fontFixedPitch()) return true;
    const QString family = format.fontFamilies().toStringList().value(0);
    return !family.isEmpty() && isMonospacedFamily(family);
}

QList<MonospacedRange> monospacedRanges(const QTextBlock& block) {
    QList<MonospacedRange> ranges;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!isMonospaced(fragment.charFormat())) continue;
        const int start = fragment.position() - block.position();
        ranges.append({start, start + fragment.length()});
    }
    return ranges;
}

// Any overlap counts. A word with start 3 and length 4 covers 3 to 7, and against a range from 6
// to 10 it gives 3 < 10 and 7 > 6, so the word is left unchecked.
bool inside(const SpellingWords::Span& word, const QList<MonospacedRange>& ranges) {
    for (const MonospacedRange& range : ranges)
        if (word.start < range.end && word.start + word.length > range.start) return true;
    return false;
}

// The answer kept with a paragraph, valid while the paragraph's text, its code fonts and the session's
// word lists are those it was found for.
class CheckedBlock : public QTextBlockUserData {
public:
    CheckedBlock(size_t key, QList<SpellingWords::Span> wrong) : key(key), wrong(std::move(wrong)) {}
    size_t key;
    QList<SpellingWords::Span> wrong;
};

size_t keyOf(const QTextBlock& block, const QString& text, int generation) {
    // Seeding with the generation and folding in the range bounds gives a new key after a
    // generation bump or a change of code fonts, even when the text is unchanged.
    size_t key = qHash(text, size_t(generation));
    for (const MonospacedRange& range : monospacedRanges(block)) key = qHashMulti(key, range.start, range.end);
    return key;
}

CheckedBlock* checkedOf(const QTextBlock& block) {
    return dynamic_cast<CheckedBlock*>(block.userData());
}

}  // namespace

SpellingUnderlines::SpellingUnderlines(RecordEditor& editor, SpellingSession& session)
    : QObject(&editor), editor_(editor), session_(session) {
    // A zero interval makes the timer fire on every pass of the event loop while it is active.
    background_.setInterval(0);
    connect(&background_, &QTimer::timeout, this, &SpellingUnderlines::checkInBackground);
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { textChanged(position); });
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &SpellingUnderlines::caretMoved);
    // Scrolling can bring unchecked paragraphs into view, and the background pass checks visible
    // paragraphs first.
    connect(editor.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (session_.isEnabled()) background_.start();
    });
    connect(&session, &SpellingSession::answersChanged, this, &SpellingUnderlines::recheckAll);
    connect(&session, &SpellingSession::enabledChanged, this, [this] { editor_.highlighter().rehighlight(); });
    editor.highlighter().setSpelling(this);
}

QList<SpellingWords::Span> SpellingUnderlines::underlined(const QTextBlock& block, const QString& text) {
    if (!session_.isEnabled()) return {};
    QList<SpellingWords::Span> wrong;
    const CheckedBlock* checked = checkedOf(block);
    // The stored list still includes the word being typed; exemptTypedWord takes it out again on
    // each call.
    if (checked && checked->key == keyOf(block, text, generation_)) {
        wrong = checked->wrong;
    } else if (mayCheckNow()) {
        wrong = check(block, text);
        // The block is copied only because setUserData is not const on a const reference.
        QTextBlock(block).setUserData(new CheckedBlock(keyOf(block, text, generation_), wrong));
    } else {
        sweepFrom_ = std::min(sweepFrom_, block.blockNumber());
        if (!background_.isActive()) background_.start();
        return {};
    }
    exemptTypedWord(block, wrong);
    return wrong;
}

QList<SpellingWords::Span> SpellingUnderlines::check(const QTextBlock& block, const QString& text) const {
    // This runs before the words are checked, so a dictionary the session takes in for this text
    // already applies to it.
    session_.followScripts(text);
    const QList<MonospacedRange> code = monospacedRanges(block);
    QList<SpellingWords::Span> wrong;
    for (const SpellingWords::Span& word : SpellingWords::inText(text))
        if (!inside(word, code) && !session_.checker().isCorrect(text.mid(word.start, word.length)))
            wrong.append(word);
    return wrong;
}

bool SpellingUnderlines::mayCheckNow() {
    if (!turnStarted_) {
        turnStarted_ = true;
        turn_.start();
        // The flag is cleared once control returns to the event loop, so each turn's budget is
        // measured from its first check.
        QTimer::singleShot(0, this, [this] { turnStarted_ = false; });
    }
    // The check that crosses the budget still runs to its end; only later checks in the same turn
    // are deferred.
    return turn_.nsecsElapsed() < CheckNowNanoseconds;
}

// Only a word being typed is spared, not one the caret merely rests in when its paragraph is redrawn.
void SpellingUnderlines::exemptTypedWord(const QTextBlock& block, QList<SpellingWords::Span>& words) {
    if (!editor_.isEditable()) return;
    const QTextCursor caret = editor_.textCursor();
    if (caret.block() != block) return;
    // A redraw started by this class, on a paragraph where no word is being typed, keeps every
    // underline, even the one under the caret.
    if (redrawing_ && typedBlock_ != block.blockNumber()) return;
    const SpellingWords::Span typed = SpellingWords::wordAt(block.text(), caret.positionInBlock());
    if (!words.removeOne(typed)) return;
    typedBlock_ = block.blockNumber();
    typedWord_ = typed;
}

void SpellingUnderlines::caretMoved() {
    if (typedBlock_ < 0) return;
    const QTextCursor caret = editor_.textCursor();
    const int at = caret.positionInBlock();
    // The end is inclusive, so a caret right after the word's last letter still counts as inside
    // it.
    if (caret.blockNumber() == typedBlock_ && at >= typedWord_.start && at <= typedWord_.start + typedWord_.length)
        return;
    // The typed word is forgotten before the redraw, so the redraw underlines it.
    const QTextBlock left = editor_.document()->findBlockByNumber(std::exchange(typedBlock_, -1));
    if (left.isValid()) redraw(left);
}

void SpellingUnderlines::textChanged(int position) {
    if (!session_.isEnabled()) return;
    // This only moves the sweep's start back; the timer is not started here.
    sweepFrom_ = std::min(sweepFrom_, editor_.document()->findBlock(position).blockNumber());
}

void SpellingUnderlines::recheckAll() {
    ++generation_;
    sweepFrom_ = 0;
    if (session_.isEnabled()) background_.start();
}

// The visible paragraphs first, then the record from the first one that may be stale to its end.
void SpellingUnderlines::checkInBackground() {
    if (!session_.isEnabled()) {
        background_.stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    // The visible paragraphs are checked whatever the slice has used, and their time counts toward
    // the slice.
    const QTextBlock firstShown = editor_.cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock lastShown = editor_.cursorForPosition(editor_.viewport()->rect().bottomRight()).block();
    for (QTextBlock block = firstShown; block.isValid() && block.blockNumber() <= lastShown.blockNumber();
         block = block.next())
        checkStale(block);
    QTextBlock block = editor_.document()->findBlockByNumber(sweepFrom_);
    for (; block.isValid() && slice.elapsed() < BackgroundSliceMilliseconds; block = block.next()) checkStale(block);
    // At the record's end, sweepFrom_ becomes the block count; later edits lower it with std::min.
    sweepFrom_ = block.isValid() ? block.blockNumber() : editor_.document()->blockCount();
    if (!block.isValid()) background_.stop();
}

bool SpellingUnderlines::checkStale(QTextBlock block) {
    const QString text = block.text();
    const size_t key = keyOf(block, text, generation_);
    CheckedBlock* checked = checkedOf(block);
    if (checked && checked->key == key) return false;
    QList<SpellingWords::Span> wrong = check(block, text);
    // An unchanged list needs no redraw, as when an edit leaves the same spans underlined.
    const bool looksSame = checked && checked->wrong == wrong;
    block.setUserData(new CheckedBlock(key, std::move(wrong)));
    if (!looksSame) redraw(block);
    return true;
}

void SpellingUnderlines::redraw(const QTextBlock& block) {
    // exemptTypedWord reads this flag while the highlighter redraws the block.
    redrawing_ = true;
    editor_.highlighter().rehighlightBlock(block);
    redrawing_ = false;
}

QTextCursor SpellingUnderlines::misspelledAt(const QPoint& position) const {
    if (!session_.isEnabled()) return {};
    const QTextCursor point = editor_.cursorForPosition(position);
    const QTextBlock block = point.block();
    const CheckedBlock* checked = checkedOf(block);
    // Only a stored answer that is still current is used; an unchecked or stale paragraph yields
    // no word.
    if (!checked || checked->key != keyOf(block, block.text(), generation_)) return {};
    for (const SpellingWords::Span& word : checked->wrong) {
        // Both ends are inclusive, so a click just after a word's last letter still finds that
        // word.
        if (point.positionInBlock() < word.start || point.positionInBlock() > word.start + word.length) continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + int(word.start));
        cursor.setPosition(block.position() + int(word.start + word.length), QTextCursor::KeepAnchor);
        return cursor;
    }
    return {};
}

}  // namespace scrivora
