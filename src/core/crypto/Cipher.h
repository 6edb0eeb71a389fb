#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace scrivora {

// The one cipher recipe of stored documents and records: key = first 56 bytes of SHA-512 of the
// password's Windows-1251 bytes; Blowfish in CFB-8 from IV = Blowfish_K(0^8); base64 in one line.
// Each call derives its key afresh and wipes all key material before it returns.

// The password as key bytes: Windows-1251, "?" for characters the code page lacks.
QByteArray passwordKeyBytes(QStringView password);

// Returns the base64 text (ASCII) of the enciphered bytes; empty plain bytes give an empty text.
QByteArray EncryptWithPassword(QStringView password, QByteArrayView plain);

// Never fails: a wrong password yields as many bytes as the right one would, but other ones.
QByteArray DecryptWithPassword(QStringView password, QByteArrayView encrypted);
// The same, releasing the encrypted text as soon as it is deciphered: a large document then holds its
// encrypted and deciphered forms only (the text is decoded a little at a time as it is deciphered).
QByteArray DecryptWithPassword(QStringView password, QByteArray&& encrypted);

// MD5 over the UTF-16LE code units of `text`, as 32 lowercase hexadecimal digits.
QString TextDigest(QStringView text);

}  // namespace scrivora
