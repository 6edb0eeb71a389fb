#pragma once

#include <QString>
#include <QTextDocument>

#include <utility>

class QTextEdit;

namespace scrivora {

// What the replace dialog asks for.
struct ReplaceRequest {
    QString findText;
    QString replaceText;
    bool wholeWord = false;
    bool matchCase = false;
    bool upwards = false;
};

// Finds and replaces in a text control the way its replace dialog does: from the current selection, in
// the chosen direction, never wrapping around. A read-only control is searched but never changed.
class TextReplacer {
public:
    TextReplacer(QTextEdit& editor, ReplaceRequest request) : editor_(editor), request_(std::move(request)) {}

    // Selects the next occurrence after the selection (before it, upwards); false when there is none.
    bool findNext();
    // Replaces the selection when it is an occurrence, then finds the next; false when none is left.
    bool replace();
    // Replaces every occurrence from the current position on, as one undo step; returns how many.
    int replaceAll();

private:
    QTextDocument::FindFlags flags() const;
    bool selectionIsOccurrence() const;

    QTextEdit& editor_;
    ReplaceRequest request_;
};

}  // namespace scrivora
