#pragma once

#include "crypto/BlowfishTables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scrivora {

class CipherKey;

using CipherBlock = std::array<std::uint8_t, 8>;

// Blowfish keyed with a CipherKey; the key schedule is overwritten with 0xFF bytes when it goes.
// Enciphering only reads the schedule, so threads may share one instance.
//
// The cipher's own round function lives here rather than behind a library call: cipher feedback with
// 8-bit segments enciphers one whole block per byte, each waiting for the one before, and a call per
// block costs as much as the rounds themselves. Inlined into the loop, the rounds are all there is.
class KeyedBlowfish {
public:
    explicit KeyedBlowfish(const CipherKey& key);
    // Any key of 1 to 56 bytes, taken cyclically as the key schedule does.
    KeyedBlowfish(const std::uint8_t* key, std::size_t length);
    ~KeyedBlowfish();
    KeyedBlowfish(const KeyedBlowfish&) = delete;
    KeyedBlowfish& operator=(const KeyedBlowfish&) = delete;

    // The enciphered zero block that starts the shift register, as one big-endian word.
    std::uint64_t initialVector() const { return encryptBlock(0); }

    // The block as one big-endian 64-bit word: bytes 0-3 are the left half, bytes 4-7 the right.
    std::uint64_t encryptBlock(std::uint64_t block) const {
        auto left = static_cast<std::uint32_t>(block >> 32);
        auto right = static_cast<std::uint32_t>(block);
        encryptHalves(left, right);
        return (std::uint64_t{left} << 32) | right;
    }

    void encrypt(const std::uint8_t* in, std::uint8_t* out) const;

    // The first byte of the enciphered block: all that 8-bit cipher feedback uses of it. The last
    // round changes only the other half, so it is left out.
    std::uint8_t firstByte(std::uint64_t block) const {
        std::uint32_t left = static_cast<std::uint32_t>(block >> 32) ^ p_[0];
        std::uint32_t right = static_cast<std::uint32_t>(block) ^ p_[1] ^ round(left);
        left ^= p_[2] ^ round(right);
        return firstByteFromRound2(left, right);
    }

    // 8-bit cipher feedback over `size` bytes from the shift register `reg`, which it leaves as the
    // next byte would find it.
    void encipherFeedback(std::uint64_t& reg, const std::uint8_t* in, std::uint8_t* out,
                          std::size_t size) const;

    // 8-bit cipher feedback backwards over `size` bytes: `stream` holds the eight register bytes of the
    // first byte followed by the `size` ciphertext bytes, so that byte i's register is stream[i, i + 8).
    void decipherFeedback(const std::uint8_t* stream, std::uint8_t* out, std::size_t size) const;

private:
    static std::uint64_t loadRegister(const std::uint8_t* bytes) {
        std::uint64_t reg;
        std::memcpy(&reg, bytes, sizeof reg);
        if constexpr (std::endian::native == std::endian::little) reg = __builtin_bswap64(reg);
        return reg;
    }

    // firstByte of `Lanes` blocks side by side, a round of each before the next round of any: the
    // blocks do not depend on each other, and written apart the processor sees too few of them at once
    // to keep its load ports busy while each round waits on the one before.
    template <std::size_t Lanes>
    [[gnu::always_inline]] void firstBytes(const std::uint8_t* stream, std::uint8_t* out) const {
        std::uint32_t left[Lanes];
        std::uint32_t right[Lanes];
#pragma GCC unroll 8
        for (std::size_t n = 0; n < Lanes; ++n) {
            const std::uint64_t reg = loadRegister(stream + n);
            left[n] = static_cast<std::uint32_t>(reg >> 32) ^ p_[0];
            right[n] = static_cast<std::uint32_t>(reg) ^ p_[1];
        }
#pragma GCC unroll 8
        for (std::size_t i = 1; i < blowfish::kRounds - 2; i += 2) {
#pragma GCC unroll 8
            for (std::size_t n = 0; n < Lanes; ++n) right[n] ^= round(left[n]);
#pragma GCC unroll 8
            for (std::size_t n = 0; n < Lanes; ++n) left[n] ^= p_[i + 1] ^ round(right[n]);
#pragma GCC unroll 8
            for (std::size_t n = 0; n < Lanes; ++n) right[n] ^= p_[i + 2];
        }
#pragma GCC unroll 8
        for (std::size_t n = 0; n < Lanes; ++n) {
            right[n] ^= round(left[n]);
            out[n] = stream[n + 8] ^ static_cast<std::uint8_t>((right[n] ^ p_[blowfish::kRounds + 1]) >> 24);
        }
    }

    // The byte indexes are widened before the box's offset is added, so that the offset folds into the
    // load's address instead of costing an addition on the path from one round to the next.
    static std::size_t byteOf(std::uint32_t x, int shift) {
        return static_cast<std::uint8_t>(x >> shift);
    }
    std::uint32_t round(std::uint32_t x) const {
        return roundWithoutLastByte(x) + s_[768 + byteOf(x, 0)];
    }
    std::uint32_t roundWithoutLastByte(std::uint32_t x) const {
        return (s_[x >> 24] + s_[256 + byteOf(x, 16)]) ^ s_[512 + byteOf(x, 8)];
    }

    void encryptHalves(std::uint32_t& left, std::uint32_t& right) const {
        for (std::size_t i = 0; i < blowfish::kRounds; i += 2) {
            left ^= p_[i];
            right ^= round(left) ^ p_[i + 1];
            left ^= round(right);
        }
        const std::uint32_t outLeft = right ^ p_[blowfish::kRounds + 1];
        right = left ^ p_[blowfish::kRounds];
        left = outLeft;
    }

    // Rounds 3 to 15 from the halves after round 2, `left` already mixed with the next P word. Each
    // half is mixed with its P word apart from the round function, so that the word is not on the
    // path from one round to the next.
    std::uint8_t firstByteFromRound2(std::uint32_t left, std::uint32_t right) const {
#pragma GCC unroll 8
        for (std::size_t i = 2; i < blowfish::kRounds - 2; i += 2) {
            right = (right ^ p_[i + 1]) ^ round(left);
            left = (left ^ p_[i + 2]) ^ round(right);
        }
        right = (right ^ p_[blowfish::kRounds - 1]) ^ round(left);
        return static_cast<std::uint8_t>((right ^ p_[blowfish::kRounds + 1]) >> 24);
    }

    void schedule(const std::uint8_t* key, std::size_t length);

    std::array<std::uint32_t, blowfish::kPWords> p_;
    std::array<std::uint32_t, blowfish::kSBoxes * blowfish::kSBoxWords> s_;
};

}  // namespace scrivora
