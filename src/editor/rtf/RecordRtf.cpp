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
    document.clear();
    RtfPictureStore::of(document).clear();
    QTextCursor cursor(&document);
    insertRecordText(cursor, bytes);
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

void insertRecordText(QTextCursor& cursor, QByteArrayView bytes) {
    if (isRtf(bytes))
        RtfReader::read(cursor, bytes);
    else
        cursor.insertText(decodePlainRecordText(bytes));
}

QByteArray saveRecordText(const QTextDocument& document) {
    return RtfWriter::write(document);
}

}  // namespace scrivora::rtf
