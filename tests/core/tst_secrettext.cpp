// The buffer that holds a password while its document or record is open: forgetting the password
// zeroes the characters where they were.
#include "crypto/SecretText.h"

#include <QtTest>

#include <algorithm>

using scrivora::SecretText;

namespace {

bool zeroed(QStringView storage) {
    return std::all_of(storage.begin(), storage.end(), [](QChar ch) { return ch.unicode() == 0; });
}

}  // namespace

class TestSecretText : public QObject {
    Q_OBJECT

private slots:
    void clearZeroesTheCharactersInPlace() {
        SecretText secret(QStringView(u"Пароль 1"));
        const QStringView storage = secret.storage();
        QCOMPARE(storage, u"Пароль 1");

        secret.clear();

        QVERIFY(secret.isEmpty());
        QCOMPARE(storage.size(), 8);
        QVERIFY(zeroed(storage));
    }

    // A copy has a buffer of its own: wiping one leaves the other whole.
    void copiesHaveTheirOwnBuffers() {
        SecretText first(QStringView(u"geheim"));
        const SecretText second = first;
        first.clear();
        QVERIFY(second == u"geheim");
        QVERIFY(second.storage().data() != first.storage().data());
    }

    // Moved away, the password leaves nothing behind in the source.
    void movingLeavesTheSourceEmpty() {
        SecretText first(QStringView(u"geheim"));
        const SecretText second = std::move(first);
        QVERIFY(second == u"geheim");
        QVERIFY(first.isEmpty());  // NOLINT(bugprone-use-after-move): a moved-from password is empty
        QVERIFY(first.storage().isEmpty());
    }

    // A typed password is taken out of its QString, which is left empty; where another QString shares
    // the characters, they cannot be zeroed without spoiling that one, which keeps them.
    void takingAQStringLeavesItEmpty() {
        QString typed = QString::fromUtf8("geheim");
        const QString other = typed;
        const SecretText secret(std::move(typed));
        QVERIFY(secret == u"geheim");
        QVERIFY(typed.isEmpty());  // NOLINT(bugprone-use-after-move)
        QCOMPARE(other, QStringLiteral("geheim"));
    }
};

QTEST_GUILESS_MAIN(TestSecretText)
#include "tst_secrettext.moc"
