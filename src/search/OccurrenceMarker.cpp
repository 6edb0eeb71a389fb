#include "search/OccurrenceMarker.h"

#include "dialogs/BusyIndicator.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace scrivora {

namespace {

QTextCharFormat markFormat() {
    QTextCharFormat format;
    format.setForeground(QColor(255, 255, 255));
    format.setBackground(QColor(0, 0, 128));
    return format;
}

}  // namespace

// The marks are laid over the text, as a selection is: the document's own formats stay as they are, so
// no mark reaches the stored record, nor any text typed or a link put over a marked word.
int OccurrenceMarker::markAll(const QString& text) {
    if (text.isEmpty()) return 0;
    BusyIndicator busy(editor_.window());
    const QTextDocument& document = *editor_.document();
    const QTextCharFormat format = markFormat();
    QList<QTextEdit::ExtraSelection> marks;
    for (QTextCursor found = document.find(text, 0); !found.isNull();
         found = document.find(text, found.selectionEnd()))
        marks.append({found, format});
    editor_.setExtraSelections(marks);
    if (!marks.isEmpty()) {
        QTextCursor last = marks.last().cursor;
        last.setPosition(last.selectionStart());
        editor_.setTextCursor(last);
        editor_.setFocus();
    }
    return int(marks.size());
}

}  // namespace scrivora
