// Stored encrypted text: base64 decoding, deciphering a record under a fixed password (the demo
// document's, so that its encrypted record seeds the corpus), and the cipher's round trip on any bytes.
#include "crypto/Base64.h"
#include "crypto/Cipher.h"
#include "crypto/RecordCipher.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = scrivora::fuzz::bytes(data, size);
    const QByteArray decoded = scrivora::base64::decode(input);
    if (decoded.size() > (input.size() / 4) * 3) scrivora::fuzz::fail("base64 decoded to too many bytes");
    if (scrivora::base64::decode(scrivora::base64::encode(input)) != input)
        scrivora::fuzz::fail("base64 does not round-trip");
    const QString password = QStringLiteral("demo");
    (void)scrivora::decipherRecordText(password, input.toByteArray());
    if (scrivora::DecryptWithPassword(password, scrivora::EncryptWithPassword(password, input)) != input)
        scrivora::fuzz::fail("the cipher does not round-trip");
    return 0;
}
