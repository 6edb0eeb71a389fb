#include "editor/RecordEditor.h"

#include "crypto/Cipher.h"
#include "document/RecordText.h"
#include "editor/rtf/RecordRtf.h"

namespace scrivora {

RecordEditor::RecordEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("RichEdit_Content"));
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void RecordEditor::setRecordBytes(const QByteArray& bytes) {
    rtf::loadRecordText(*document(), bytes);
}

QByteArray RecordEditor::recordBytes() const {
    return rtf::saveRecordText(*document());
}

QString RecordEditor::contentDigest() const {
    return digestOf(recordBytes());
}

QString RecordEditor::digestOf(const QByteArray& recordBytes) {
    return TextDigest(storedRecordText(recordBytes));
}

}  // namespace scrivora
