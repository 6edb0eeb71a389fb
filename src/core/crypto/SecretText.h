#pragma once

#include <QString>
#include <QStringView>

#include <memory>

namespace scrivora {

// A password kept while its document or record is open. A QString would hand its memory back to the
// heap as it was, password and all, and its copies share one buffer that none of them may overwrite:
// here the characters live in a buffer of their own, zeroed when the password is forgotten and before
// the buffer is released. Copies are copies.
class SecretText {
public:
    SecretText() = default;
    // Takes the characters of `text` and zeroes them there too, unless another QString shares them.
    explicit SecretText(QString&& text);
    explicit SecretText(QStringView text);
    SecretText(const SecretText& other);
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(const SecretText& other);
    SecretText& operator=(SecretText&& other) noexcept;
    ~SecretText();

    bool isEmpty() const { return size_ == 0; }
    QStringView view() const { return QStringView(chars_.get(), size_); }

    // Zeroes the characters and forgets them; the zeroed buffer is kept until the next assignment or
    // the end, so that storage() can show it was wiped.
    void clear();
    // The whole buffer, zeroed or not.
    QStringView storage() const { return QStringView(chars_.get(), capacity_); }

    friend bool operator==(const SecretText& secret, QStringView text) { return secret.view() == text; }

    // Zeroes the characters of `text` where no other QString shares them, and empties it.
    static void wipe(QString& text);

private:
    void release();

    std::unique_ptr<char16_t[]> chars_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

}  // namespace scrivora
