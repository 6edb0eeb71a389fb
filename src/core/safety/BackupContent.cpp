/*
 * Reads a backup file whole, tells from its content whether it is enciphered, deciphers it with
 * the password when one is given, then parses the XML, checks its structure and counts its
 * records. A DocumentError at any step leaves the result Unreadable, and deciphered text that is
 * kept can be released again through releaseText.
 */
#include "safety/BackupContent.h"

#include "crypto/Cipher.h"
#include "crypto/ScopedWipe.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/XmlDocument.h"

#include <algorithm>
#include <vector>

namespace scrivora {

namespace {

// Only nodes flagged as records count; the other entries in the list built from the root element
// are skipped.
qsizetype recordCount(const XmlDocument& document) {
    const std::vector<DocumentNode> nodes = buildNodeList(document.documentElement());
    return std::count_if(nodes.begin(), nodes.end(), [](const DocumentNode& node) { return node.isRecord; });
}

}  // namespace

BackupContent BackupContent::read(const QString& path, const QString& password) {
    BackupContent backup;
    try {
        DocumentFileContent file = readDocumentFile(path);
        backup.encrypted = isEncryptedContent(file.content);
        QByteArray xml = std::move(file.content);
        if (backup.encrypted) {
            if (!password.isEmpty()) xml = DecryptWithPassword(password, std::move(xml));
            // When there is no password, or deciphering does not give uncompressed XML, the text
            // is released through ScopedWipe and the backup counts as needing a password, not as
            // unreadable.
            if (password.isEmpty() || detectOuterForm(xml) != OuterForm::UncompressedXml) {
                ScopedWipe::release(xml);
                backup.state = State::NeedsPassword;
                return backup;
            }
        }
        XmlDocument document;
        document.parse(xml);
        document.checkStructure();
        backup.records = recordCount(document);
        backup.xml = std::move(xml);
        backup.state = State::Opened;
    } catch (const DocumentError&) {
        backup.state = State::Unreadable;
    }
    return backup;
}

void BackupContent::releaseText() {
    ScopedWipe::release(xml);
}

}  // namespace scrivora
