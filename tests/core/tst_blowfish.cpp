// Our own Blowfish block function, held against the classic test vectors and against Botan's Blowfish
// on random keys and blocks; the cipher-feedback loops built on it are held against Botan in tst_cipher.
#include "crypto/KeyedBlowfish.h"

#include <QRandomGenerator>
#include <QtTest>

#include <botan/block_cipher.h>

using namespace scrivora;

namespace {

// Builds the key schedule on every call and enciphers one block; block must hold at least eight
// bytes.
QByteArray encrypted(const QByteArray& key, const QByteArray& block) {
    const KeyedBlowfish cipher(reinterpret_cast<const std::uint8_t*>(key.constData()),
                               static_cast<std::size_t>(key.size()));
    QByteArray out(8, Qt::Uninitialized);
    cipher.encrypt(reinterpret_cast<const std::uint8_t*>(block.constData()),
                   reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// The same through Botan; create_or_throw throws rather than return null when Blowfish is not
// available.
QByteArray botanEncrypted(const QByteArray& key, const QByteArray& block) {
    const auto cipher = Botan::BlockCipher::create_or_throw("Blowfish");
    cipher->set_key(reinterpret_cast<const std::uint8_t*>(key.constData()), static_cast<size_t>(key.size()));
    QByteArray out(8, Qt::Uninitialized);
    cipher->encrypt(reinterpret_cast<const std::uint8_t*>(block.constData()),
                    reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

QByteArray randomBytes(QRandomGenerator& random, int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // bounded(256) yields 0 to 255, every byte value.
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    return bytes;
}

}  // namespace

class TestBlowfish : public QObject {
    Q_OBJECT

private slots:
    // Rows of hex key, plaintext and expected ciphertext; the last row's key is 24 bytes, the
    // others eight.
    void classicVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        const auto row = [](const char* name, const char* key, const char* plain, const char* cipher) {
            QTest::newRow(name) << QByteArray::fromHex(key) << QByteArray::fromHex(plain)
                                << QByteArray::fromHex(cipher);
        };
        row("zero key, zero block", "0000000000000000", "0000000000000000", "4EF997456198DD78");
        row("all ones", "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A");
        row("one bit of key", "3000000000000000", "1000000000000001", "7D856F9A613063F2");
        row("counting key", "0123456789ABCDEF", "1111111111111111", "61F9C3802281B096");
        row("reversed key", "FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D");
        row("24-byte key", "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210",
            "05044B62FA52D080");
    }
    void classicVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        // Compared as hex, so a failure prints readable bytes.
        QCOMPARE(encrypted(key, plain).toHex(), cipher.toHex());
    }

    // Keys of every length the schedule takes, 56 bytes (the program's own) most of all.
    void agreesWithBotan() {
        // A fixed seed gives the same keys and blocks on every run, so a failure reproduces.
        QRandomGenerator random(2026);
        for (int round = 0; round < 300; ++round) {
            // bounded(4, 57) excludes its upper bound, giving 4 to 56 bytes; rounds 0, 3, 6 and so
            // on, 100 of the 300, use 56.
            const int keySize = round % 3 == 0 ? 56 : random.bounded(4, 57);
            const QByteArray key = randomBytes(random, keySize);
            // Four blocks per key: 1200 comparisons in all.
            for (int block = 0; block < 4; ++block) {
                const QByteArray plain = randomBytes(random, 8);
                QCOMPARE(encrypted(key, plain).toHex(), botanEncrypted(key, plain).toHex());
            }
        }
    }
};

// Runs with a core application only, no GUI.
QTEST_GUILESS_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
