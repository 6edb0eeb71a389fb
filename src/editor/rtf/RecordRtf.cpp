#include "editor/rtf/RecordRtf.h"

#include "editor/rtf/RtfPictureStore.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

namespace scrivora::rtf {

void loadRecordText(QTextDocument& document, QByteArrayView bytes) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // One edit block around clearing and filling: a document shown in an editor is then laid out once,
    // not once for the emptied document and again for the record (a 1 MB record shows twice as fast).
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    document.clear();
    RtfPictureStore::of(document).clear();
    insertRecordText(cursor, bytes);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

void insertRecordText(QTextCursor& cursor, QByteArrayView bytes) {
    if (isRtf(bytes))
        RtfReader::read(cursor, bytes);
    else
        cursor.insertText(decodePlainRecordText(bytes));
}

void insertFragment(QTextCursor& cursor, QByteArrayView rtf) {
    RtfReader::insert(cursor, rtf);
}

QByteArray saveRecordText(const QTextDocument& document) {
    return RtfWriter::write(document);
}

}  // namespace scrivora::rtf
