#include "crypto/KeyedBlowfish.h"

#include "crypto/CipherKey.h"

namespace scrivora {

KeyedBlowfish::KeyedBlowfish(const CipherKey& key)
    : cipher_(Botan::BlockCipher::create_or_throw("Blowfish")) {
    cipher_->set_key(key.data(), CipherKey::kSize);
}

KeyedBlowfish::~KeyedBlowfish() {
    cipher_->clear();
}

CipherBlock KeyedBlowfish::initialVector() const {
    CipherBlock block{};
    encrypt(block.data(), block.data());
    return block;
}

}  // namespace scrivora
