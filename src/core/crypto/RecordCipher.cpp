/*
 * Deciphers a stored record and accepts the result only when it is RTF, the one sign that the
 * password was right.
 */
#include "crypto/RecordCipher.h"

#include "crypto/Cipher.h"
#include "rtf/RtfPlainText.h"

namespace scrivora {

std::optional<QByteArray> decipherRecordText(const QString& password, const QByteArray& stored) {
    QByteArray plain = DecryptWithPassword(password, stored);
    if (!rtf::isRtf(plain)) return std::nullopt;
    return plain;
}

}  // namespace scrivora
