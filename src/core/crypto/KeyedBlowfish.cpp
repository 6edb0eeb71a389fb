#include "crypto/KeyedBlowfish.h"

#include "crypto/CipherKey.h"
#include "crypto/ScopedWipe.h"

#include <algorithm>

namespace scrivora {

namespace {

std::uint64_t loadBigEndian(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word = (word << 8) | bytes[i];
    return word;
}

void storeBigEndian(std::uint64_t word, std::uint8_t* bytes) {
    for (int i = 7; i >= 0; --i, word >>= 8) bytes[i] = static_cast<std::uint8_t>(word);
}

}  // namespace

KeyedBlowfish::KeyedBlowfish(const CipherKey& key) {
    schedule(key.data(), CipherKey::kSize);
}

KeyedBlowfish::KeyedBlowfish(const std::uint8_t* key, std::size_t length) {
    schedule(key, length);
}

KeyedBlowfish::~KeyedBlowfish() {
    ScopedWipe::now(p_.data(), sizeof p_);
    ScopedWipe::now(s_.data(), sizeof s_);
}

void KeyedBlowfish::encrypt(const std::uint8_t* in, std::uint8_t* out) const {
    storeBigEndian(encryptBlock(loadBigEndian(in)), out);
}

// Each byte's register is the last one shifted by a byte, with the byte just enciphered coming in
// last. Round 1 and most of round 2 depend only on the seven older bytes, so they are worked out
// apart from the newest byte; only its own table look-up in round 2 waits for it. With the round
// left out at the end, 13 rounds and a bit stand between one byte and the next instead of 16.
void KeyedBlowfish::encipherFeedback(std::uint64_t& reg, const std::uint8_t* in, std::uint8_t* out,
                                     std::size_t size) const {
    std::uint64_t older = reg & ~std::uint64_t{0xFF};
    auto newest = static_cast<std::uint8_t>(reg);
    for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t left = static_cast<std::uint32_t>(older >> 32) ^ p_[0];
        const std::uint32_t rightOlder = static_cast<std::uint32_t>(older) ^ p_[1] ^ round(left);
        const std::uint32_t partial = roundWithoutLastByte(rightOlder);
        const std::uint32_t right = rightOlder ^ newest;
        left = (left ^ p_[2]) ^ (partial + s_[768 + byteOf(rightOlder ^ newest, 0)]);
        older = (older | newest) << 8;
        newest = out[i] = in[i] ^ firstByteFromRound2(left, right);
    }
    reg = older | newest;
}

void KeyedBlowfish::decipherFeedback(const std::uint8_t* stream, std::uint8_t* out, std::size_t size) const {
    constexpr std::size_t kLanes = 8;
    std::size_t i = 0;
    for (; i + kLanes <= size; i += kLanes) firstBytes<kLanes>(stream + i, out + i);
    for (; i < size; ++i) firstBytes<1>(stream + i, out + i);
}

// The P-array takes in the key, then the cipher, keyed so far, replaces the whole schedule pair by
// pair with the encipherment of the pair before, starting from the zero block.
void KeyedBlowfish::schedule(const std::uint8_t* key, std::size_t length) {
    std::copy_n(blowfish::kPiDigits.begin(), p_.size(), p_.begin());
    std::copy_n(blowfish::kPiDigits.begin() + p_.size(), s_.size(), s_.begin());
    for (std::size_t i = 0, k = 0; i < p_.size(); ++i) {
        std::uint32_t word = 0;
        for (int byte = 0; byte < 4; ++byte, k = (k + 1) % length) word = (word << 8) | key[k];
        p_[i] ^= word;
    }
    std::uint64_t block = 0;
    const ScopedWipe wipeBlock(&block, sizeof block);
    const auto fill = [&](std::uint32_t* words, std::size_t count) {
        for (std::size_t i = 0; i < count; i += 2) {
            block = encryptBlock(block);
            words[i] = static_cast<std::uint32_t>(block >> 32);
            words[i + 1] = static_cast<std::uint32_t>(block);
        }
    };
    fill(p_.data(), p_.size());
    fill(s_.data(), s_.size());
}

}  // namespace scrivora
