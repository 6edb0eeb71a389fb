/*
 * Keeps password characters in a char16_t array owned by a unique_ptr and zeroes them with
 * explicit_bzero before the array is dropped. Copies build a fresh array from the other's view,
 * while moves take the array and leave the source empty with zero sizes. clear zeroes the whole
 * capacity but keeps the array, and release also frees it. The destructor and move assignment go
 * through release, so no array is freed unzeroed.
 */
#include "crypto/SecretText.h"

#include <string.h>

#include <algorithm>
#include <utility>

namespace scrivora {

namespace {

// explicit_bzero: a store the compiler may not drop as dead, though the memory is released right after.
void zero(void* data, qsizetype bytes) {
    if (data && bytes > 0) ::explicit_bzero(data, static_cast<size_t>(bytes));
}

}  // namespace

// Empty text gets no array: chars_ stays null, and zero() then skips it.
SecretText::SecretText(QStringView text)
    : chars_(text.isEmpty() ? nullptr : new char16_t[size_t(text.size())]),
      size_(text.size()),
      capacity_(text.size()) {
    std::copy(text.utf16(), text.utf16() + text.size(), chars_.get());
}

SecretText::SecretText(QString&& text) : SecretText(QStringView(text)) {
    wipe(text);
}

SecretText::SecretText(const SecretText& other) : SecretText(other.view()) {}

SecretText::SecretText(SecretText&& other) noexcept
    : chars_(std::move(other.chars_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SecretText& SecretText::operator=(const SecretText& other) {
    // A full copy is built before anything is replaced, so if allocating it throws, *this still
    // holds its old characters.
    if (this != &other) *this = SecretText(other);
    return *this;
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this == &other) return *this;
    release();
    chars_ = std::move(other.chars_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

SecretText::~SecretText() {
    release();
}

void SecretText::clear() {
    zero(chars_.get(), capacity_ * qsizetype(sizeof(char16_t)));
    size_ = 0;
}

void SecretText::release() {
    clear();
    chars_.reset();
    capacity_ = 0;
}

void SecretText::wipe(QString& text) {
    if (text.isDetached()) zero(text.data(), text.size() * qsizetype(sizeof(QChar)));
    text.clear();
}

}  // namespace scrivora
