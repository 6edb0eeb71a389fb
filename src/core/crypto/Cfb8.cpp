#include "crypto/Cfb8.h"

#include "crypto/Base64.h"
#include "crypto/KeyedBlowfish.h"
#include "crypto/ScopedWipe.h"
#include "platform/LargeBuffer.h"

#include <algorithm>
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

void decipherRange(const KeyedBlowfish& cipher, std::uint64_t iv, const std::uint8_t* encrypted,
                   std::uint8_t* plain, Range range) {
    std::size_t index = range.begin;
    for (; index < std::min<std::size_t>(range.end, 8); ++index)
        plain[index] = encrypted[index] ^ cipher.firstByte(registerAt(iv, encrypted, index));
    if (index < range.end) cipher.decipherFeedback(encrypted + index - 8, plain + index, range.end - index);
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

// Base64 text is decoded this many groups at a time, into a window that stays in the first-level cache
// between decoding and deciphering.
constexpr std::size_t kWindowGroups = 1024;

// The eight bytes of the stream IV || ciphertext before group `group`'s first byte.
void registerBeforeGroup(std::uint64_t iv, const char* text, std::size_t group, std::uint8_t* reg) {
    std::uint8_t stream[8 + 9];
    const ScopedWipe wipeStream(stream, sizeof stream);
    for (int i = 0; i < 8; ++i) stream[i] = static_cast<std::uint8_t>(iv >> (56 - 8 * i));
    const std::size_t first = group >= 3 ? group - 3 : 0;
    const std::size_t decoded = base64::decodeGroups(text + first * 4, group - first, stream + 8);
    std::memcpy(reg, stream + decoded, 8);
}

// Deciphers the bytes of groups [range.begin, range.end) of base64 text whose groups all decode to
// three bytes but maybe the last; they go to plain + 3 * range.begin.
void decipherGroups(const KeyedBlowfish& cipher, std::uint64_t iv, const char* text, std::uint8_t* plain,
                    Range range) {
    // The register of the first bytes holds a part of the IV, which comes from the key.
    std::uint8_t window[8 + kWindowGroups * 3];
    const ScopedWipe wipeWindow(window, sizeof window);
    registerBeforeGroup(iv, text, range.begin, window);
    std::uint8_t* out = plain + range.begin * 3;
    for (std::size_t group = range.begin; group < range.end; group += kWindowGroups) {
        const std::size_t groups = std::min(kWindowGroups, range.end - group);
        const std::size_t size = base64::decodeGroups(text + group * 4, groups, window + 8);
        cipher.decipherFeedback(window, out, size);
        out += size;
        std::memmove(window, window + size, 8);
    }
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

QByteArray decipherText(const CipherKey& key, QByteArrayView text, int threadCount) {
    if (!base64::groupsDecodeEvenly(text)) return decipher(key, base64::decode(text), threadCount);
    const auto groups = static_cast<std::size_t>(text.size() / 4);
    if (groups == 0) return {};
    std::uint8_t last[3];
    const std::size_t size = (groups - 1) * 3 + base64::decodeGroups(text.data() + (groups - 1) * 4, 1, last);

    const auto parts = static_cast<std::size_t>(std::max(threadCount, 1));
    const KeyedBlowfish cipher(key);
    std::uint64_t iv = cipher.initialVector();
    const ScopedWipe wipeIv(&iv, sizeof iv);
    QByteArray plain = largeBuffer(static_cast<qsizetype>(size));
    std::uint8_t* out = bytesOf(plain);
    runParts(parts, [&](std::size_t part) {
        decipherGroups(cipher, iv, text.data(), out, partOf(groups, part, parts));
    });
    return plain;
}

}  // namespace scrivora::cfb8
