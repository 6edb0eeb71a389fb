/*
 * Opens one version of a document by trying each given password in turn on enciphered content. It
 * also picks the password that a merge result keeps.
 */
#include "merge/DocumentVersion.h"

#include "document/DocumentError.h"
#include "document/DocumentFile.h"

namespace scrivora {

DocumentVersion::DocumentVersion(const QString& fileName, const QStringList& passwords) {
    DocumentFileContent file = readDocumentFile(fileName);
    if (!isEncryptedContent(file.content)) {
        // Plain content needs no password, and its bytes are not needed again, so they are moved.
        loadDocumentContent(document_, std::move(file.content), nullptr);
        return;
    }
    // A wrong password deciphers to bytes that are no document; nothing else tells it.
    for (const QString& password : passwords) {
        try {
            // The content is passed unmoved, so each later password still gets the original bytes.
            loadDocumentContent(document_, file.content, &password);
            password_ = password;
            return;
        } catch (const DocumentError&) {
        }
    }
    locked_ = true;
}

QString mergedPassword(const DocumentVersion* base, const DocumentVersion& ours,
                       const DocumentVersion& theirs) {
    // Example: base and ours are plain and theirs is enciphered. Ours' empty password equals
    // base's, so theirs' password is taken. Without a base, ours' password always stands.
    return base && ours.password() == base->password() ? theirs.password() : ours.password();
}

}  // namespace scrivora
