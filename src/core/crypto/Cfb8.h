#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace scrivora {

class CipherKey;

// Blowfish in 8-bit cipher feedback: each byte is XORed with the first byte of the enciphered shift
// register, which then takes in the ciphertext byte. The register starts as the enciphered zero block.
namespace cfb8 {

QByteArray encipher(const CipherKey& key, QByteArrayView plain);

// Each byte's register is just the eight ciphertext bytes before it, so deciphering needs no earlier
// output: the bytes are split into `threadCount` contiguous parts deciphered side by side.
QByteArray decipher(const CipherKey& key, QByteArrayView encrypted, int threadCount);

// The bytes of base64 text (decoded as base64::decode does) deciphered, in one pass over the text: each
// part decodes a little at a time and deciphers it while it is still in the cache.
QByteArray decipherText(const CipherKey& key, QByteArrayView text, int threadCount);

}  // namespace cfb8

}  // namespace scrivora
