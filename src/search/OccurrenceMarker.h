#pragma once

#include <QString>

class QTextEdit;

namespace scrivora {

// Marks every occurrence of a text in a rich-text control, white on navy (on a light page), letter case
// aside, so that a found word stands out in the record it was found in. The marks are drawn over the
// control's text and are never part of it: they replace the marks made before and go when the control shows
// another text.
class OccurrenceMarker {
public:
    explicit OccurrenceMarker(QTextEdit& editor) : editor_(editor) {}

    // Leaves the caret at the start of the last occurrence, in view and with the focus. An empty text
    // marks nothing. Returns the number of occurrences marked.
    int markAll(const QString& text);

private:
    QTextEdit& editor_;
};

}  // namespace scrivora
