/*
 * Tells RTF record bytes from plain text and returns their readable text: RTF goes through
 * RtfTextExtractor, and anything else is decoded as Windows-1251.
 */
#include "rtf/RtfPlainText.h"

#include "codepage/CodePage.h"
#include "rtf/RtfTextExtractor.h"

namespace scrivora::rtf {

bool isRtf(QByteArrayView bytes) {
    // Only the exact prefix counts, so leading spaces make the bytes plain text.
    return bytes.startsWith("{\\rtf");
}

QString plainText(QByteArrayView bytes) {
    return isRtf(bytes) ? RtfTextExtractor::extract(bytes) : decodePlainRecordText(bytes);
}

QString decodePlainRecordText(QByteArrayView bytes) {
    QString text = CodePage::windows1251().decode(bytes);
    // CRLF pairs are replaced first so each becomes one '\n' rather than two.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace scrivora::rtf
