#include "crypto/Base64.h"

#include "platform/LargeBuffer.h"

#include <array>
#include <cstdint>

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

std::uint32_t groupBits(const char* group) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 6) | kSextets[static_cast<unsigned char>(group[i])];
    return bits;
}

int bytesInGroup(const char* group) {
    if (group[2] == '=') return 1;
    return group[3] == '=' ? 2 : 3;
}

}  // namespace

QByteArray encode(QByteArrayView bytes) {
    return QByteArray::fromRawData(bytes.data(), bytes.size()).toBase64();
}

QByteArray decode(QByteArrayView text) {
    QByteArray bytes = largeBuffer(text.size() / 4 * 3);
    char* out = bytes.data();
    for (qsizetype at = 0; at + 4 <= text.size(); at += 4) {
        const char* group = text.data() + at;
        const std::uint32_t bits = groupBits(group);
        const int count = bytesInGroup(group);
        for (int i = 0; i < count; ++i) *out++ = static_cast<char>(bits >> (16 - 8 * i));
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

}  // namespace scrivora::base64
