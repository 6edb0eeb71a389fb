#include "crypto/CipherKey.h"

#include "crypto/Cipher.h"
#include "crypto/ScopedWipe.h"

#include <QCryptographicHash>

namespace scrivora {

CipherKey::CipherKey(QStringView password) {
    QByteArray passwordBytes = passwordKeyBytes(password);
    const ScopedWipe wipePassword(passwordBytes.data(), static_cast<std::size_t>(passwordBytes.size()));
    QCryptographicHash hash(QCryptographicHash::Sha512);
    hash.addData(passwordBytes);
    digest_ = hash.result();
    // Let go of the hash state and its own copy of the result at once: both come from the password.
    hash.reset();
}

CipherKey::~CipherKey() {
    ScopedWipe::now(digest_.data(), static_cast<std::size_t>(digest_.size()));
}

}  // namespace scrivora
