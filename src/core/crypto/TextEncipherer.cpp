/*
 * Enciphers each piece into a 3 KiB window, carrying the feedback register from piece to piece,
 * and hands the sink base64 of whole groups of three. finish encodes whatever tail of one or two
 * bytes is left.
 */
#include "crypto/TextEncipherer.h"

#include "crypto/Base64.h"
#include "crypto/ScopedWipe.h"

#include <algorithm>
#include <cstring>

namespace scrivora {

namespace {

qsizetype textSizeOf(qsizetype bytes) {
    // Four characters per started group of three: 3 bytes give 4, and 4 bytes give (6 / 3) * 4 =
    // 8.
    return (bytes + 2) / 3 * 4;
}

}  // namespace

TextEncipherer::TextEncipherer(const CipherKey& key, Sink sink)
    : cipher_(key), register_(cipher_.initialVector()), sink_(std::move(sink)) {}

TextEncipherer::~TextEncipherer() {
    // The register is all the state needed to carry on enciphering, so it is wiped with the
    // encipherer.
    ScopedWipe::now(&register_, sizeof register_);
}

void TextEncipherer::add(QByteArrayView plain) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    auto size = static_cast<std::size_t>(plain.size());
    while (size > 0) {
        const std::size_t count = std::min(size, kWindow - waiting_);
        cipher_.encipherFeedback(register_, bytes, window_ + waiting_, count);
        waiting_ += count;
        bytes += count;
        size -= count;
        // Only a multiple of three is encoded, so no group is split between calls: 1000 waiting
        // bytes encode 999 and keep 1 for the next piece.
        encode(waiting_ - waiting_ % 3);
    }
}

void TextEncipherer::finish() {
    encode(waiting_);
}

// Encodes the first `count` waiting bytes, a multiple of three unless they are the last.
void TextEncipherer::encode(std::size_t count) {
    if (count == 0) return;
    base64::encodeGroups(window_, count, text_);
    sink_(QByteArrayView(text_, textSizeOf(static_cast<qsizetype>(count))));
    waiting_ -= count;
    std::memmove(window_, window_ + count, waiting_);
}

}  // namespace scrivora
