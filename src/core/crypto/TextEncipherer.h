#pragma once

#include "crypto/KeyedBlowfish.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace scrivora {

class CipherKey;

// The stored encrypted text (base64 of the bytes in 8-bit cipher feedback) of bytes that arrive a piece
// at a time, such as a document serialised straight from its tree: neither the whole plain text nor its
// whole enciphered bytes are ever held, only the text. Pieces may be of any size; the text is the same
// as that of their concatenation enciphered at once.
class TextEncipherer {
public:
    // `expectedSize`, the number of plain bytes expected, sizes the text's buffer once; it is only a hint.
    TextEncipherer(const CipherKey& key, qsizetype expectedSize);
    ~TextEncipherer();
    TextEncipherer(const TextEncipherer&) = delete;
    TextEncipherer& operator=(const TextEncipherer&) = delete;

    void add(QByteArrayView plain);
    // The text of all bytes added; the encipherer is spent.
    QByteArray finish();

private:
    static constexpr std::size_t kWindow = 3 * 1024;

    void encode(std::size_t count);

    KeyedBlowfish cipher_;
    std::uint64_t register_;
    // Enciphered bytes waiting to be encoded: base64 takes three at a time.
    std::uint8_t window_[kWindow];
    std::size_t waiting_ = 0;
    QByteArray text_;
    qsizetype textSize_ = 0;
};

}  // namespace scrivora
