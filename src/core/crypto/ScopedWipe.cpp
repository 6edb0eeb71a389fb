/*
 * Both functions overwrite with 0xFF through volatile stores; release writes only when the
 * QByteArray alone holds its buffer, and empties it either way.
 */
#include "crypto/ScopedWipe.h"

namespace scrivora {

void ScopedWipe::now(void* data, std::size_t size) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0xFF;
}

void ScopedWipe::release(QByteArray& bytes) {
    if (bytes.isDetached()) now(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes = QByteArray();
}

}  // namespace scrivora
