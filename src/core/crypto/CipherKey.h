#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <cstdint>

namespace scrivora {

// The Blowfish key of one password: the first 56 bytes of SHA-512 over the password's Windows-1251
// bytes. Lives only for one cipher call; the whole digest is wiped when it goes.
class CipherKey {
public:
    static constexpr std::size_t kSize = 56;

    explicit CipherKey(QStringView password);
    ~CipherKey();
    CipherKey(const CipherKey&) = delete;
    CipherKey& operator=(const CipherKey&) = delete;

    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(digest_.constData()); }

private:
    QByteArray digest_;
};

}  // namespace scrivora
