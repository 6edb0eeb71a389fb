/*
 * Takes a node's stored record text from its first child; a missing first child or an element
 * there gives empty text. Plain records are converted from RTF directly, and encrypted ones are
 * tried against each password in order.
 */
#include "cli/ReadableRecord.h"

#include "crypto/RecordCipher.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "rtf/RtfPlainText.h"

namespace scrivora::cli {

QString readableRecordText(pugi::xml_node element, const QStringList& passwords) {
    const pugi::xml_node first = element.first_child();
    if (!first || first.type() == pugi::node_element) return {};
    const QByteArray stored = recordBytes(QString::fromUtf8(first.value()));
    if (!isEncryptedRecord(element)) return rtf::plainText(stored);
    for (const QString& password : passwords)
        if (const std::optional<QByteArray> plain = decipherRecordText(password, stored))
            return rtf::plainText(*plain);
    return QStringLiteral("(encrypted)");
}

}  // namespace scrivora::cli
