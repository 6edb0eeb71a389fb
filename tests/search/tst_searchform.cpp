// The search window as the user drives it: its controls, its keys, and what a click on a result shows
// and marks in the main window.
#include "app/ProgramWindows.h"
#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "app/scripted_dialogs_fixture.h"
#include "config/ColourTheme.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/ReadableColour.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "rtf/RtfPlainText.h"
#include "search/OccurrenceMarker.h"
#include "search/TSearchForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Drives the program's own windows. SearchHarness writes a one-section document to a temporary
// folder, opens it as from the command line, and then works the search window through its menu
// action, fields, check boxes and keys. Results are read as title@index pairs from two parallel
// list boxes, where the index counts nodes as node() does. Marks are read back as the editor's
// extra selections drawn white on navy. Secret goes with the encrypted record when the document is
// built, and is typed into the scripted dialogs before that record is opened. Each test builds its
// own harness.
const QString Secret = QStringLiteral("тайна");

// Types `text` key by key, as the user does: letters outside ASCII have no key code of their own.
void typeText(QWidget* widget, const QString& text) {
    // Sends one press and one release per character, with the character as the event text and no
    // key code, so each character reaches the widget as typed text.
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Node indexes: 0 section, 1 "Ёжики" (text "Ёжик, ещё ёжик и ЁЖИК"), 2 "Кошки", 3 encrypted "Ёжик
// тайный", 4 "Собаки" tagged "ёжик".
QString records() {
    // Record 1 holds the word in three cases, so search and marking must ignore case. Record 3 is
    // encrypted with Secret. Record 4 matches only by its tag.
    return itemXml("Ёжики", "", rtfText("Ёжик, ещё ёжик и ЁЖИК")) +
           itemXml("Кошки", "", rtfText("Про кошек")) +
           itemXml("Ёжик тайный", "crypt=\"true\"", rtfText("Тайный ёжик"), Secret) +
           itemXml("Собаки", "tag1=\"ёжик\"", rtfText("Про собак"));
}

// The program's windows, made as the program makes them, with a document of one section opened from the
// command line.
class SearchHarness {
public:
    // Shared with the program's windows: tests queue answers and typed texts here and read back
    // what was shown from its transcript.
    ScriptedUserDialogs dialogs;

    bool open() {
        // The document is written inside folder_, which QTemporaryDir removes along with the
        // harness.
        const QString fileName = writeDocument(folder_.filePath("search.scv"), sectionDocument(records()));
        // The Yes answer is queued before the windows are made, so it is waiting for the first
        // question they ask.
        dialogs.answer(Answer::Yes);
        windows_ = std::make_unique<ProgramWindows>(dialogs, QStringList{fileName});
        mainForm().show();
        // Succeeds only once the main window is on screen and the document is open.
        return QTest::qWaitForWindowExposed(&mainForm()) && mainForm().document().isOpen();
    }
    TMainForm& mainForm() const { return windows_->mainForm(); }
    TSearchForm& searchForm() const { return windows_->searchForm(); }
    RecordEditor& editor() const { return *mainForm().widgets().RichEdit_Content; }
    TreeNode node(int index) const {
        TreeNode section = mainForm().widgets().TreeView1->topLevelItem(0);
        // Index 0 is the section itself and index n is its child n - 1, the same numbering as the
        // number after "@" in results.
        return index == 0 ? section : section->child(index - 1);
    }

    // Opens the window, types the text, sets the options and presses Enter in the search field.
    void search(const QString& text, bool inTitles, bool inTexts, bool inTags) {
        TSearchForm& form = searchForm();
        // The menu action shows the window. The options are set before the text, and Return in the
        // field starts the search.
        mainForm().widgets().mnu_Search->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SearchInTitle_CheckBox->setChecked(inTitles);
        form.SearchInText_CheckBox->setChecked(inTexts);
        form.SearchInTags_CheckBox->setChecked(inTags);
        form.SearchString_Edit->setText(text);
        QTest::keyClick(form.SearchString_Edit, Qt::Key_Return);
    }
    QStringList results() const {
        QStringList lines;
        // Row n of one list box pairs with row n of the other, so "Ёжики@1" means the title
        // "Ёжики" at index 1.
        for (int row = 0; row < searchForm().Results_ListBox->count(); ++row)
            lines << searchForm().Results_ListBox->item(row)->text() + '@' +
                         searchForm().TreeIndexArray_ListBox->item(row)->text();
        return lines;
    }
    void clickResult(int row) {
        QListWidget& list = *searchForm().Results_ListBox;
        // Clicks the centre of the row's rectangle on the viewport, so selection and the click
        // handler run as they do for a real mouse.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    // The stretches of the editor's text drawn white on navy.
    QStringList markedTexts() const {
        QStringList marked;
        // Only white on navy counts; extra selections in other colours are left out.
        for (const QTextEdit::ExtraSelection& mark : editor().extraSelections())
            if (mark.format.foreground().color() == QColor(255, 255, 255) &&
                mark.format.background().color() == QColor(0, 0, 128))
                marked << mark.cursor.selectedText();
        return marked;
    }

private:
    // folder_ is declared before windows_, so the windows are destroyed first and the document
    // file outlives them.
    QTemporaryDir folder_;
    std::unique_ptr<ProgramWindows> windows_;
};

}  // namespace

class TestSearchForm : public QObject {
    Q_OBJECT

private slots:
    void windowAsLaidOut();
    void keysOfTheWindow();
    void resultsInTreeOrderOncePerNode_data();
    void resultsInTreeOrderOncePerNode();
    void clickShowsAndMarks_data();
    void clickShowsAndMarks();
    void marksNeverBecomeTheTextsColours();
    void marksStandOutOnLightAndDarkPages_data();
    void marksStandOutOnLightAndDarkPages();
    void clickStoresTheRecordLeft();
    void clickOnEncryptedResultAsksForItsPassword();
    void staleResultShowsNothing_data();
    void staleResultShowsNothing();
    void searchWithoutDocumentEmptiesTheLists();
    void emptiedTitleKeepsResultsInPlace_data();
    void emptiedTitleKeepsResultsInPlace();
    void keysShowEachResultAsAClickDoes();
    void resultsAppearWhileTyping();
    void regularExpressionErrorShownAtTheField();
    void shownRecordSearchedAsOnScreen();
    void nothingOfTheIndexReachesTheDisk();
    void linksToRecordUnderTheirOwnTitle();
    void goToRecordByWordsOfItsPath();
    void nextMatchAcrossRecords();
};

void TestSearchForm::windowAsLaidOut() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TSearchForm& form = harness.searchForm();
    QCOMPARE(form.objectName(), QStringLiteral("SearchForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Поиск записей"));
    // The search window is a child of the main window, not modal, and hidden until asked for. By
    // default only titles are searched.
    QCOMPARE(form.parent(), &harness.mainForm());
    QVERIFY(!form.isModal());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.SearchButton->text(), QStringLiteral("Поиск"));
    QCOMPARE(form.SearchInTitle_CheckBox->text(), QStringLiteral("Искать в названиях записей"));
    QCOMPARE(form.SearchInText_CheckBox->text(), QStringLiteral("Искать в тексте записей"));
    QCOMPARE(form.SearchInTags_CheckBox->text(), QStringLiteral("Искать в тегах"));
    QVERIFY(form.SearchInTitle_CheckBox->isChecked());
    QVERIFY(!form.SearchInText_CheckBox->isChecked());
    QVERIFY(!form.SearchInTags_CheckBox->isChecked());
    QVERIFY(form.Results_ListBox->selectionMode() == QAbstractItemView::SingleSelection);
    // The size is checked as a minimum, so a larger window passes.
    QVERIFY(form.width() >= 694 && form.height() >= 375);
    // Each named control must exist as a child, whatever its type, and a missing one is reported
    // by its name.
    for (const char* name :
         {"SearchString_Edit", "SearchButton", "SearchInTitle_CheckBox", "SearchInText_CheckBox",
          "SearchInTags_CheckBox", "Results_ListBox", "TreeIndexArray_ListBox"})
        QVERIFY2(form.findChild<QWidget*>(name), name);
    QAction* search = harness.mainForm().widgets().mnu_Search;
    QCOMPARE(search->objectName(), QStringLiteral("mnu_Search"));
    QCOMPARE(search->text(), QStringLiteral("Поиск"));
    QCOMPARE(search->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
}

// Enter runs the search from any control; Esc hides the window, in the window and in the main window.
// Hidden, the window keeps its text, options and results.
void TestSearchForm::keysOfTheWindow() {
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("ёжик", true, false, false);
    QCOMPARE(harness.results(), QStringList({"Ёжики@1", "Ёжик тайный@3"}));
    TSearchForm& form = harness.searchForm();

    // Escape in the search field hides the window.
    QTest::keyClick(form.SearchString_Edit, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    // The main window is made active first, so the Ctrl+F sent to its tree can reach the shortcut.
    harness.mainForm().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &harness.mainForm());
    QTest::keyClick(harness.mainForm().widgets().TreeView1, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(form.isVisible());
    // Reopened, the window still holds the text and both results.
    QCOMPARE(form.SearchString_Edit->text(), QStringLiteral("ёжик"));
    QCOMPARE(harness.results().size(), 2);

    form.SearchInTags_CheckBox->setChecked(true);
    // Enter on a check box runs the search again, now with tags. "Собаки", tagged with the word,
    // makes three results.
    QTest::keyClick(form.SearchInTags_CheckBox, Qt::Key_Enter);
    QCOMPARE(harness.results().size(), 3);
    QVERIFY(form.SearchInTags_CheckBox->isChecked());

    // Escape in the main window's tree also hides the search window.
    QTest::keyClick(harness.mainForm().widgets().TreeView1, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestSearchForm::resultsInTreeOrderOncePerNode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fields");  // t = titles, x = texts, g = tags
    QTest::addColumn<QStringList>("results");
    // An upper-case text still finds each node once, in tree order. Record 1 matches by both title
    // and text, record 3 by title, record 4 by tag.
    QTest::newRow("all fields") << "ЁЖИК"
                                << "txg" << QStringList{"Ёжики@1", "Ёжик тайный@3", "Собаки@4"};
    // The encrypted record is not open, so its text is not searched and only record 1 is found.
    QTest::newRow("text only: no encrypted record") << "ёжик"
                                                    << "x" << QStringList{"Ёжики@1"};
    // Text made only of spaces counts as no text and lists nothing.
    QTest::newRow("blank") << "   "
                           << "txg" << QStringList{};
    // The section node itself can be a result, at index 0.
    QTest::newRow("section title") << "раздел"
                                   << "t" << QStringList{"Раздел@0"};
}

void TestSearchForm::resultsInTreeOrderOncePerNode() {
    QFETCH(QString, text);
    QFETCH(QString, fields);
    QFETCH(QStringList, results);
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search(text, fields.contains('t'), fields.contains('x'), fields.contains('g'));
    QCOMPARE(harness.results(), results);
    QVERIFY(harness.dialogs.scriptFinished());
}

// The text is marked when the text option is checked, whatever field found the result; the marks
// alone do not make the record count as changed.
void TestSearchForm::clickShowsAndMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inTexts");
    QTest::addColumn<QString>("fieldTextAtClick");
    QTest::addColumn<QStringList>("marked");
    // All three cases of the word in record 1, in the order they appear in its text.
    const QStringList all{"Ёжик", "ёжик", "ЁЖИК"};
    // "ёжики" finds the record by its title but is not in its text. The field is changed to "ёжик"
    // before the click, and marking uses the field as it is then.
    QTest::newRow("found by title, text checked") << "ёжики" << true << "ёжик" << all;
    QTest::newRow("found by text") << "ёжик" << true << QString() << all;
    QTest::newRow("text unchecked: no marks") << "ёжик" << false << QString() << QStringList{};
    // A field emptied or left blank after the search leaves the text unmarked.
    QTest::newRow("field emptied after the search") << "ёжик" << true << "" << QStringList{};
    QTest::newRow("field blank after the search") << "ёжик" << true << "  " << QStringList{};
}

void TestSearchForm::clickShowsAndMarks() {
    QFETCH(QString, text);
    QFETCH(bool, inTexts);
    QFETCH(QString, fieldTextAtClick);
    QFETCH(QStringList, marked);
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search(text, true, inTexts, false);
    QCOMPARE(harness.results().value(0), QStringLiteral("Ёжики@1"));
    // A null value leaves the field as it was searched; any other value, empty or blank included,
    // replaces it.
    if (!fieldTextAtClick.isNull()) harness.searchForm().SearchString_Edit->setText(fieldTextAtClick);

    harness.clickResult(0);

    TMainForm& form = harness.mainForm();
    // The click makes the node current and selects it in the tree. The marks alone must leave the
    // document unchanged.
    QCOMPARE(form.document().currentNode, harness.node(1));
    QCOMPARE(form.widgets().TreeView1->currentItem(), harness.node(1));
    QVERIFY(harness.editor().toPlainText().contains("Ёжик, ещё ёжик и ЁЖИК"));
    QCOMPARE(harness.markedTexts(), marked);
    QVERIFY(!form.IsDocumentChanged());
}

// A link put on a marked word, typing over one and the record stored keep none of the marks' colours.
void TestSearchForm::marksNeverBecomeTheTextsColours() {
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("ёжик", true, true, false);
    harness.clickResult(0);
    TMainForm& form = harness.mainForm();
    // Taken right after the click, so the bytes shown with the marks can be checked for white
    // below.
    const QByteArray shown = harness.editor().recordBytes();
    QCOMPARE(harness.markedTexts().size(), 3);
    // The lock command makes the record editable here, so the link and the typing below can change
    // it.
    form.mnu_LockClick();
    // The marked "ёжик" is the last four characters of "ещё ёжик", so the selection runs from end
    // - 4 to end.
    QTextCursor word = harness.editor().document()->find(QStringLiteral("ещё ёжик"));
    const int end = word.selectionEnd();
    word.setPosition(end - 4);
    word.setPosition(end, QTextCursor::KeepAnchor);
    harness.editor().setTextCursor(word);
    // Queues the address for the dialog the insert-link command opens.
    harness.dialogs.type(QStringLiteral("https://example.org"));
    form.mnu_InsertHyperLinkOnTextClick();
    QTextCursor last = harness.editor().document()->find(QStringLiteral("ЁЖИК"));
    harness.editor().setTextCursor(last);
    // Typing over the selected "ЁЖИК" replaces a marked word.
    QTest::keyClicks(&harness.editor(), QStringLiteral("x"));

    const QByteArray stored = harness.editor().recordBytes();
    QVERIFY(stored.contains("HYPERLINK"));
    // No highlight or background control words, and no white or navy colour-table entries, may
    // reach the stored RTF.
    for (const char* colour : {"\\highlight", "\\chcbpat", "\\red255\\green255\\blue255", "\\blue128"})
        QVERIFY2(!stored.contains(colour), colour);
    QVERIFY(!shown.contains("\\red255\\green255\\blue255"));
    QVERIFY(harness.dialogs.scriptFinished());
}

void TestSearchForm::marksStandOutOnLightAndDarkPages_data() {
    QTest::addColumn<QPalette>("page");
    QTest::newRow("light") << ColourTheme::lightPalette();
    QTest::newRow("dark") << ColourTheme::darkPalette();
}

// White on navy on a light page. On a dark one navy would hardly differ from the page: the mark stands
// out from the page and its text reads on it, on either.
void TestSearchForm::marksStandOutOnLightAndDarkPages() {
    QFETCH(QPalette, page);
    RecordEditor editor;
    editor.setPalette(page);
    // Plain bytes with "one" twice give two marks.
    editor.setRecordBytes("one two one");
    QCOMPARE(OccurrenceMarker(editor).markAll(QStringLiteral("one")), 2);
    const QColor base = page.color(QPalette::Base);
    for (const QTextEdit::ExtraSelection& mark : editor.extraSelections()) {
        const QColor background = mark.format.background().color();
        const QColor text = mark.format.foreground().color();
        // On any page, the mark's background must contrast with the page's Base colour, and its
        // text with that background, by ReadableColour's thresholds.
        QVERIFY(ReadableColour::contrast(background, base) >= ReadableColour::MarkContrast);
        QVERIFY(ReadableColour::contrast(text, background) >= ReadableColour::TextContrast);
        // Exact white on navy is required only on a light page; a dark page may use any colours
        // that pass both contrasts.
        if (!ReadableColour::isDark(page)) {
            QCOMPARE(background, QColor(0, 0, 128));
            QCOMPARE(text, QColor(Qt::white));
        }
    }
}

void TestSearchForm::clickStoresTheRecordLeft() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TMainForm& form = harness.mainForm();
    // Record 2 is shown and made editable, and its text is replaced without being stored.
    form.widgets().TreeView1->setCurrentItem(harness.node(2));
    form.TreeView1Click();
    form.mnu_LockClick();
    harness.editor().setPlainText(QStringLiteral("Новый текст о кошках"));
    harness.search("ёжики", true, false, false);

    // Clicking a result leaves record 2, whose new text must then be in the document's XML.
    harness.clickResult(0);

    QCOMPARE(form.document().currentNode, harness.node(1));
    const QString stored = FindContentInXMLData(form.document().XMLData, harness.node(2)->element());
    QCOMPARE(rtf::plainText(recordBytes(stored)).trimmed(), QStringLiteral("Новый текст о кошках"));
}

void TestSearchForm::clickOnEncryptedResultAsksForItsPassword() {
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("тайный", true, true, false);
    QCOMPARE(harness.results(), QStringList{"Ёжик тайный@3"});
    // Earlier messages are dropped, so the transcript holds only what the click shows, and the
    // password is queued for it.
    harness.dialogs.forgetTranscript();
    harness.dialogs.type(Secret);

    harness.clickResult(0);

    // One password question and nothing else.
    QCOMPARE(harness.dialogs.transcript(), QStringList{"password string0039 | string0040"});
    QVERIFY(harness.editor().toPlainText().contains("Тайный ёжик"));
    // Only "Тайный" is marked: the search text "тайный" is found regardless of case.
    QCOMPARE(harness.markedTexts(), QStringList{"Тайный"});
    QVERIFY(!harness.mainForm().IsDocumentChanged());
}

// A result whose index no longer exists (the document was shortened or closed) shows nothing.
void TestSearchForm::staleResultShowsNothing_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("node deleted") << false;
    QTest::newRow("document closed") << true;
}

void TestSearchForm::staleResultShowsNothing() {
    QFETCH(bool, close);
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("собаки", true, true, true);
    QCOMPARE(harness.results(), QStringList{"Собаки@4"});
    TMainForm& form = harness.mainForm();
    // Closing the document, or deleting record 4 with a queued Yes to confirm, leaves the listed
    // result pointing at an index that no longer exists.
    if (close) {
        form.mnu_CloseFileClick();
    } else {
        form.widgets().TreeView1->setCurrentItem(harness.node(4));
        harness.dialogs.answer(Answer::Yes);
        form.mnu_tree_DeleteElementClick();
    }
    harness.dialogs.forgetTranscript();
    // The current node and text before the click, kept for comparing afterwards.
    TreeNode shown = form.document().currentNode;
    const QString text = harness.editor().toPlainText();

    harness.clickResult(0);

    QCOMPARE(form.document().currentNode, shown);
    QCOMPARE(harness.editor().toPlainText(), text);
    // No message or question appears either.
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QVERIFY(harness.dialogs.scriptFinished());
}

void TestSearchForm::searchWithoutDocumentEmptiesTheLists() {
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("ёжик", true, false, false);
    QCOMPARE(harness.results().size(), 2);
    harness.mainForm().mnu_CloseFileClick();

    // With no document open, a search empties both list boxes instead of keeping the old results.
    harness.searchForm().SearchButton->click();

    QVERIFY(harness.results().isEmpty());
    QCOMPARE(harness.searchForm().TreeIndexArray_ListBox->count(), 0);
}

// A node renamed to an empty title stays in the tree: results are counted and opened in the tree's order,
// so the nodes after it open as listed, and it can be found itself.
void TestSearchForm::emptiedTitleKeepsResultsInPlace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inTexts");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("shown");
    // Searching titles lists "Собаки@4", and it opens node 4, so the emptied title has not shifted
    // the indexes.
    QTest::newRow("a node after it") << "собаки" << false << "Собаки@4" << 4;
    // Found by its text, the emptied node is listed with nothing before the "@" and opens as node
    // 2.
    QTest::newRow("the node itself, by its text") << "кошек" << true << "@2" << 2;
}

void TestSearchForm::emptiedTitleKeepsResultsInPlace() {
    QFETCH(QString, text);
    QFETCH(bool, inTexts);
    QFETCH(QString, result);
    QFETCH(int, shown);
    SearchHarness harness;
    QVERIFY(harness.open());
    TMainForm& form = harness.mainForm();
    // The title is emptied in the tree, then the form is told of the edit as after a rename.
    harness.node(2)->setText(0, QString());
    form.TreeView1Edited(harness.node(2), QString());

    harness.search(text, true, inTexts, false);
    QCOMPARE(harness.results(), QStringList{result});
    harness.clickResult(0);

    QCOMPARE(form.document().currentNode, harness.node(shown));
    QVERIFY(harness.dialogs.scriptFinished());
}

// The arrows, Home and End move through the results and show the one reached; a held key shows the
// result it stops at, once, and none it passes over.
void TestSearchForm::keysShowEachResultAsAClickDoes() {
    SearchHarness harness;
    QVERIFY(harness.open());
    harness.search("ёжик", true, false, true);
    QCOMPARE(harness.results(), QStringList({"Ёжики@1", "Ёжик тайный@3", "Собаки@4"}));
    harness.clickResult(0);
    TMainForm& form = harness.mainForm();
    QCOMPARE(form.document().currentNode, harness.node(1));
    QListWidget& list = *harness.searchForm().Results_ListBox;

    // The events are built by hand so their auto-repeat flag can be set.
    const auto sendKey = [&list](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Down, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&list, &event);
    };
    // A first press, then an auto-repeated release and press, as a held key sends. The selection
    // moves down two rows, past node 3, but nothing is shown while the key is held.
    sendKey(QEvent::KeyPress, false);
    sendKey(QEvent::KeyRelease, true);
    sendKey(QEvent::KeyPress, true);
    QCOMPARE(form.document().currentNode, harness.node(1));
    // The final non-repeated release shows the row reached, node 4. Node 3, passed over, asked for
    // no password.
    sendKey(QEvent::KeyRelease, false);
    QCOMPARE(form.document().currentNode, harness.node(4));
    QVERIFY(harness.dialogs.transcript().filter("password").isEmpty());

    harness.dialogs.forgetTranscript();
    harness.dialogs.type(Secret);
    // Up stops on the encrypted node, so its password is asked for once and its text shown.
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(form.document().currentNode, harness.node(3));
    QCOMPARE(harness.dialogs.transcript(), QStringList{"password string0039 | string0040"});
    QVERIFY(harness.editor().toPlainText().contains("Тайный ёжик"));
    // Home goes to the first row and shows node 1.
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(form.document().currentNode, harness.node(1));
    QVERIFY(harness.dialogs.scriptFinished());
}

// Each key starts a search without waiting for it; the results of the text typed last are shown, with
// their count, and a text found nowhere says so.
void TestSearchForm::resultsAppearWhileTyping() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TSearchForm& form = harness.searchForm();
    harness.mainForm().widgets().mnu_Search->trigger();
    form.SearchInText_CheckBox->setChecked(true);
    // Each typeText appends to the field: first "ёж", then "ёжики", then "ёжикижираф".
    typeText(form.SearchString_Edit, QStringLiteral("ёж"));
    // QTRY_COMPARE waits, since the results arrive after the keys.
    QTRY_COMPARE(harness.results(), QStringList({"Ёжики@1", "Ёжик тайный@3"}));
    typeText(form.SearchString_Edit, QStringLiteral("ики"));
    QTRY_COMPARE(harness.results(), QStringList({"Ёжики@1"}));
    // The status shows the count, 1.
    QVERIFY(form.SearchStatus_Label->text().contains(QStringLiteral("1")));
    typeText(form.SearchString_Edit, QStringLiteral("жираф"));
    QTRY_COMPARE(form.SearchStatus_Label->text(), QStringLiteral("Ничего не найдено"));
    QVERIFY(harness.results().isEmpty());
}

void TestSearchForm::regularExpressionErrorShownAtTheField() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TSearchForm& form = harness.searchForm();
    harness.mainForm().widgets().mnu_Search->trigger();
    form.RegularExpression_CheckBox->setChecked(true);
    // An unbalanced parenthesis: the status label reports the error at once, and the field gets a
    // tooltip.
    typeText(form.SearchString_Edit, QStringLiteral("ёж(ик"));
    QVERIFY(form.SearchStatus_Label->text().contains(QStringLiteral("регулярном выражении")));
    QVERIFY(!form.SearchString_Edit->toolTip().isEmpty());
    // Return with a bad expression lists nothing.
    QTest::keyClick(form.SearchString_Edit, Qt::Key_Return);
    QVERIFY(harness.results().isEmpty());
    // Appending gives "ёж(ик)и", which is valid and matches the title "Ёжики"; the tooltip is
    // cleared.
    typeText(form.SearchString_Edit, QStringLiteral(")и"));
    QTRY_COMPARE(harness.results(), QStringList({"Ёжики@1"}));
    QVERIFY(form.SearchString_Edit->toolTip().isEmpty());
    form.RegularExpression_CheckBox->setChecked(false);
}

// Text typed into the shown record is found before it is stored; an encrypted record's text is found
// while it is open with its password, and no longer once another record is shown.
void TestSearchForm::shownRecordSearchedAsOnScreen() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TMainForm& form = harness.mainForm();
    form.widgets().TreeView1->setCurrentItem(harness.node(2));
    form.TreeView1Click();
    form.mnu_LockClick();
    // Typed into record 2 once it was made editable, and not yet stored.
    typeText(&harness.editor(), QStringLiteral("барсук"));
    harness.search("барсук", false, true, false);
    QCOMPARE(harness.results(), QStringList{"Кошки@2"});

    // The password is queued before record 3 is shown.
    harness.dialogs.type(Secret);
    form.widgets().TreeView1->setCurrentItem(harness.node(3));
    form.TreeView1Click();
    harness.search("тайный ёжик", false, true, false);
    QCOMPARE(harness.results(), QStringList{"Ёжик тайный@3"});
    // Once record 4 is shown, the encrypted record's text is no longer found.
    form.widgets().TreeView1->setCurrentItem(harness.node(4));
    form.TreeView1Click();
    harness.search("тайный ёжик", false, true, false);
    QVERIFY(harness.results().isEmpty());
}

// The index lives in memory only: after searching an encrypted record's text and the options changed,
// no file of the user's folders or of the document's holds that text.
void TestSearchForm::nothingOfTheIndexReachesTheDisk() {
    QTemporaryDir home;
    // The user's configuration, state and data folders are pointed into a temporary home, so every
    // file the program writes there can be read afterwards.
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    {
        // The harness lives only inside this block, so the scan below sees what the windows left
        // behind after being destroyed.
        SearchHarness harness;
        QVERIFY(harness.open());
        harness.dialogs.type(Secret);
        harness.mainForm().widgets().TreeView1->setCurrentItem(harness.node(3));
        harness.mainForm().TreeView1Click();
        // The option is set before the search and cleared after it, so the options change while
        // the encrypted text is in the index.
        harness.searchForm().WholeWord_CheckBox->setChecked(true);
        harness.search("тайный ёжик", false, true, false);
        QCOMPARE(harness.results(), QStringList{"Ёжик тайный@3"});
        harness.searchForm().WholeWord_CheckBox->setChecked(false);
        harness.mainForm().close();
    }
    QStringList files;
    // Every file under the home, hidden ones included, is read in full and must hold neither the
    // record's word nor the search text.
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!bytes.contains(QStringLiteral("Тайный").toUtf8()) &&
                     !bytes.contains(QStringLiteral("тайный ёжик").toUtf8()),
                 qPrintable(file.fileName()));
        files << QFileInfo(file).fileName();
    }
    // search.ini must be among the files scanned, which shows the checks above did cover the
    // program's settings.
    QVERIFY2(files.contains("search.ini"), qPrintable(files.join(',')));
}

void TestSearchForm::linksToRecordUnderTheirOwnTitle() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TSearchForm& form = harness.searchForm();
    harness.search("ёжик", true, false, false);
    // Three empty nodes with only the middle one filled in. The result is listed at its place in
    // the vector, 1, under the title given.
    std::vector<DocumentNode> nodes(3);
    nodes[1].title = QStringLiteral("Кошки");
    nodes[1].element = harness.node(2)->element();
    // The given title replaces the window title, and the field is left empty.
    form.showFoundNodes(nodes, {1}, QStringLiteral("Ссылки на запись «Ёжики»"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ссылки на запись «Ёжики»"));
    QVERIFY(form.SearchString_Edit->text().isEmpty());
    QCOMPARE(harness.results(), QStringList{"Кошки@1"});
    // Typing in the field returns to a normal search with its usual title.
    typeText(form.SearchString_Edit, QStringLiteral("к"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Поиск записей"));
}

void TestSearchForm::goToRecordByWordsOfItsPath() {
    SearchHarness harness;
    QVERIFY(harness.open());
    TMainForm& form = harness.mainForm();
    form.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    // The main window is made active first, so Ctrl+G in the tree reaches it and opens the go-to
    // box.
    QTest::keyClick(form.widgets().TreeView1, Qt::Key_G, Qt::ControlModifier);
    auto* box = form.findChild<QDialog*>(QStringLiteral("GoToRecordBox"));
    QVERIFY(box && box->isVisible());
    auto* field = box->findChild<QLineEdit*>(QStringLiteral("GoToRecord_Edit"));
    auto* list = box->findChild<QListWidget*>(QStringLiteral("GoToRecord_ListBox"));
    // Neither word appears as such in any title, yet the path of record 4 is the only one listed,
    // shown as section › record.
    typeText(field, QStringLiteral("рзд сбк"));
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
    QCOMPARE(shown, QStringList{"Раздел › Собаки"});
    QCOMPARE(list->item(0)->text(), QStringLiteral("Раздел › Собаки"));
    // Return closes the box and shows the listed record, node 4.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(form.document().currentNode, harness.node(4));
}

// F3 goes from match to match in the shown record, then to the next result; Shift+F3 goes back.
void TestSearchForm::nextMatchAcrossRecords() {
    SearchHarness harness;
    QVERIFY(harness.open());
    // Searching texts and tags finds record 1 by its text and record 4 by its tag; the encrypted
    // record is not searched.
    harness.search("ёжик", false, true, true);
    QCOMPARE(harness.results(), QStringList({"Ёжики@1", "Собаки@4"}));
    // Clicking the first result selects the first match in its text.
    harness.clickResult(0);
    TSearchForm& form = harness.searchForm();
    QCOMPARE(harness.editor().textCursor().selectedText(), QStringLiteral("Ёжик"));
    // goToMatch(false) steps forward through the three matches of record 1.
    form.goToMatch(false);
    QCOMPARE(harness.editor().textCursor().selectedText(), QStringLiteral("ёжик"));
    form.goToMatch(false);
    QCOMPARE(harness.editor().textCursor().selectedText(), QStringLiteral("ЁЖИК"));
    // After the last match it moves on to the next result, record 4.
    form.goToMatch(false);
    QCOMPARE(harness.mainForm().document().currentNode, harness.node(4));
    // goToMatch(true) goes back to record 1 and selects its last match.
    form.goToMatch(true);
    QCOMPARE(harness.mainForm().document().currentNode, harness.node(1));
    QCOMPARE(harness.editor().textCursor().selectedText(), QStringLiteral("ЁЖИК"));
}

QTEST_MAIN(TestSearchForm)
#include "tst_searchform.moc"
