/*
 * Encodes bytes as padded base64 and decodes whole four-character groups back. Encoding writes
 * four characters for each three bytes and pads the last group. Decoding packs each group's four
 * sextets into 24 bits and keeps one, two or three bytes, depending on where "=" stands.
 * groupsDecodeEvenly tells a caller whether every group but the last yields three bytes.
 */
#include "crypto/Base64.h"

#include "platform/LargeBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace scrivora::base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit values of the alphabet; every other character counts as zero bits.
constexpr std::array<std::uint8_t, 256> kSextets = [] {
    std::array<std::uint8_t, 256> sextets{};
    for (std::uint8_t value = 0; value < 64; ++value)
        sextets[static_cast<unsigned char>(kAlphabet[value])] = value;
    return sextets;
}();

// Four six-bit values fill the low 24 bits, first character highest: "TWFu" gives 19, 22, 5 and
// 46, which make 0x4D616E.
std::uint32_t groupBits(const char* group) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 6) | kSextets[static_cast<unsigned char>(group[i])];
    return bits;
}

// Only the "=" positions are checked: "ab==" gives one byte, "abc=" two, and any other group
// three.
int bytesInGroup(const char* group) {
    if (group[2] == '=') return 1;
    return group[3] == '=' ? 2 : 3;
}

}  // namespace

QByteArray encode(QByteArrayView bytes) {
    // The output length is four characters per three bytes begun: 4 bytes give 8 characters.
    QByteArray text(((bytes.size() + 2) / 3) * 4, Qt::Uninitialized);
    encodeGroups(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()),
                 text.data());
    return text;
}

void encodeGroups(const std::uint8_t* bytes, std::size_t size, char* out) {
    std::size_t at = 0;
    for (; at + 3 <= size; at += 3, out += 4) {
        const std::uint32_t bits =
            (std::uint32_t{bytes[at]} << 16) | (std::uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
        for (int i = 0; i < 4; ++i) out[i] = kAlphabet[(bits >> (18 - 6 * i)) & 0x3F];
    }
    // A leftover of one byte writes two characters and "==", and a leftover of two bytes writes
    // three characters and "=".
    if (at == size) return;
    const std::uint32_t bits =
        (std::uint32_t{bytes[at]} << 16) | (at + 1 < size ? std::uint32_t{bytes[at + 1]} << 8 : 0);
    out[0] = kAlphabet[bits >> 18];
    out[1] = kAlphabet[(bits >> 12) & 0x3F];
    out[2] = at + 1 < size ? kAlphabet[(bits >> 6) & 0x3F] : '=';
    out[3] = '=';
}

std::size_t decodeGroups(const char* text, std::size_t groups, std::uint8_t* out) {
    std::uint8_t* const start = out;
    for (std::size_t at = 0; at < groups * 4; at += 4) {
        const char* group = text + at;
        const std::uint32_t bits = groupBits(group);
        const int count = bytesInGroup(group);
        for (int i = 0; i < count; ++i) *out++ = static_cast<std::uint8_t>(bits >> (16 - 8 * i));
    }
    return static_cast<std::size_t>(out - start);
}

bool groupsDecodeEvenly(QByteArrayView text) {
    // Everything before the last whole group is scanned: for 12 characters that is the first 8,
    // and for 4 or fewer nothing.
    const qsizetype beforeLastGroup = std::max<qsizetype>(text.size() / 4 - 1, 0) * 4;
    return beforeLastGroup == 0 ||
           std::memchr(text.data(), '=', static_cast<std::size_t>(beforeLastGroup)) == nullptr;
}

QByteArray decode(QByteArrayView text) {
    // Sized for three bytes per whole group, which is the most it can take, then truncated; 10
    // characters give 2 groups, and the last 2 characters are ignored.
    QByteArray bytes = largeBuffer(text.size() / 4 * 3);
    const std::size_t size = decodeGroups(text.data(), static_cast<std::size_t>(text.size() / 4),
                                          reinterpret_cast<std::uint8_t*>(bytes.data()));
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

}  // namespace scrivora::base64
