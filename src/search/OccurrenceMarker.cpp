#include "search/OccurrenceMarker.h"

#include "dialogs/BusyIndicator.h"
#include "editor/ReadableColour.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace scrivora {

namespace {

// White on navy on a light page. On a dark page navy would hardly differ from the page, and white
// from the text around it: the mark is drawn lighter there, the same hue, and its text dark.
QTextCharFormat markFormat(const QColor& page) {
    const QColor background = ReadableColour::on(QColor(0, 0, 128), page, ReadableColour::MarkContrast);
    QTextCharFormat format;
    format.setForeground(ReadableColour::on(QColor(255, 255, 255), background));
    format.setBackground(background);
    return format;
}

}  // namespace

// The marks are laid over the text, as a selection is: the document's own formats stay as they are, so
// no mark reaches the stored record, nor any text typed or a link put over a marked word.
int OccurrenceMarker::markAll(const QString& text) {
    if (text.isEmpty()) return 0;
    BusyIndicator busy(editor_.window());
    const QTextDocument& document = *editor_.document();
    const QTextCharFormat format = markFormat(editor_.palette().color(QPalette::Active, QPalette::Base));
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
