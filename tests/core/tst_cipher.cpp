/*
 * Checks the password cipher from outside and against a reference: fixed base64 outputs, round
 * trips over many sizes, equality with a byte-by-byte CFB-8 built on Botan's Blowfish, and
 * equality of threaded and serial deciphering on well-formed and damaged base64. Other slots pin
 * how passwords become key bytes, the lenient base64 codec, the text digest, and that
 * decipherRecordText opens only RTF under its own password. Random data always comes from fixed
 * seeds, so every row is the same on each run.
 */
#include "crypto/Base64.h"
#include "crypto/Cfb8.h"
#include "crypto/Cipher.h"
#include "crypto/CipherKey.h"
#include "crypto/RecordCipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

#include <botan/block_cipher.h>

#include <cstring>

using namespace scrivora;

namespace {

// A fresh generator per call: the same size and seed always give the same bytes.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// The recipe written out byte by byte, independent of the library's batching and threads: in either
// direction each ciphertext byte goes into the register in turn.
QByteArray referenceCfb8(const QString& password, const QByteArray& input, bool encrypt) {
    const QByteArray digest =
        QCryptographicHash::hash(passwordKeyBytes(password), QCryptographicHash::Sha512);
    const auto cipher = Botan::BlockCipher::create("Blowfish");
    // SHA-512 yields 64 bytes; only the first 56, Blowfish's longest key, key the cipher.
    cipher->set_key(reinterpret_cast<const std::uint8_t*>(digest.constData()), 56);
    std::uint8_t reg[8] = {};
    // The register starts as the encryption of an all-zero block: the eight IV bytes.
    cipher->encrypt(reg);
    QByteArray output;
    for (char byte : input) {
        std::uint8_t stream[8];
        // Each byte is XORed with the first byte of the enciphered register.
        cipher->encrypt(reg, stream);
        const char out = static_cast<char>(byte ^ stream[0]);
        output.append(out);
        // The register shifts left one byte and takes the ciphertext byte at its end: the output
        // when encrypting, the input when decrypting.
        std::memmove(reg, reg + 1, 7);
        reg[7] = static_cast<std::uint8_t>(encrypt ? out : byte);
    }
    return output;
}

QByteArray referenceDecrypt(const QString& password, const QByteArray& encrypted) {
    // Takes raw bytes; callers decode the base64 first.
    return referenceCfb8(password, encrypted, false);
}

QByteArray referenceEncrypt(const QString& password, const QByteArray& plain) {
    // The stored form is the base64 of the enciphered bytes.
    return referenceCfb8(password, plain, true).toBase64();
}

// Sizes at random, and the edges of what deciphering does in steps: the IV's eight bytes, the blocks
// worked on side by side, the window of decoded text, the parts of the threads.
QList<int> cipherSizes() {
    QList<int> sizes{0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 23, 24, 25, 3071, 3072, 3073, 3075, 6145, 9216 + 8};
    // A fixed seed, so the 24 random sizes, 0 to 39999, are the same on every run.
    QRandomGenerator generator(2027);
    for (int i = 0; i < 24; ++i) sizes.append(generator.bounded(40000));
    return sizes;
}

}  // namespace

class CipherTest : public QObject {
    Q_OBJECT

private slots:
    void recordDecipheredOnlyUnderItsPassword_data();
    void recordDecipheredOnlyUnderItsPassword();
    void knownAnswers_data();
    void knownAnswers();
    void roundTrip_data();
    void roundTrip();
    void sameInputGivesSameText();
    void encipherMatchesReference_data();
    void encipherMatchesReference();
    void parallelDecipherMatchesSerial_data();
    void parallelDecipherMatchesSerial();
    void charactersOutsideCodePage_data();
    void charactersOutsideCodePage();
    void longPasswordCountsEveryCharacter();
    void base64Encode_data();
    void base64Encode();
    void base64Decode_data();
    void base64Decode();
    void textDigest_data();
    void textDigest();
    void textDigestSeesOneCharacter();
};

void CipherTest::knownAnswers_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("encrypted");
    // Fixed outputs pin the stored format; lengths follow base64, so 1, 2 and 3 bytes give four
    // characters with two, one and no "=".
    QTest::newRow("cyrillic password")
        << QStringLiteral("пароль") << QByteArray("Hello, world") << QByteArray("0apMMewLxyAD3eVl");
    QTest::newRow("empty password") << QString() << QByteArray("{\\rtf1 test}")
                                    << QByteArray("aJlMeygg7EPcJr+U");
    QTest::newRow("one byte") << QStringLiteral("a") << QByteArray("x") << QByteArray("MQ==");
    QTest::newRow("two bytes") << QStringLiteral("a") << QByteArray("xy") << QByteArray("MTI=");
    QTest::newRow("three bytes") << QStringLiteral("a") << QByteArray("xyz") << QByteArray("MTLF");
    QTest::newRow("nothing") << QStringLiteral("a") << QByteArray() << QByteArray();
    QTest::newRow("nothing, empty password") << QString() << QByteArray() << QByteArray();
}

void CipherTest::knownAnswers() {
    QFETCH(QString, password);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, encrypted);
    // Both directions, so each row checks enciphering and deciphering.
    QCOMPARE(EncryptWithPassword(password, plain), encrypted);
    QCOMPARE(DecryptWithPassword(password, encrypted), plain);
}

void CipherTest::roundTrip_data() {
    QTest::addColumn<int>("size");
    // Around the padding cases, the register's IV prefix, the batch edges, and past the size from which
    // deciphering splits over two threads (odd, so the parts differ in length).
    for (int size : {0, 1, 2, 3, 7, 8, 9, 2047, 2049, 5000, (1 << 20) + 7, 3 * (1 << 20) + 1})
        QTest::addRow("%d bytes", size) << size;
}

void CipherTest::roundTrip() {
    QFETCH(int, size);
    const QString password = QStringLiteral("Secret ключ");
    const QString wrongPassword = QStringLiteral("Secret ключ!");
    // Seeding with size + 1 gives each size its own content.
    const QByteArray plain = randomBytes(size, static_cast<quint32>(size) + 1);

    const QByteArray encrypted = EncryptWithPassword(password, plain);
    // Base64 length with padding: 7 bytes give (9 / 3) * 4 = 12 characters, 2049 bytes give 2732.
    QCOMPARE(encrypted.size(), (size + 2) / 3 * 4);
    QCOMPARE(DecryptWithPassword(password, encrypted), plain);

    // A wrong password does not fail: it yields bytes of the same length, which must equal the
    // reference's output under that password.
    const QByteArray wrong = DecryptWithPassword(wrongPassword, encrypted);
    QCOMPARE(wrong.size(), plain.size());
    QCOMPARE(wrong, referenceDecrypt(wrongPassword, QByteArray::fromBase64(encrypted)));
    if (size >= 8) QVERIFY(wrong != plain);
}

void CipherTest::encipherMatchesReference_data() {
    QTest::addColumn<int>("size");
    for (int size : cipherSizes()) QTest::addRow("%d bytes", size) << size;
}

// The stored text is made a window at a time; it must be the text of the whole enciphered at once.
void CipherTest::encipherMatchesReference() {
    QFETCH(int, size);
    // The password changes with the size, so rows use different keys.
    const QString password = QStringLiteral("Пароль %1").arg(size);
    const QByteArray plain = randomBytes(size, static_cast<quint32>(size) * 3 + 1);
    QCOMPARE(EncryptWithPassword(password, plain), referenceEncrypt(password, plain));
}

void CipherTest::parallelDecipherMatchesSerial_data() {
    QTest::addColumn<QByteArray>("text");
    for (int size : cipherSizes()) {
        const QByteArray text = randomBytes(size, static_cast<quint32>(size) + 5).toBase64();
        QTest::addRow("%d bytes", size) << text;
        // What a damaged or foreign file may hold: a partial group at the end, characters outside the
        // alphabet, "=" before the last group (which moves every later group's bytes).
        if (size % 2 == 0) QTest::addRow("%d bytes and a partial group", size) << text + "QU";
        if (size >= 9) {
            QByteArray foreign = text;
            // For size 9 the text has 12 characters and "!" lands at index 4, the first character
            // of the second group.
            foreign[size / 2] = '!';
            QTest::addRow("%d bytes, a foreign character", size) << foreign;
            QByteArray padded = text;
            // (size / 3) / 2 * 4 + 2 is the third character of a group about halfway in: for size
            // 24, index 18, in the fifth of eight groups.
            padded[(size / 3) / 2 * 4 + 2] = '=';
            QTest::addRow("%d bytes, \"=\" inside", size) << padded;
        }
    }
}

// Whatever the number of threads, each byte is what deciphering the decoded text byte after byte gives.
void CipherTest::parallelDecipherMatchesSerial() {
    QFETCH(QByteArray, text);
    const QString password = QStringLiteral("key");
    // One key is built and used for every thread count.
    const CipherKey key(password);
    // The reference works on the bytes base64::decode gives, so damaged text is judged by the same
    // decoding.
    const QByteArray serial = referenceDecrypt(password, base64::decode(text));
    for (int threads : {1, 2, 3, 7}) {
        QCOMPARE(cfb8::decipherText(key, text, threads), serial);
        // Both entry points: from base64 text and from bytes decoded beforehand.
        QCOMPARE(cfb8::decipher(key, base64::decode(text), threads), serial);
    }
    // The public call must give the same bytes as well.
    QCOMPARE(DecryptWithPassword(password, text), serial);
}

void CipherTest::sameInputGivesSameText() {
    // No salt or random IV: equal password and input must give equal text, and deciphering is just
    // as repeatable.
    const QByteArray plain = randomBytes(1000, 7);
    const QByteArray first = EncryptWithPassword(u"pw", plain);
    QCOMPARE(EncryptWithPassword(u"pw", plain), first);
    QCOMPARE(DecryptWithPassword(u"pw", first), DecryptWithPassword(u"pw", first));
}

void CipherTest::charactersOutsideCodePage_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameKey");
    // Check mark, snowman and "?" give one key, so characters missing from the code page turn into
    // the same byte as "?".
    QTest::newRow("check mark vs snowman") << QStringLiteral("ключ€✓") << QStringLiteral("ключ€☃") << true;
    QTest::newRow("check mark vs question mark")
        << QStringLiteral("ключ€✓") << QStringLiteral("ключ€?") << true;
    // The euro sign has its own byte, so it differs from "?".
    QTest::newRow("euro sign is in the code page")
        << QStringLiteral("ключ€") << QStringLiteral("ключ?") << false;
    // Letters are not case-folded.
    QTest::newRow("letter case") << QStringLiteral("ключ") << QStringLiteral("КЛЮЧ") << false;
}

void CipherTest::charactersOutsideCodePage() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameKey);
    const QByteArray plain("some record text");
    QCOMPARE(passwordKeyBytes(first) == passwordKeyBytes(second), sameKey);
    QCOMPARE(EncryptWithPassword(first, plain) == EncryptWithPassword(second, plain), sameKey);
}

void CipherTest::longPasswordCountsEveryCharacter() {
    QString password;
    // Odd positions are Cyrillic, even ones Latin a to z in turn; the last, index 254, is "u",
    // since 254 % 26 is 20.
    for (int i = 0; i < 255; ++i) password.append(i % 2 ? QChar(u'ж') : QChar(u'a' + i % 26));
    QString lastChanged = password;
    lastChanged.back() = u'z';
    const QByteArray plain("long password");

    // One key byte per character, none dropped at 255 characters.
    QCOMPARE(passwordKeyBytes(password).size(), 255);
    const QByteArray encrypted = EncryptWithPassword(password, plain);
    QCOMPARE(DecryptWithPassword(password, encrypted), plain);
    // Changing only the last character, "u" to "z", must change the text, so the key depends on
    // the whole password.
    QVERIFY(EncryptWithPassword(lastChanged, plain) != encrypted);
}

void CipherTest::base64Encode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
    QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
    QTest::newRow("both extra characters") << QByteArray("\xfb\xff\xbf") << QByteArray("+/+/");
    // 120 bytes encode to 160 characters on one line.
    QTest::newRow("no line breaks") << QByteArray(120, 'a') << QByteArray(120, 'a').toBase64();
}

void CipherTest::base64Encode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(base64::encode(bytes), text);
    // Each row must also decode back.
    QCOMPARE(base64::decode(text), bytes);
}

void CipherTest::base64Decode_data() {
    // Rows pin the lenient decoder: an incomplete final group yields nothing, even "QQ" or "QUI";
    // "=" third ends a group at one byte whatever follows; groups after padding still decode; a
    // character outside the alphabet still gives bytes; and four "=" give one zero byte.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one character") << QByteArray("Q") << QByteArray();
    QTest::newRow("two characters") << QByteArray("QQ") << QByteArray();
    QTest::newRow("three characters") << QByteArray("QQ=") << QByteArray();
    QTest::newRow("= third") << QByteArray("QQ==") << QByteArray("A");
    QTest::newRow("= third, letter fourth") << QByteArray("QQ=x") << QByteArray("A");
    QTest::newRow("= fourth only") << QByteArray("QUI=") << QByteArray("AB");
    QTest::newRow("no =") << QByteArray("QUJD") << QByteArray("ABC");
    QTest::newRow("partial group after whole one") << QByteArray("QUJDQUI") << QByteArray("ABC");
    QTest::newRow("groups after padding") << QByteArray("QQ==QUJD") << QByteArray("AABC");
    QTest::newRow("outside the alphabet") << QByteArray("QU!D") << QByteArray("A@\x03");
    QTest::newRow("= first and second") << QByteArray("====") << QByteArray(1, '\0');
}

void CipherTest::base64Decode() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(base64::decode(text), bytes);
}

void CipherTest::textDigest_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    // The empty row is the well-known MD5 of no input, in lower-case hex; the others fix how
    // characters become bytes before hashing, a surrogate pair included.
    QTest::newRow("empty") << QString() << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("ascii letter") << QStringLiteral("a")
                                  << QStringLiteral("4144e195f46de78a3623da7364d04f11");
    QTest::newRow("cyrillic letter") << QStringLiteral("я")
                                     << QStringLiteral("157dfb17b29d81c6ad41254f0728e1d7");
    QTest::newRow("surrogate pair") << QStringLiteral("😀")
                                    << QStringLiteral("713b431f5caa0d142bea157989c96852");
}

void CipherTest::textDigest() {
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(TextDigest(text), digest);
}

void CipherTest::textDigestSeesOneCharacter() {
    // A comma turned into a full stop must change the digest.
    QCOMPARE_NE(TextDigest(u"Привет, мир"), TextDigest(u"Привет. мир"));
}

void CipherTest::recordDecipheredOnlyUnderItsPassword_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    const QByteArray rtf = "{\\rtf1\\ansi \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}";
    QTest::newRow("its password") << rtf << "Пароль 1" << true;
    // Differs from its password only in the case of the first letter.
    QTest::newRow("another password") << rtf << "пароль 1" << false;
    QTest::newRow("empty password") << rtf << "" << false;
    // Only RTF is ever enciphered; anything else deciphered proves nothing and is not shown.
    QTest::newRow("not RTF under its password") << QByteArray("plain words") << "Пароль 1" << false;
}

void CipherTest::recordDecipheredOnlyUnderItsPassword() {
    QFETCH(QByteArray, text);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    // Every row is enciphered under the same password; only the password tried or the content
    // varies.
    const QByteArray stored = EncryptWithPassword(QStringLiteral("Пароль 1"), text);
    const std::optional<QByteArray> deciphered = decipherRecordText(password, stored);
    // No value means the record stays closed.
    QCOMPARE(deciphered.has_value(), opens);
    if (opens) QCOMPARE(*deciphered, text);
}

QTEST_GUILESS_MAIN(CipherTest)
#include "tst_cipher.moc"
