/*
 * Adds spelling items to the top of the editor's pop-up whenever the editor announces a menu at a
 * point. prepare() first removes the previous menu's items and bumps request_, then inserts the
 * new items before the menu's first action. Suggestions come from a QThread that works on copies
 * of the dictionaries and the word. When the thread finishes, its results replace the waiting line
 * only if no newer menu was prepared meanwhile, and a word left in wanted_ starts the next search.
 */
#include "editor/SpellingPopupItems.h"

#include "dialogs/UserDialogs.h"
#include "document/DocumentError.h"
#include "editor/RecordEditor.h"
#include "editor/SpellingUnderlines.h"
#include "localization/Messages.h"
#include "spelling/SpellingSession.h"

#include <QAction>
#include <QMenu>
#include <QThread>

#include <memory>

namespace scrivora {

SpellingPopupItems::SpellingPopupItems(RecordEditor& editor, QMenu& popup, SpellingUnderlines& underlines,
                                       SpellingSession& session, UserDialogs& dialogs, QObject* parent)
    : QObject(parent), editor_(editor), popup_(popup), underlines_(underlines), session_(session), dialogs_(dialogs) {
    connect(&editor, &RecordEditor::popupMenuAbout, this, &SpellingPopupItems::prepare);
}

SpellingPopupItems::~SpellingPopupItems() {
    if (!search_) return;
    // The thread may still be searching; waiting for it to end lets it be deleted without
    // destroying a running thread.
    search_->wait();
    delete search_;
}

void SpellingPopupItems::prepare(const QPoint& position) {
    clear();
    word_ = underlines_.misspelledAt(position);
    if (word_.isNull()) return;
    // This is null for an empty menu, and then the items are appended; otherwise each goes before
    // this action, so the items appear in the order they are added.
    QAction* first = popup_.actions().value(0);
    // Suggestions are only searched for where replace() could use them.
    if (editor_.isEditable()) lookForSuggestions(first);
    connect(addItem(first, Messages::text(QStringLiteral("sSpellingAddToDictionary"))), &QAction::triggered, this,
            &SpellingPopupItems::addToDictionary);
    connect(addItem(first, Messages::text(QStringLiteral("sSpellingIgnore"))), &QAction::triggered, this,
            [this] { session_.ignore(word_.selectedText()); });
    items_.append(popup_.insertSeparator(first));
}

QAction* SpellingPopupItems::addItem(QAction* before, const QString& text) {
    auto* item = new QAction(text, &popup_);
    popup_.insertAction(before, item);
    items_.append(item);
    return item;
}

void SpellingPopupItems::lookForSuggestions(QAction* before) {
    QAction* waiting = addItem(before, Messages::text(QStringLiteral("sSpellingSearching")));
    waiting->setEnabled(false);
    wanted_ = Wanted{word_.selectedText(), waiting};
    if (!search_) startSearch();
}

// The wanted word is the latest menu's: clear() forgets it when another menu is prepared.
void SpellingPopupItems::startSearch() {
    // Taking the word out means wanted_ only ever holds a word not yet searched for.
    const Wanted wanted = *std::exchange(wanted_, std::nullopt);
    auto found = std::make_shared<QStringList>();
    search_ = QThread::create([dictionaries = session_.checker().dictionaries(), word = wanted.word, found] {
        *found = SpellChecker::suggestionsIn(dictionaries, word);
    });
    // request_ is captured as it was at the start: if clear() has run since, the waiting line is
    // already removed and must not be touched.
    connect(search_, &QThread::finished, this, [this, request = request_, found, waiting = wanted.waiting] {
        std::exchange(search_, nullptr)->deleteLater();
        if (request == request_) showSuggestions(*found, waiting);
        emit searchFinished();
        if (wanted_) startSearch();
    });
    emit searchStarted(wanted.word);
    search_->start();
}

void SpellingPopupItems::showSuggestions(const QStringList& suggestions, QAction* waiting) {
    // Each suggestion goes above the waiting line, so they keep their order and end up where that
    // line was; with no suggestions found, the line simply disappears.
    for (const QString& suggestion : suggestions)
        connect(addItem(waiting, suggestion), &QAction::triggered, this,
                [this, suggestion] { replace(suggestion); });
    items_.removeOne(waiting);
    popup_.removeAction(waiting);
    waiting->deleteLater();
}

// The word keeps its own character format; the edit block makes the replacement one undo step.
void SpellingPopupItems::replace(const QString& replacement) {
    if (!editor_.isEditable() || word_.isNull()) return;
    QTextCursor cursor = word_;
    const QTextCharFormat format = cursor.charFormat();
    cursor.beginEditBlock();
    cursor.insertText(replacement, format);
    cursor.endEditBlock();
}

void SpellingPopupItems::addToDictionary() {
    try {
        session_.addToDictionary(word_.selectedText());
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error,
                             Messages::text(QStringLiteral("sSpellingWordNotKept")).arg(error.reason()));
    }
}

void SpellingPopupItems::clear() {
    // Any search still running for the previous menu will now drop its results.
    ++request_;
    wanted_.reset();
    for (QAction* item : std::exchange(items_, {})) {
        popup_.removeAction(item);
        item->deleteLater();
    }
}

}  // namespace scrivora
