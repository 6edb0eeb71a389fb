/*
 * Gives a record's text bytes, deciphering them with the record password when the record is
 * encrypted.
 */
#include "cli/RecordReader.h"

#include "crypto/RecordCipher.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"

namespace scrivora::cli {

std::optional<QByteArray> RecordReader::bytes(pugi::xml_node element, QString* whyNot) const {
    // The stored bytes are read first; unencrypted records are returned as they are.
    const QByteArray stored = recordBytes(FindContentInXMLData(document_, element));
    if (!isEncryptedRecord(element)) return stored;
    // A null password means none was given, which is a different message from a wrong one.
    if (recordPassword_.isNull()) {
        *whyNot = QStringLiteral("an encrypted record: give --record-password-file");
        return std::nullopt;
    }
    std::optional<QByteArray> plain = decipherRecordText(recordPassword_, stored);
    // `whyNot` is written only when nothing is returned.
    if (!plain) *whyNot = QStringLiteral("an encrypted record, and the record password is wrong");
    return plain;
}

}  // namespace scrivora::cli
