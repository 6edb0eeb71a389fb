#include "crypto/Cfb8.h"

#include "crypto/KeyedBlowfish.h"
#include "crypto/ScopedWipe.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace scrivora::cfb8 {

namespace {

// Large enough for the cipher to interleave blocks, small enough to stay in the first-level cache.
constexpr std::size_t kBatchBlocks = 2048;

const std::uint8_t* bytesOf(QByteArrayView view) {
    return reinterpret_cast<const std::uint8_t*>(view.data());
}

std::uint8_t* bytesOf(QByteArray& array) {
    return reinterpret_cast<std::uint8_t*>(array.data());
}

// The register for byte `index`: the eight bytes before it in the stream IV || ciphertext.
void loadRegister(const CipherBlock& iv, const std::uint8_t* encrypted, std::size_t index,
                  std::uint8_t* out) {
    if (index >= iv.size()) {
        std::memcpy(out, encrypted + index - iv.size(), iv.size());
        return;
    }
    std::memcpy(out, iv.data() + index, iv.size() - index);
    std::memcpy(out + iv.size() - index, encrypted, index);
}

struct Range {
    std::size_t begin;
    std::size_t end;
};

void decipherRange(const KeyedBlowfish& cipher, const CipherBlock& iv, const std::uint8_t* encrypted,
                   std::uint8_t* plain, Range range) {
    // On the stack, so that a worker thread has nothing left that could fail.
    std::array<std::uint8_t, kBatchBlocks * sizeof(CipherBlock)> blocks;
    const ScopedWipe wipeBlocks(blocks.data(), blocks.size());
    for (std::size_t start = range.begin; start < range.end; start += kBatchBlocks) {
        const std::size_t count = std::min(kBatchBlocks, range.end - start);
        for (std::size_t k = 0; k < count; ++k)
            loadRegister(iv, encrypted, start + k, &blocks[k * iv.size()]);
        cipher.encryptBlocks(blocks.data(), blocks.data(), count);
        for (std::size_t k = 0; k < count; ++k)
            plain[start + k] = encrypted[start + k] ^ blocks[k * iv.size()];
    }
}

// Drops the register's first byte and appends `byte`, on the register held as one machine word: one
// shift, and one whole-block store that the cipher's loads can take straight from the store buffer.
std::uint64_t shiftIn(std::uint64_t reg, std::uint8_t byte) {
    if constexpr (std::endian::native == std::endian::little) return (reg >> 8) | (std::uint64_t{byte} << 56);
    return (reg << 8) | byte;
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
    CipherBlock reg = cipher.initialVector();
    CipherBlock stream{};
    std::uint64_t word = 0;
    const ScopedWipe wipeRegister(reg.data(), reg.size());
    const ScopedWipe wipeStream(stream.data(), stream.size());
    const ScopedWipe wipeWord(&word, sizeof word);
    std::memcpy(&word, reg.data(), reg.size());
    QByteArray encrypted(plain.size(), Qt::Uninitialized);
    const std::uint8_t* in = bytesOf(plain);
    std::uint8_t* out = bytesOf(encrypted);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        cipher.encrypt(reg.data(), stream.data());
        out[i] = in[i] ^ stream[0];
        word = shiftIn(word, out[i]);
        std::memcpy(reg.data(), &word, reg.size());
    }
    return encrypted;
}

QByteArray decipher(const CipherKey& key, QByteArrayView encrypted, int threadCount) {
    const auto parts = static_cast<std::size_t>(std::max(threadCount, 1));
    std::vector<std::unique_ptr<KeyedBlowfish>> ciphers;
    for (std::size_t part = 0; part < parts; ++part) ciphers.push_back(std::make_unique<KeyedBlowfish>(key));
    CipherBlock iv = ciphers.front()->initialVector();
    const ScopedWipe wipeIv(iv.data(), iv.size());

    QByteArray plain(encrypted.size(), Qt::Uninitialized);
    const std::uint8_t* in = bytesOf(encrypted);
    std::uint8_t* out = bytesOf(plain);
    const auto size = static_cast<std::size_t>(encrypted.size());
    runParts(parts, [&](std::size_t part) {
        decipherRange(*ciphers[part], iv, in, out, partOf(size, part, parts));
    });
    return plain;
}

}  // namespace scrivora::cfb8
