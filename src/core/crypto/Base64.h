#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace scrivora::base64 {

// RFC 4648 section 4, padded, in one line.
QByteArray encode(QByteArrayView bytes);
// The characters of `size` bytes at `bytes` written to `out`, 4 for every 3 bytes begun: as encode
// writes them when `size` is the whole, or a multiple of three bytes that another call goes on from.
void encodeGroups(const std::uint8_t* bytes, std::size_t size, char* out);

// Tolerant decoder of the stored encrypted-text form: whole groups of four characters only (a trailing
// partial group is ignored), "=" in the third place yields one byte, in the fourth two, none three.
// Characters outside the alphabet count as zero bits.
QByteArray decode(QByteArrayView text);
// The same over `groups` whole groups of four characters at `text`: writes their bytes to `out` and
// returns how many.
std::size_t decodeGroups(const char* text, std::size_t groups, std::uint8_t* out);
// Where decoding starts a group's bytes: the same for each group, three bytes a group, unless "=" stands
// before the last group.
bool groupsDecodeEvenly(QByteArrayView text);

}  // namespace scrivora::base64
