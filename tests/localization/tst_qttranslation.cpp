/*
 * Checks that installQtTranslation replaces the Qt translation behind the standard dialog buttons.
 * Each row first installs French, then the row's language, then reads Cancel and Yes from a fresh
 * QDialogButtonBox.
 */
#include "localization/QtTranslation.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace scrivora;

namespace {

// Builds a one-button box and strips '&' mnemonic markers, so comparisons ignore accelerator keys.
QString buttonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(QLatin1Char('&'));
}

}  // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsFollowTheLanguage_data();
    void standardButtonsFollowTheLanguage();
};

void TestQtTranslation::standardButtonsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    // Called with no argument, installQtTranslation gives Russian. "english" reports success while
    // showing Qt's built-in English.
    QTest::newRow("russian, the default") << "" << true << "Отмена"
                                          << "Да";
    QTest::newRow("english needs none") << "english" << true << "Cancel"
                                        << "Yes";
    QTest::newRow("german") << "german" << true << "Abbrechen"
                            << "Ja";
    // An unknown name reports failure, yet the French installed before is gone, leaving Qt's
    // built-in English.
    QTest::newRow("unknown language leaves Qt's own") << "klingonese" << false << "Cancel"
                                                      << "Yes";
}

// Each row starts from another language, so a translation also replaces the one before it.
void TestQtTranslation::standardButtonsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(bool, installed);
    QFETCH(QString, cancel);
    QFETCH(QString, yes);
    QVERIFY(installQtTranslation(QStringLiteral("french")));

    QCOMPARE(language.isEmpty() ? installQtTranslation() : installQtTranslation(language), installed);

    QCOMPARE(buttonText(QDialogButtonBox::Cancel), cancel);
    QCOMPARE(buttonText(QDialogButtonBox::Yes), yes);
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
