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

// One edit block: the document lays its text out once, after the last mark, rather than after each.
int OccurrenceMarker::markAll(const QString& text) {
    if (text.isEmpty()) return 0;
    BusyIndicator busy(editor_.window());
    editor_.setUpdatesEnabled(false);
    QTextDocument& document = *editor_.document();
    const QTextCharFormat format = markFormat();
    QTextCursor block(&document);
    block.beginEditBlock();
    QTextCursor last;
    int count = 0;
    for (QTextCursor found = document.find(text, 0); !found.isNull();
         found = document.find(text, found.selectionEnd())) {
        found.mergeCharFormat(format);
        last = found;
        ++count;
    }
    block.endEditBlock();
    if (count > 0) {
        last.setPosition(last.selectionStart());
        editor_.setTextCursor(last);
        editor_.setFocus();
    }
    editor_.setUpdatesEnabled(true);
    return count;
}

}  // namespace scrivora
