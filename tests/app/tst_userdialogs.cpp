/*
 * Checks the user-facing dialogs in two ways: as real Qt widgets driven by key events and clicks,
 * and through ScriptedUserDialogs, which hands queued replies to each request and records what was
 * asked. The text prompt and the question box are built and shown directly, so their titles,
 * buttons, defaults and answers can be read back from the widgets. The prompt helpers and
 * AskNewPassword take the scripted dialogs instead, and their results are compared with the
 * recorded prompts and transcript. Each *_data table feeds the slot of the same name, which must
 * QFETCH the columns with the same names and types.
 */
#include "dialogs/AskNewPassword.h"
#include "dialogs/FileDialogFilter.h"
#include "dialogs/QuestionBox.h"
#include "dialogs/TextPromptDialog.h"
#include "dialogs/TextPrompts.h"
#include "localization/language_fixture.h"
#include "scripted_dialogs_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::ScriptedUserDialogs;

// QTest::addColumn and QFETCH only accept registered metatypes, so these two enums must be
// declared before any table can carry them.
Q_DECLARE_METATYPE(TextEcho)
Q_DECLARE_METATYPE(Answer)

class TestUserDialogs : public QObject {
    Q_OBJECT

private slots:
    void textPrompt_data();
    void textPrompt();
    void textPromptCutsTheInitialTextToTheFieldLength();
    void textPromptHelpersMaskOnlyPasswords();
    void questionBoxAnswers_data();
    void questionBoxAnswers();
    void choiceBoxAnswers_data();
    void choiceBoxAnswers();
    void standardButtonsSpeakTheInterfaceLanguage_data();
    void standardButtonsSpeakTheInterfaceLanguage();
    void nameFilters_data();
    void nameFilters();
    void askNewPassword_data();
    void askNewPassword();
};

// Each row pairs the echo the caller asks for with the QLineEdit echo mode the dialog is expected
// to set from it.
void TestUserDialogs::textPrompt_data() {
    QTest::addColumn<TextEcho>("echo");
    QTest::addColumn<QLineEdit::EchoMode>("shownAs");
    QTest::newRow("text is shown as typed") << TextEcho::Shown << QLineEdit::Normal;
    QTest::newRow("password is masked") << TextEcho::Masked << QLineEdit::Password;
}

void TestUserDialogs::textPrompt() {
    QFETCH(TextEcho, echo);
    QFETCH(QLineEdit::EchoMode, shownAs);
    // The aggregate holds caption, prompt, initial text and echo, in that order, and the checks
    // below read each of them back from the widgets.
    TextPromptDialog dialog({QStringLiteral("Вставка гиперссылки"),
                             QStringLiteral("Введите адрес URL (не пустой):"),
                             QStringLiteral("http://example.org"), echo});

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Вставка гиперссылки"));
    QCOMPARE(dialog.promptLabel()->text(), QStringLiteral("Введите адрес URL (не пустой):"));
    QVERIFY(dialog.promptLabel()->wordWrap());
    QCOMPARE(dialog.textEdit()->echoMode(), shownAs);
    // 255 is the field's length limit, and textPromptCutsTheInitialTextToTheFieldLength depends on
    // the same number.
    QCOMPARE(dialog.textEdit()->maxLength(), 255);
    QCOMPARE(dialog.textEdit()->selectedText(), QStringLiteral("http://example.org"));
    QVERIFY(dialog.okButton()->isDefault());
    QVERIFY(!dialog.cancelButton()->isDefault());

    // The dialog has to be shown before key events reach the line edit; Return then fires the
    // default OK button, and the dialog accepts.
    dialog.show();
    QTest::keyClicks(dialog.textEdit(), QStringLiteral("x"));
    QTest::keyClick(dialog.textEdit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), QStringLiteral("x"));
}

void TestUserDialogs::textPromptCutsTheInitialTextToTheFieldLength() {
    // A 300-character initial text comes in cut to 255, and two more characters typed at the end
    // are refused because the field is full.
    TextPromptDialog dialog({QString(), QString(), QString(300, QLatin1Char('a')), TextEcho::Shown});
    QCOMPARE(dialog.text().size(), 255);
    dialog.show();
    QTest::keyClick(dialog.textEdit(), Qt::Key_End);
    QTest::keyClicks(dialog.textEdit(), QStringLiteral("bc"));
    QCOMPARE(dialog.text().size(), 255);
}

void TestUserDialogs::textPromptHelpersMaskOnlyPasswords() {
    ScriptedUserDialogs dialogs;
    dialogs.type(QStringLiteral("http://a")).type(QStringLiteral("secret"));
    QCOMPARE(PromptForText(dialogs, QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("init")),
             std::optional<QString>(QStringLiteral("http://a")));
    QCOMPARE(PromptForPassword(dialogs, QStringLiteral("C"), QStringLiteral("P")),
             std::optional<QString>(QStringLiteral("secret")));

    // prompts() keeps each request in call order, so the echo and initial text chosen by each
    // helper can be checked; the password helper passes no initial text.
    QCOMPARE(dialogs.prompts().at(0).echo, TextEcho::Shown);
    QCOMPARE(dialogs.prompts().at(0).initialText, QStringLiteral("init"));
    QCOMPARE(dialogs.prompts().at(1).echo, TextEcho::Masked);
    QCOMPARE(dialogs.prompts().at(1).initialText, QString());
    QVERIFY(dialogs.scriptFinished());
}

// A key of 0 means no key at all: that row closes the box instead, so Enter, Escape and closing
// can be compared side by side.
void TestUserDialogs::questionBoxAnswers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("Enter answers Yes") << int(Qt::Key_Return) << Answer::Yes;
    QTest::newRow("Escape answers neither") << int(Qt::Key_Escape) << Answer::Closed;
    QTest::newRow("closing answers neither") << 0 << Answer::Closed;
}

void TestUserDialogs::questionBoxAnswers() {
    QFETCH(int, key);
    QFETCH(Answer, expected);
    // When no choice list is given, the box gets standard Yes and No buttons, with Yes as default,
    // captioned in the built-in Russian.
    QuestionBox box(MessageKind::Warning, QStringLiteral("Выйти из программы?"));
    QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("Нет"));
    QCOMPARE(box.icon(), QMessageBox::Warning);

    box.show();
    if (key != 0)
        QTest::keyClick(&box, Qt::Key(key));
    else
        box.close();
    // Every way out must hide the box. answer() then separates Yes from Closed, so neither Escape
    // nor closing the window is taken as No.
    QVERIFY(!box.isVisible());
    QCOMPARE(box.answer(), expected);
}

// Enter presses the first choice; Escape and closing press none, so a question of several choices is
// always cancellable.
void TestUserDialogs::choiceBoxAnswers_data() {
    // clicked is a button index, or -1 for no click. A row with key 0 and clicked -1 closes the
    // box.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("expected");  // -1: none
    QTest::newRow("Enter takes the first") << int(Qt::Key_Return) << -1 << 0;
    QTest::newRow("a click takes its choice") << 0 << 2 << 2;
    QTest::newRow("Escape takes none") << int(Qt::Key_Escape) << -1 << -1;
    QTest::newRow("closing takes none") << 0 << -1 << -1;
}

void TestUserDialogs::choiceBoxAnswers() {
    QFETCH(int, key);
    QFETCH(int, clicked);
    QFETCH(int, expected);
    // The three choices replace the standard buttons one for one, and the size check below relies
    // on that.
    const QStringList choices{"Заменить", "Сохранить в новый файл...", "Объединить"};
    QuestionBox box(MessageKind::Warning, QStringLiteral("Файл изменён."), choices);
    QCOMPARE(box.buttons().size(), choices.size());

    box.show();
    if (key != 0)
        QTest::keyClick(&box, Qt::Key(key));
    else if (clicked >= 0)
        box.buttons().at(clicked)->click();
    else
        box.close();
    QVERIFY(!box.isVisible());
    // choice() is empty when no button was pressed, and value_or(-1) maps that to the table's -1.
    QCOMPARE(box.choice().value_or(-1), expected);
    // Buttons keep the order of the choices, so index 2 carries "Объединить".
    if (expected >= 0) QCOMPARE(box.buttons().at(expected)->text(), choices.at(expected));
}

// Older language files lack these keys: the texts are then English, not empty.
void TestUserDialogs::standardButtonsSpeakTheInterfaceLanguage_data() {
    // An empty languageFile means no file is loaded. The captions are listed as title, Yes, No,
    // OK, Cancel.
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("built-in Russian") << QByteArray() << QStringList{"Скривора", "Да", "Нет", "OK", "Отмена"};
    // This file supplies Yes, No and the title, so only OK and Cancel fall back to English.
    QTest::newRow("the file's texts, English where it has none")
        << QByteArray(
               "<l><e k=\"ButtonYes\" s=\"\">Ja</e><e k=\"ButtonNo\" s=\"\">Nein</e>"
               "<e k=\"MessageBoxTitle\" s=\"\">Skriwora</e></l>")
        << QStringList{"Skriwora", "Ja", "Nein", "OK", "Cancel"};
    // An empty language file gives English for all five captions, and the title falls back to
    // "Scrivora".
    QTest::newRow("a file without any of them")
        << QByteArray("<l/>") << QStringList{"Scrivora", "Yes", "No", "OK", "Cancel"};
}

void TestUserDialogs::standardButtonsSpeakTheInterfaceLanguage() {
    QFETCH(QByteArray, languageFile);
    QFETCH(QStringList, captions);
    // Both dialogs are built while this language is in force, and their captions are read back
    // inside the same scope.
    const testing::LanguageInForce language(languageFile);

    QuestionBox question(MessageKind::Confirmation, QStringLiteral("?"));
    TextPromptDialog prompt({QString(), QString(), QString(), TextEcho::Shown});

    QCOMPARE((QStringList{question.windowTitle(), question.button(QMessageBox::Yes)->text(),
                          question.button(QMessageBox::No)->text(), prompt.okButton()->text(),
                          prompt.cancelButton()->text()}),
             captions);
}

void TestUserDialogs::nameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // A filter is a list of description|pattern pairs, and each pair becomes one "description
    // (pattern)" entry.
    QTest::newRow("document") << QStringLiteral("Документ Scrivora|*.scv")
                              << QStringList{QStringLiteral("Документ Scrivora (*.scv)")};
    QTest::newRow("several pairs") << QStringLiteral("Документ RTF|*.rtf|Файл изображения JPEG|*.jpg")
                                   << QStringList{QStringLiteral("Документ RTF (*.rtf)"),
                                                  QStringLiteral("Файл изображения JPEG (*.jpg)")};
    // Patterns separated by a semicolon share one entry and end up separated by spaces inside the
    // parentheses.
    QTest::newRow("patterns sharing an entry")
        << QStringLiteral("Pictures|*.png;*.bmp") << QStringList{QStringLiteral("Pictures (*.png *.bmp)")};
}

void TestUserDialogs::nameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

// Replies are written as "text:..." for a typed entry and "cancel" for a cancelled prompt.
void TestUserDialogs::askNewPassword_data() {
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::addColumn<QStringList>("transcript");
    // These are the transcript lines for the first prompt and the repeat prompt, exactly as the
    // scripted dialogs record them.
    const QString first = QStringLiteral("password string0057 | Введите пароль");
    const QString second = QStringLiteral("password string0057 | string0024");
    const std::optional<QString> none;

    QTest::newRow("cancel first entry") << QStringList{"cancel"} << none << QStringList{first};
    // An empty first entry stops the exchange after one message, with no second prompt, and no
    // password is returned.
    QTest::newRow("empty first entry")
        << QStringList{"text:"} << none << QStringList{first, QStringLiteral("plain string0050")};
    QTest::newRow("cancel second entry")
        << QStringList{"text:abc", "cancel"} << none << QStringList{first, second};
    // The entries are compared with case: "Secret" and "secret" count as a mismatch, so the
    // mismatch text is shown and no password is returned.
    QTest::newRow("entries differ in case only")
        << QStringList{"text:Secret", "text:secret"} << none
        << QStringList{first, second, QStringLiteral("plain Пароли не совпадают")};
    QTest::newRow("equal entries") << QStringList{"text:Secret", "text:Secret"}
                                   << std::optional<QString>(QStringLiteral("Secret"))
                                   << QStringList{first, second};
    // Leading and trailing blanks are kept, so " pw " is returned exactly as typed.
    QTest::newRow("blanks are part of the password")
        << QStringList{"text: pw ", "text: pw "} << std::optional<QString>(QStringLiteral(" pw "))
        << QStringList{first, second};
}

void TestUserDialogs::askNewPassword() {
    QFETCH(QStringList, replies);
    QFETCH(std::optional<QString>, expected);
    QFETCH(QStringList, transcript);
    ScriptedUserDialogs dialogs;
    for (const QString& reply : replies) {
        if (reply == QStringLiteral("cancel"))
            dialogs.cancel();
        else
            dialogs.type(reply.mid(5));
    }

    // The arguments are the caption, the prompt, and the message shown when the two entries
    // differ.
    const std::optional<QString> password =
        AskNewPassword(dialogs, QStringLiteral("Шифрование файла"), QStringLiteral("Введите пароль"),
                       QStringLiteral("Пароли не совпадают"));

    QCOMPARE(password, expected);
    QCOMPARE(dialogs.transcript(), transcript);
    // The script's errors are joined into the failure message, so a leftover or missing reply is
    // named.
    QVERIFY2(dialogs.scriptFinished(), qPrintable(dialogs.scriptErrors().join('\n')));
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
