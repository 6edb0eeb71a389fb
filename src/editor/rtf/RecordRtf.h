#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "rtf/RtfPlainText.h"

class QTextCursor;
class QTextDocument;

namespace scrivora::rtf {

// A record's stored text is RTF as the Windows rich-edit control writes it, or, in old records, plain
// Windows-1251 text. These are what the record editor calls; isRtf() and plainText() come from the core.

// Replaces the document's content (and the pictures it keeps for writing back) with the record's text.
void loadRecordText(QTextDocument& document, QByteArrayView bytes);

// Inserts record text, RTF or plain, at the cursor: a paste or a generated fragment such as a table.
void insertRecordText(QTextCursor& cursor, QByteArrayView bytes);

// The document as RTF: 8-bit text, ASCII in practice, and the same bytes for the same document.
QByteArray saveRecordText(const QTextDocument& document);

}  // namespace scrivora::rtf
