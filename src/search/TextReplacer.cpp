/*
 * Searches and replaces in a QTextEdit for one ReplaceRequest. flags() turns the request's options
 * into QTextDocument find flags, and every search uses them. findNext searches from the editor's
 * own cursor. replace first checks that the selection really is an occurrence, and replaceAll
 * walks a position through the document. QTextDocument::find stops at the document's edge, so
 * nothing wraps around.
 */
#include "search/TextReplacer.h"

#include <QTextCursor>
#include <QTextEdit>

namespace scrivora {

QTextDocument::FindFlags TextReplacer::flags() const {
    QTextDocument::FindFlags flags;
    if (request_.wholeWord) flags |= QTextDocument::FindWholeWords;
    if (request_.matchCase) flags |= QTextDocument::FindCaseSensitively;
    if (request_.upwards) flags |= QTextDocument::FindBackward;
    return flags;
}

bool TextReplacer::findNext() {
    if (request_.findText.isEmpty()) return false;
    // A forward search from a cursor that has a selection begins after that selection, so calling
    // this again moves on from the occurrence just selected.
    const QTextCursor found = editor_.document()->find(request_.findText, editor_.textCursor(), flags());
    if (found.isNull()) return false;
    editor_.setTextCursor(found);
    return true;
}

// The selection counts when searching from just before it finds exactly it again.
bool TextReplacer::selectionIsOccurrence() const {
    const QTextCursor selection = editor_.textCursor();
    if (!selection.hasSelection() || request_.findText.isEmpty()) return false;
    QTextDocument::FindFlags forward = flags();
    // Backward is dropped because searching backward from selectionStart would only find text that
    // ends before the selection. The case and whole-word flags stay, so a selection that matches
    // only when case is ignored does not count.
    forward &= ~QTextDocument::FindFlags(QTextDocument::FindBackward);
    const QTextCursor found =
        editor_.document()->find(request_.findText, selection.selectionStart(), forward);
    // Both ends must agree. With find text "ab" and the selection "abc" at 10–13, the match is
    // 10–12, so the selection does not count.
    return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
           found.selectionEnd() == selection.selectionEnd();
}

bool TextReplacer::replace() {
    if (!editor_.isReadOnly() && selectionIsOccurrence()) {
        QTextCursor selection = editor_.textCursor();
        const bool upwards = request_.upwards;
        // insertText collapses the cursor to the end of the new text, so the start has to be taken
        // first.
        const int start = selection.selectionStart();
        selection.insertText(request_.replaceText);
        // Upwards the search goes on before the replaced text, downwards after it.
        if (upwards) selection.setPosition(start);
        editor_.setTextCursor(selection);
    }
    // True means another occurrence is selected, not that a replacement was made.
    return findNext();
}

// Redrawing waits and the document lays its text out once, after the last replacement.
int TextReplacer::replaceAll() {
    if (editor_.isReadOnly() || request_.findText.isEmpty()) return 0;
    QTextDocument& document = *editor_.document();
    const QTextCursor selection = editor_.textCursor();
    // Downwards the search starts at the selection's start, so a selected occurrence is replaced
    // too.
    int position = request_.upwards ? selection.selectionEnd() : selection.selectionStart();
    editor_.setUpdatesEnabled(false);
    QTextCursor block(&document);
    // All the insertions form one undo step.
    block.beginEditBlock();
    QTextCursor last;
    int count = 0;
    for (QTextCursor found = document.find(request_.findText, position, flags()); !found.isNull();
         found = document.find(request_.findText, position, flags())) {
        const int start = found.selectionStart();
        found.insertText(request_.replaceText);
        // Take "aXa", with "a" replaced by "aa". The match at 0–1 becomes "aaXa" and the position
        // is 2. The next match is at 3–4, and the position ends at 5. The count is 2, and the loop
        // cannot find its own output again.
        position = request_.upwards ? start : found.position();
        last = found;
        ++count;
    }
    block.endEditBlock();
    // When nothing was replaced, the user's selection is left as it was.
    if (count > 0) editor_.setTextCursor(last);
    editor_.setUpdatesEnabled(true);
    return count;
}

}  // namespace scrivora
