#include "editor/RecordEditor.h"

#include "codepage/CodePage.h"
#include "crypto/Cipher.h"
#include "document/RecordText.h"

namespace scrivora {

RecordEditor::RecordEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("RichEdit_Content"));
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void RecordEditor::setRecordBytes(const QByteArray& bytes) {
    setPlainText(CodePage::windows1251().decode(bytes));
}

QByteArray RecordEditor::recordBytes() const {
    return CodePage::windows1251().encode(toPlainText());
}

QString RecordEditor::contentDigest() const {
    return digestOf(recordBytes());
}

QString RecordEditor::digestOf(const QByteArray& recordBytes) {
    return TextDigest(storedRecordText(recordBytes));
}

}  // namespace scrivora
