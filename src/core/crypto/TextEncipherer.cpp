#include "crypto/TextEncipherer.h"

#include "crypto/Base64.h"
#include "crypto/ScopedWipe.h"
#include "platform/LargeBuffer.h"

#include <algorithm>
#include <cstring>

namespace scrivora {

namespace {

qsizetype textSizeOf(qsizetype bytes) {
    return (bytes + 2) / 3 * 4;
}

}  // namespace

TextEncipherer::TextEncipherer(const CipherKey& key, qsizetype expectedSize)
    : cipher_(key), register_(cipher_.initialVector()), text_(largeBuffer(textSizeOf(expectedSize))) {}

TextEncipherer::~TextEncipherer() {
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
        encode(waiting_ - waiting_ % 3);
    }
}

QByteArray TextEncipherer::finish() {
    encode(waiting_);
    text_.truncate(textSize_);
    return std::move(text_);
}

// Encodes the first `count` waiting bytes, a multiple of three unless they are the last.
void TextEncipherer::encode(std::size_t count) {
    const qsizetype size = textSizeOf(static_cast<qsizetype>(count));
    // A hint that fell short: the buffer grows by half again, so that growing stays rare.
    if (textSize_ + size > text_.size()) text_.resize(std::max(textSize_ + size, text_.size() * 3 / 2));
    base64::encodeGroups(window_, count, text_.data() + textSize_);
    textSize_ += size;
    waiting_ -= count;
    std::memmove(window_, window_ + count, waiting_);
}

}  // namespace scrivora
