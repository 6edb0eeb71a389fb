/*
 * Looks at the file's identity first and reads the document only when the identity says Changed.
 * The file is then deciphered with the saved password and its content digest compared with the one
 * the document was read or written with.
 */
#include "filemenu/ContentOnDisk.h"

#include "document/ContentDigest.h"
#include "document/DocumentError.h"
#include "merge/DocumentVersion.h"
#include "window/DocumentState.h"

namespace scrivora {

namespace {

bool holdsContent(const QString& path, const SecretText& password, const QByteArray& digest) {
    try {
        const DocumentVersion version(path, {password.view().toString()});
        // A version the password does not open counts as other content, and so does any
        // DocumentError while reading; both give Changed.
        return !version.locked() && ContentDigest::of(version.document()) == digest;
    } catch (const DocumentError&) {
        return false;
    }
}

}  // namespace

FileIdentity::DiskState ContentOnDisk::state(const DocumentState& document) {
    const QString& path = document.currentFileName;
    const FileIdentity::DiskState state = document.diskIdentity.stateOnDisk(path);
    if (state != FileIdentity::DiskState::Changed) return state;
    const QByteArray digest = document.diskDigest();
    // Without a known digest nothing can be compared, so Changed stands.
    if (digest.isEmpty()) return state;
    return holdsContent(path, document.savedPassword, digest)
               ? FileIdentity::DiskState::SameContent
               : FileIdentity::DiskState::Changed;
}

}  // namespace scrivora
