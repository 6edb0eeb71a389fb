#pragma once

#include "crypto/KeyedBlowfish.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace scrivora {

class CipherKey;

// The stored encrypted text (base64 of the bytes in 8-bit cipher feedback) of bytes that arrive a piece
// at a time, such as a document serialised straight from its tree, handed on a piece at a time: neither
// the whole plain text, nor its enciphered bytes, nor the text need ever be held. Pieces may be of any
// size; the text is the same as that of their concatenation enciphered at once.
class TextEncipherer {
public:
    using Sink = std::function<void(QByteArrayView)>;

    // The sink hears the text in order, in pieces of a few kilobytes.
    TextEncipherer(const CipherKey& key, Sink sink);
    ~TextEncipherer();
    TextEncipherer(const TextEncipherer&) = delete;
    TextEncipherer& operator=(const TextEncipherer&) = delete;

    void add(QByteArrayView plain);
    // Hands on the end of the text; the encipherer is spent.
    void finish();

private:
    static constexpr std::size_t kWindow = 3 * 1024;

    void encode(std::size_t count);

    KeyedBlowfish cipher_;
    std::uint64_t register_;
    // Enciphered bytes waiting to be encoded: base64 takes three at a time.
    std::uint8_t window_[kWindow];
    std::size_t waiting_ = 0;
    char text_[kWindow / 3 * 4];
    Sink sink_;
};

}  // namespace scrivora
