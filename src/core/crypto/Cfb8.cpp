#include "crypto/Cfb8.h"

#include "crypto/KeyedBlowfish.h"
#include "crypto/ScopedWipe.h"
#include "platform/LargeBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace scrivora::cfb8 {

namespace {

const std::uint8_t* bytesOf(QByteArrayView view) {
    return reinterpret_cast<const std::uint8_t*>(view.data());
}

std::uint8_t* bytesOf(QByteArray& array) {
    return reinterpret_cast<std::uint8_t*>(array.data());
}

// The register for byte `index`: the eight bytes before it in the stream IV || ciphertext, read as one
// big-endian word.
std::uint64_t registerAt(std::uint64_t iv, const std::uint8_t* encrypted, std::size_t index) {
    std::uint64_t reg = iv;
    for (std::size_t k = index >= 8 ? index - 8 : 0; k < index; ++k) reg = (reg << 8) | encrypted[k];
    return reg;
}

struct Range {
    std::size_t begin;
    std::size_t end;
};

// No byte's register depends on the output of another, so the processor overlaps the blocks of
// neighbouring bytes by itself.
void decipherRange(const KeyedBlowfish& cipher, std::uint64_t iv, const std::uint8_t* encrypted,
                   std::uint8_t* plain, Range range) {
    std::size_t index = range.begin;
    for (; index < std::min<std::size_t>(range.end, 8); ++index)
        plain[index] = encrypted[index] ^ cipher.firstByte(registerAt(iv, encrypted, index));
    for (; index < range.end; ++index) {
        std::uint64_t reg;
        std::memcpy(&reg, encrypted + index - 8, sizeof reg);
        if constexpr (std::endian::native == std::endian::little) reg = __builtin_bswap64(reg);
        plain[index] = encrypted[index] ^ cipher.firstByte(reg);
    }
}

Range partOf(std::size_t size, std::size_t part, std::size_t parts) {
    return {size * part / parts, size * (part + 1) / parts};
}

// Starts `work` on a thread of its own; if the system refuses one, the work is done here and now.
void startOrRun(std::vector<std::jthread>& threads, const std::function<void()>& work) {
    try {
        threads.emplace_back(work);
    } catch (const std::system_error&) {
        work();
    }
}

// Runs part 0 on this thread and the others on threads of their own; returns once all are done.
void runParts(std::size_t parts, const std::function<void(std::size_t)>& work) {
    std::vector<std::jthread> threads;
    for (std::size_t part = 1; part < parts; ++part) startOrRun(threads, [&work, part] { work(part); });
    work(0);
}

}  // namespace

QByteArray encipher(const CipherKey& key, QByteArrayView plain) {
    const KeyedBlowfish cipher(key);
    std::uint64_t reg = cipher.initialVector();
    const ScopedWipe wipeRegister(&reg, sizeof reg);
    QByteArray encrypted = largeBuffer(plain.size());
    cipher.encipherFeedback(reg, bytesOf(plain), bytesOf(encrypted), static_cast<std::size_t>(plain.size()));
    return encrypted;
}

QByteArray decipher(const CipherKey& key, QByteArrayView encrypted, int threadCount) {
    const auto parts = static_cast<std::size_t>(std::max(threadCount, 1));
    const KeyedBlowfish cipher(key);
    std::uint64_t iv = cipher.initialVector();
    const ScopedWipe wipeIv(&iv, sizeof iv);

    QByteArray plain = largeBuffer(encrypted.size());
    const std::uint8_t* in = bytesOf(encrypted);
    std::uint8_t* out = bytesOf(plain);
    const auto size = static_cast<std::size_t>(encrypted.size());
    runParts(parts, [&](std::size_t part) { decipherRange(cipher, iv, in, out, partOf(size, part, parts)); });
    return plain;
}

}  // namespace scrivora::cfb8
