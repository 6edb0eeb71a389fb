#pragma once

#include <QByteArray>

#include <cstddef>

namespace scrivora {

// Overwrites a secret buffer with 0xFF when the scope ends, also when it ends by an exception.
// The stores go through a volatile pointer, so the compiler cannot drop them as dead writes to
// memory that is about to be released.
class ScopedWipe {
public:
    ScopedWipe(void* data, std::size_t size) : data_(data), size_(size) {}
    ~ScopedWipe() { now(data_, size_); }
    ScopedWipe(const ScopedWipe&) = delete;
    ScopedWipe& operator=(const ScopedWipe&) = delete;

    static void now(void* data, std::size_t size);
    // Overwrites the bytes of `bytes` unless another QByteArray shares them, and empties it: for
    // deciphered text that is no longer needed.
    static void release(QByteArray& bytes);

private:
    void* data_;
    std::size_t size_;
};

}  // namespace scrivora
