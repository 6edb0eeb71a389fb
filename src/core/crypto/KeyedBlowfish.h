#pragma once

#include <botan/block_cipher.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace scrivora {

class CipherKey;

using CipherBlock = std::array<std::uint8_t, 8>;

// One Blowfish instance keyed with a CipherKey; its key schedule is zeroed when it goes.
// Not shared between threads: each thread keys its own.
class KeyedBlowfish {
public:
    explicit KeyedBlowfish(const CipherKey& key);
    ~KeyedBlowfish();
    KeyedBlowfish(const KeyedBlowfish&) = delete;
    KeyedBlowfish& operator=(const KeyedBlowfish&) = delete;

    // The enciphered zero block that starts the shift register; the caller wipes it.
    CipherBlock initialVector() const;
    void encrypt(const std::uint8_t* in, std::uint8_t* out) const { cipher_->encrypt(in, out); }
    // Independent blocks in one call let the cipher interleave several of them.
    void encryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const {
        cipher_->encrypt_n(in, out, blocks);
    }

private:
    std::unique_ptr<Botan::BlockCipher> cipher_;
};

}  // namespace scrivora
