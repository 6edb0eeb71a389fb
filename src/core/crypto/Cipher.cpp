/*
 * Joins the parts of the password cipher. Each call builds a CipherKey from the password.
 * EncryptWithPassword streams the plain bytes through a TextEncipherer into base64 text, and
 * DecryptWithPassword passes the text to cfb8::decipherText. TextDigest hashes the text's UTF-16LE
 * bytes with MD5.
 */
#include "crypto/Cipher.h"

#include "codepage/CodePage.h"
#include "crypto/Cfb8.h"
#include "crypto/CipherKey.h"
#include "crypto/TextEncipherer.h"

#include <QCryptographicHash>

namespace scrivora {

namespace {

// From this size on, deciphering on two cores pays for starting a thread and keying a second cipher.
constexpr qsizetype kParallelDecipherFrom = qsizetype{1} << 20;

// Each code unit is written low byte first, so U+0041 becomes 41 00; surrogate pairs stay as their
// two units.
QByteArray utf16LittleEndian(QStringView text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar ch : text) {
        *out++ = static_cast<char>(ch.unicode() & 0xFF);
        *out++ = static_cast<char>(ch.unicode() >> 8);
    }
    return bytes;
}

}  // namespace

QByteArray passwordKeyBytes(QStringView password) {
    return CodePage::windows1251().encode(password, '?');
}

QByteArray EncryptWithPassword(QStringView password, QByteArrayView plain) {
    const CipherKey key(password);
    QByteArray text;
    // Reserves the base64 size, four characters for every three bytes begun: 10 bytes give 16
    // characters.
    text.reserve((plain.size() + 2) / 3 * 4);
    TextEncipherer encipherer(key, [&text](QByteArrayView piece) { text.append(piece); });
    encipherer.add(plain);
    encipherer.finish();
    return text;
}

QByteArray DecryptWithPassword(QStringView password, QByteArrayView encrypted) {
    const CipherKey key(password);
    // Three bytes for every four characters: the size of the deciphered bytes.
    return cfb8::decipherText(key, encrypted, encrypted.size() / 4 * 3 >= kParallelDecipherFrom ? 2 : 1);
}

QByteArray DecryptWithPassword(QStringView password, QByteArray&& encrypted) {
    QByteArray plain = DecryptWithPassword(password, QByteArrayView(encrypted));
    // Assigning an empty array drops this reference to the encrypted text once deciphering has
    // returned.
    encrypted = QByteArray();
    return plain;
}

QString TextDigest(QStringView text) {
    const QByteArray digest = QCryptographicHash::hash(utf16LittleEndian(text), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex());
}

}  // namespace scrivora
