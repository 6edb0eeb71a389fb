// Replace in the shown record: the finds and replacements of the dialog, and the command that opens it
// from the Edit menu, Ctrl+R and the tool bar.
#include "app/record_fixture.h"
#include "app/scripted_dialogs_fixture.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/language_fixture.h"
#include "records/TreeNode.h"
#include "rtf/RtfPlainText.h"
#include "search/ReplaceDialog.h"
#include "search/TextReplacer.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Tests find and replace in two ways: directly on a plain QTextEdit through TextReplacer, and
// through the record window, where the harness opens records, presses keys and buttons, and reads
// the scripted dialogs' transcript. The table-driven tests run over Sample, whose occurrences of
// "cat" in any case start at 0, 4, 11 and 15; the one at 11 sits inside "concat". A window test
// must open its record with clickAndEdit before a replace can change it; a record opened with
// click stays read-only and opens no dialog. The dialog is looked up as a direct child of the
// record editor, so a second opening can be checked to reuse the first.
const QString Sample = QStringLiteral("Cat cat concat CAT");

// Turns a short option string into a request: "w" sets the whole-word field, "c" match case and
// "u" upwards. So "wc" asks for whole words with matching case, and "" asks for a case-blind
// search downwards.
ReplaceRequest request(const QString& find, const QString& replace, const QString& options) {
    return {find, replace, options.contains('w'), options.contains('c'), options.contains('u')};
}

// Where each Find Next lands, until none is left: the selection starts, then -1.
QList<int> findAll(QTextEdit& editor, const ReplaceRequest& wanted) {
    QList<int> starts;
    // One replacer serves every call, so each Find Next starts where the previous selection left
    // off. The loop stops at the first failed find or after ten starts, so a search that kept
    // succeeding would end with a wrong list instead of hanging the test.
    TextReplacer replacer(editor, wanted);
    while (replacer.findNext() && starts.size() < 10) starts << editor.textCursor().selectionStart();
    // The closing -1 stands for the failed find that ended the loop. Every expected row therefore
    // ends with it, and a row of only -1 means nothing was found.
    return starts << -1;
}

// Places the caret with no selection; the replacer starts its search from this position.
void placeCaret(QTextEdit& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

// Only a direct child of the editor counts. Returns null until the editor has a dialog.
ReplaceDialog* replaceDialogOf(const RecordEditor& editor) {
    return editor.findChild<ReplaceDialog*>(QString(), Qt::FindDirectChildrenOnly);
}

// Two records for the window tests. The first holds "кот" at 0 and at 13, with "кошка" between
// them, which starts the same way but does not match. The second holds no occurrence.
QString records() {
    return itemXml("Первая", "", rtfText("кот и кошка, кот и пёс")) +
           itemXml("Вторая", "", rtfText("Другая"));
}

}  // namespace

class TestReplace : public QObject {
    Q_OBJECT

private slots:
    void findNext_data();
    void findNext();
    void replaceAll_data();
    void replaceAll();
    void replaceOnlyAMatchingSelection();
    void readOnlyEditorIsNeverChanged();
    void entryPoints();
    void readOnlyModeOpensNothing();
    void selectedWordBecomesFindTextAndSearchStartsAtTheTop();
    void notFoundIsReported_data();
    void notFoundIsReported();
    void replaceAllIsOneUndoStepAndIsStored();
    void replaceAllInReadOnlyModeSaysNothing();
    void dialogSpeaksTheInterfaceLanguage_data();
    void dialogSpeaksTheInterfaceLanguage();
};

void TestReplace::findNext_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("options");  // c = match case, w = whole word, u = upwards
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("starts");
    // With the caret at 0 and no options, every "cat" is found whatever its case: "Cat" at 0,
    // "cat" at 4, the one inside "concat" at 11 and "CAT" at 15.
    QTest::newRow("any case, down") << "cat"
                                    << "" << 0 << QList<int>{0, 4, 11, 15, -1};
    // Match case leaves only the two lower-case ones, at 4 and 11.
    QTest::newRow("match case") << "cat"
                                << "c" << 0 << QList<int>{4, 11, -1};
    // Whole word drops 11, whose "cat" is the end of "concat".
    QTest::newRow("whole words") << "cat"
                                 << "w" << 0 << QList<int>{0, 4, 15, -1};
    // Upwards from the end, position 18, the same four are found in reverse order.
    QTest::newRow("upwards from the end") << "cat"
                                          << "u" << 18 << QList<int>{15, 11, 4, 0, -1};
    // Caret 9 sits inside "concat", after its "c", so the search finds 11 and 15. After 15 it
    // stops instead of wrapping back to 0 and 4.
    QTest::newRow("down from the middle, no wrapping") << "cat"
                                                       << "" << 9 << QList<int>{11, 15, -1};
    // An empty find text finds nothing, rather than matching at every position.
    QTest::newRow("empty find text") << ""
                                     << "" << 0 << QList<int>{-1};
}

void TestReplace::findNext() {
    QFETCH(QString, find);
    QFETCH(QString, options);
    QFETCH(int, caret);
    QFETCH(QList<int>, starts);
    // Each row gets a fresh editor, so no row depends on the text or caret another row left.
    QTextEdit editor(Sample);
    placeCaret(editor, caret);
    QCOMPARE(findAll(editor, request(find, "", options)), starts);
}

void TestReplace::replaceAll_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    QTest::newRow("every occurrence") << "cat"
                                      << "dog"
                                      << "" << 0 << "dog dog condog dog";
    // Caret 5 is inside the "cat" at 4, which starts before the caret and is kept. Only the
    // matches at 11 and 15 become "dog".
    QTest::newRow("from the caret on") << "cat"
                                       << "dog"
                                       << "" << 5 << "Cat cat condog dog";
    // Upwards from caret 9, only the matches before it, at 4 and 0, are replaced; the one at 11
    // lies after the caret.
    QTest::newRow("upwards from the caret") << "cat"
                                            << "dog"
                                            << "u" << 9 << "dog dog concat CAT";
    // Each inserted "cats" contains "cat", so the search must go on after the inserted text.
    // Matching inside it again would keep growing the text.
    QTest::newRow("replacement holds the find text") << "cat"
                                                     << "cats"
                                                     << "" << 0 << "cats cats concats cats";
    // With both options only the capitalised word at 0 matches: "cat" differs in case and "concat"
    // is not a whole word.
    QTest::newRow("whole words, matching case") << "Cat"
                                                << "X"
                                                << "wc" << 0 << "X cat concat CAT";
    // An empty replacement deletes the whole words at 0, 4 and 15 and keeps their spaces: "" + " "
    // + "" + " concat " + "" gives "  concat ".
    QTest::newRow("deleting") << "cat"
                              << ""
                              << "w" << 0 << "  concat ";
}

void TestReplace::replaceAll() {
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, options);
    QFETCH(int, caret);
    QFETCH(QString, result);
    QTextEdit editor(Sample);
    placeCaret(editor, caret);
    // The replacer is a temporary; only the resulting text is checked here, not the count
    // replaceAll returns.
    TextReplacer(editor, request(find, replace, options)).replaceAll();
    QCOMPARE(editor.toPlainText(), result);
}

// Replace changes the selection only when it is an occurrence; either way it goes on to the next one
// after the selection.
void TestReplace::replaceOnlyAMatchingSelection() {
    QTextEdit editor(Sample);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(6, QTextCursor::KeepAnchor);  // "at ca": not an occurrence
    editor.setTextCursor(cursor);
    TextReplacer replacer(editor, request("cat", "dog", ""));

    // The selection is not an occurrence, so this Replace changes nothing. It still returns true
    // for finding the next match, searched from the selection's end at 6, which is the one at 11.
    QVERIFY(replacer.replace());
    QCOMPARE(editor.toPlainText(), Sample);
    QCOMPARE(editor.textCursor().selectionStart(), 11);
    // Now the selection is an occurrence, so it becomes "dog". "dog" is as long as "cat", so the
    // next match still starts at 15.
    QVERIFY(replacer.replace());
    QCOMPARE(editor.toPlainText(), QStringLiteral("Cat cat condog CAT"));
    QCOMPARE(editor.textCursor().selectionStart(), 15);
}

void TestReplace::readOnlyEditorIsNeverChanged() {
    QTextEdit editor(Sample);
    editor.setReadOnly(true);
    TextReplacer replacer(editor, request("cat", "dog", ""));
    // On a read-only editor replaceAll reports zero replacements. Replace still returns true
    // because finding goes on, yet the text stays as it was.
    QCOMPARE(replacer.replaceAll(), 0);
    QVERIFY(replacer.replace());
    QVERIFY(replacer.replace());
    QCOMPARE(editor.toPlainText(), Sample);
}

void TestReplace::entryPoints() {
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const MainFormWidgets& w = harness.widgets();
    QAction* item = w.mnu_ReplaceCurrentRecord;
    // The menu item must have this object name, Russian text and Ctrl+R shortcut, and must follow
    // a separator in the Edit menu. An item at index 0 fails, since nothing precedes it.
    QCOMPARE(item->objectName(), QStringLiteral("mnu_ReplaceCurrentRecord"));
    QCOMPARE(item->text(), QStringLiteral("Заменить в текущей записи..."));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    const QList<QAction*> editItems = w.mnu_Edit->actions();
    const qsizetype at = editItems.indexOf(item);
    QVERIFY(at > 0 && editItems.at(at - 1)->isSeparator());
    QCOMPARE(w.ReplaceButton->objectName(), QStringLiteral("ReplaceButton"));
    QCOMPARE(w.ReplaceButton->toolTip(), QStringLiteral("Заменить в текущей записи"));
}

void TestReplace::readOnlyModeOpensNothing() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    // click, unlike clickAndEdit, leaves the record read-only, as the next check confirms.
    harness.click(harness.record(0));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    QVERIFY(editor.isReadOnly());

    // All three entry points are tried in turn: the key on the form, the tool bar button and the
    // menu action.
    QTest::keyClick(&harness.form(), Qt::Key_R, Qt::ControlModifier);
    harness.widgets().ReplaceButton->click();
    harness.widgets().mnu_ReplaceCurrentRecord->trigger();

    QVERIFY(!replaceDialogOf(editor));
    // Not even a message appears: the scripted dialogs' transcript stays empty.
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// With a word selected, the first Find Next finds its first occurrence in the record, not the selected
// one. With nothing selected, the same dialog comes back with the find text it had.
void TestReplace::selectedWordBecomesFindTextAndSearchStartsAtTheTop() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.clickAndEdit(harness.record(0));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // Searching from position 3 skips the "кот" at 0 and selects the second one, which starts at
    // 13.
    QTextCursor second = editor.document()->find(QStringLiteral("кот"), 3);
    editor.setTextCursor(second);

    QTest::keyClick(&editor, Qt::Key_R, Qt::ControlModifier);

    ReplaceDialog* dialog = replaceDialogOf(editor);
    // The dialog is not modal, so the record stays usable while it is open.
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    // The selected word became the find text, and the caret moved to 0 with no selection. So Find
    // Next selects the occurrence at 0, not the one that was selected.
    QCOMPARE(dialog->FindText_Edit->text(), QStringLiteral("кот"));
    QCOMPARE(editor.textCursor().position(), 0);
    QVERIFY(!editor.textCursor().hasSelection());
    dialog->FindNextButton->click();
    QCOMPARE(editor.textCursor().selectionStart(), 0);

    dialog->ReplaceText_Edit->setText(QStringLiteral("лис"));
    // Hiding keeps the dialog object. Opened again with no selection, it takes nothing from the
    // editor and comes back as the same object, with both texts as they were left.
    dialog->hide();
    QTextCursor none = editor.textCursor();
    none.clearSelection();
    editor.setTextCursor(none);
    harness.widgets().ReplaceButton->click();
    QCOMPARE(replaceDialogOf(editor), dialog);
    QCOMPARE(dialog->FindText_Edit->text(), QStringLiteral("кот"));
    QCOMPARE(dialog->ReplaceText_Edit->text(), QStringLiteral("лис"));
}

void TestReplace::notFoundIsReported_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("find next") << "FindNextButton";
    QTest::newRow("replace") << "ReplaceButton";
    QTest::newRow("replace all") << "ReplaceAllButton";
}

void TestReplace::notFoundIsReported() {
    QFETCH(QString, button);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.clickAndEdit(harness.record(0));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    const QString before = editor.toPlainText();
    harness.form().ReplaceButtonClick();
    ReplaceDialog* dialog = replaceDialogOf(editor);
    // This word is absent from the record, so each of the three buttons meets a failed search.
    dialog->FindText_Edit->setText(QStringLiteral("жираф"));
    dialog->ReplaceText_Edit->setText(QStringLiteral("слон"));

    // The row's button is found by object name, so the table's names must match the dialog's
    // button names.
    dialog->findChild<QPushButton*>(button)->click();

    // Exactly one information message, naming the find text in quotes. Neither the text nor the
    // document's changed flag moves.
    QCOMPARE(harness.dialogs.transcript(), QStringList{"information Не удается найти \"жираф\"."});
    QCOMPARE(editor.toPlainText(), before);
    QVERIFY(!harness.form().IsDocumentChanged());
}

void TestReplace::replaceAllIsOneUndoStepAndIsStored() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.clickAndEdit(harness.record(0));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    const QString before = editor.toPlainText();
    harness.form().mnu_ReplaceCurrentRecordClick();
    ReplaceDialog* dialog = replaceDialogOf(editor);
    // An upper-case find text with match case off still finds both lower-case "кот". "кошка" is
    // not an occurrence, so the reported count is 2.
    dialog->FindText_Edit->setText(QStringLiteral("КОТ"));
    dialog->ReplaceText_Edit->setText(QStringLiteral("лис"));

    dialog->ReplaceAllButton->click();
    QCOMPARE(editor.toPlainText().trimmed(), QStringLiteral("лис и кошка, лис и пёс"));
    QCOMPARE(harness.dialogs.transcript(), QStringList{"information Сделано замен: 2."});
    QVERIFY(harness.form().IsDocumentChanged());
    // One undo step brings back the whole original text, so both replacements form a single step.
    // Redo puts them back before the record is left.
    editor.undoStep();
    QCOMPARE(editor.toPlainText(), before);
    editor.redoStep();

    // Showing another record stores the one left. Its stored RTF, reduced to plain text, must hold
    // the replacements.
    harness.click(harness.record(1));
    const QString stored = harness.content(harness.record(0));
    QCOMPARE(rtf::plainText(recordBytes(stored)).trimmed(), QStringLiteral("лис и кошка, лис и пёс"));
}

// The dialog can stay open while the editor goes back to read-only mode; the text is there, it is only
// not to be changed.
void TestReplace::replaceAllInReadOnlyModeSaysNothing() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.clickAndEdit(harness.record(0));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    harness.form().ReplaceButtonClick();
    ReplaceDialog* dialog = replaceDialogOf(editor);
    dialog->FindText_Edit->setText(QStringLiteral("кот"));
    dialog->ReplaceText_Edit->setText(QStringLiteral("лис"));
    // Here the lock command takes the editor back to read-only, as the next check confirms, while
    // the dialog stays open.
    harness.form().mnu_LockClick();
    QVERIFY(editor.isReadOnly());
    const QString before = editor.toPlainText();

    dialog->ReplaceAllButton->click();

    // No message at all, not even a count of zero, and the text is unchanged.
    QCOMPARE(harness.dialogs.transcript(), QStringList());
    QCOMPARE(editor.toPlainText(), before);
}

// Its own keys: a language file made before them leaves the dialog English rather than blank.
void TestReplace::dialogSpeaksTheInterfaceLanguage_data() {
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QStringList>("texts");
    // An empty language file leaves the built-in Russian texts.
    QTest::newRow("built-in Russian")
        << QByteArray()
        << QStringList{"Заменить",          "Что:",        "Чем:",         "Только слово целиком",
                       "С учетом регистра", "Направление", "Вверх",        "Вниз",
                       "Найти далее",       "Заменить",    "Заменить все", "Отмена"};
    // This file defines only the Find Next key. That button takes the file's text, and every other
    // text falls back to English.
    QTest::newRow("the file's text, English for the rest")
        << QByteArray("<l><e k=\"ReplaceDialog_FindNext\" s=\"\">Weitersuchen</e></l>")
        << QStringList{"Replace",     "Find what:", "Replace with:", "Match whole word only", "Match case",
                       "Direction",   "Up",         "Down",          "Weitersuchen",          "Replace",
                       "Replace All", "Cancel"};
}

void TestReplace::dialogSpeaksTheInterfaceLanguage() {
    QFETCH(QByteArray, languageFile);
    QFETCH(QStringList, texts);
    // The row's language is put in force before the dialog below is built.
    const testing::LanguageInForce language(languageFile);
    QTextEdit editor;
    ScriptedUserDialogs dialogs;

    const ReplaceDialog dialog(editor, dialogs);

    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // Exactly two labels, for the find and replace fields, taken in the order findChildren returns
    // them.
    QCOMPARE(labels.size(), 2);
    QCOMPARE((QStringList{dialog.windowTitle(), labels.at(0)->text(), labels.at(1)->text(),
                          dialog.WholeWord_CheckBox->text(), dialog.MatchCase_CheckBox->text(),
                          dialog.findChild<QGroupBox*>()->title(), dialog.Up_RadioButton->text(),
                          dialog.Down_RadioButton->text(), dialog.FindNextButton->text(),
                          dialog.ReplaceButton->text(), dialog.ReplaceAllButton->text(),
                          dialog.CancelButton->text()}),
             texts);
}

QTEST_MAIN(TestReplace)
#include "tst_replace.moc"
