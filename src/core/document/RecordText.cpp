/*
 * Converts record text to and from Windows-1251 bytes through the shared code page.
 */
#include "document/RecordText.h"

#include "codepage/CodePage.h"

namespace scrivora {

QByteArray recordBytes(const QString& stored) {
    return CodePage::windows1251().encode(stored);
}

QString storedRecordText(QByteArrayView bytes) {
    return CodePage::windows1251().decode(bytes);
}

}  // namespace scrivora
