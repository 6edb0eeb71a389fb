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

// Inserts record text, RTF or plain, at the cursor: a paste or a whole RTF file.
void insertRecordText(QTextCursor& cursor, QByteArrayView bytes);

// Inserts a generated RTF piece (a table, a hyperlink) into the paragraph at the cursor, which keeps
// its alignment, indents, spacing, tabs and list; the piece's text takes the format at the cursor
// wherever the piece sets none of its own.
void insertFragment(QTextCursor& cursor, QByteArrayView rtf);

// The document as RTF: 8-bit text, ASCII in practice, and the same bytes for the same document.
QByteArray saveRecordText(const QTextDocument& document);

}  // namespace scrivora::rtf
