// Spell checking in the record editor: underlines drawn over the text without entering it, the pop-up
// menu's suggestions, the user's words, and the word being typed.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/scripted_dialogs_fixture.h"
#include "config/ColourTheme.h"
#include "document/RecordText.h"
#include "editor/EditorSpelling.h"
#include "editor/ReadableColour.h"
#include "editor/RecordEditor.h"
#include "editor/SpellingPopupItems.h"
#include "editor/SpellingUnderlines.h"
#include "records/RecordTree.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::MainFormHarness;
using scrivora::testing::ScriptedUserDialogs;

namespace {

// Opens with WriteOnly, which creates or truncates the file. If the open fails, QVERIFY records a
// test failure and returns from this helper only, and nothing is written.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Wraps a body in a minimal RTF record with font f0 as the default and f1 declared as a second
// font. For example, rtfOf("the") ends in "\\pard\\f0\\fs20 the\\par}". The underlinedWords rows
// switch text to f1 to check that text in that font is passed over.
QByteArray rtfOf(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
           "\\pard\\f0\\fs20 " + body + "\\par}";
}

// The words of the editor's text that carry a wavy underline, in order.
QStringList wavyWords(const QTextDocument& document) {
    // Reads each block layout's added format ranges, not the document's character formats. The
    // underlines are drawn there without entering the text. An empty document gives an empty list.
    QStringList words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words.append(block.text().mid(range.start, range.length));
    return words;
}

// Returns the first action whose text matches exactly, or nullptr. Tests use a null result to
// assert that an item is absent from the menu.
QAction* itemNamed(const QMenu& menu, const QString& text) {
    for (QAction* item : menu.actions())
        if (item->text() == text) return item;
    return nullptr;
}

}  // namespace

// init() builds a fresh editor, popup menu, toggle action and dictionaries menu for each test. The
// temporary folder, the dictionary files and places_ last for the whole run.
class SpellingEditorTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Options file, personal words file and dictionary folder list, all inside folder_. The
    // session under test therefore loads only the two dictionaries written here, and added words
    // land in the folder.
    SpellingSession::Places places_;
    // Stands in for the user's answers to dialogs; it is handed to EditorSpelling in init().
    ScriptedUserDialogs dialogs_;
    std::unique_ptr<RecordEditor> editor_;
    std::unique_ptr<QMenu> popup_;
    std::unique_ptr<QAction> toggle_;
    std::unique_ptr<QMenu> dictionaries_;
    EditorSpelling* spelling_ = nullptr;

    // Loads a record, sets the editing mode and blocks until the underlines are current.
    void show(const QByteArray& rtf, bool editable);
    void waitUntilChecked();
    // Screen point inside the first occurrence of a word, used to fake a right-click there.
    QPoint pointOf(const QString& word) const;
    // The object whose searchStarted and searchFinished signals the popup tests spy on.
    SpellingPopupItems* popupItems() const { return spelling_->findChild<SpellingPopupItems*>(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void underlinesLeaveTheRecordAlone();
    void misspelledWordOnADarkPageReadsAndIsUnderlined();
    void underlinedWords_data();
    void underlinedWords();
    void suggestionReplacesAsOneUndoStep();
    void menuOpensBeforeTheSuggestionsAreFound();
    void oneSearchRunsAtATime();
    void readOnlyOffersNoReplacement();
    void addedAndIgnoredWordsLoseTheirLine_data();
    void addedAndIgnoredWordsLoseTheirLine();
    void wordBeingTypedWaitsForTheCaret();
    void longRecordIsCheckedInTheBackground();
    void switchedOffDrawsNothing();
    void checkedRecordLeavesTheDocumentUnchanged();
};

void SpellingEditorTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // The main window's own options and word list stay out of the user's.
    qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toLocal8Bit());
    // Two tiny dictionaries. The first .dic line is the entry count (8 and 3), and TRY lists the
    // letters that suggestions may try. xx_XX holds eight English words and yy_YY holds three
    // Russian ones.
    writeFile(folder_.filePath(QStringLiteral("xx_XX.aff")), "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyz\n");
    writeFile(folder_.filePath(QStringLiteral("xx_XX.dic")), "8\nthe\ncat\nsat\non\nmat\nand\ndog\nran\n");
    writeFile(folder_.filePath(QStringLiteral("yy_YY.aff")), "SET UTF-8\nTRY абвгдеёжзийклмнопрстуфхцчшщъыьэюя\n");
    writeFile(folder_.filePath(QStringLiteral("yy_YY.dic")), "3\nкот\nсидел\nдома\n");
    // Options file, personal words file and a one-entry list of dictionary folders.
    places_ = {folder_.filePath(QStringLiteral("spelling.ini")), folder_.filePath(QStringLiteral("words.txt")),
               {folder_.path()}};
}

void SpellingEditorTest::init() {
    // Written before EditorSpelling is constructed, so the session starts switched on with both
    // dictionaries active, as checked below.
    QVERIFY((SpellingOptions{true, {"xx_XX", "yy_YY"}}.write(places_.optionsFile)));
    // Removes the personal file, so a word added by one test does not hide an underline in the
    // next.
    QFile::remove(places_.personalFile);
    editor_ = std::make_unique<RecordEditor>();
    editor_->resize(600, 400);
    popup_ = std::make_unique<QMenu>();
    // The menu starts with one item of its own. A size of 1 later means spelling added nothing.
    popup_->addAction(QStringLiteral("Копировать"));
    editor_->setPopupMenu(popup_.get());
    toggle_ = std::make_unique<QAction>();
    dictionaries_ = std::make_unique<QMenu>();
    spelling_ = new EditorSpelling(*editor_, {*popup_, *toggle_, *dictionaries_}, dialogs_, QString(), places_);
    QCOMPARE(spelling_->session().activeNames(), (QStringList{"xx_XX", "yy_YY"}));
    // Dictionary loading finishes asynchronously; QTRY polls until the session reports ready.
    QTRY_VERIFY(spelling_->session().isReady());
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
}

void SpellingEditorTest::cleanup() {
    // The editor is reset before the menus and action that were passed to EditorSpelling by
    // reference, so they still exist while the editor is torn down.
    editor_.reset();
    popup_.reset();
    dictionaries_.reset();
    toggle_.reset();
}

void SpellingEditorTest::show(const QByteArray& rtf, bool editable) {
    // Bytes are always loaded with the editor editable; the requested mode is applied only after
    // loading.
    editor_->setEditable(true);
    editor_->setRecordBytes(rtf);
    editor_->setEditable(editable);
    waitUntilChecked();
}

void SpellingEditorTest::waitUntilChecked() {
    // A shared machine may take a while over the long record.
    QTRY_VERIFY_WITH_TIMEOUT(spelling_->underlines().isUpToDate(), 30000);
    // Runs pending events once more before the caller reads the layout's formats.
    QCoreApplication::processEvents();
}

QPoint SpellingEditorTest::pointOf(const QString& word) const {
    QTextCursor cursor = editor_->document()->find(word);
    // Steps one character into the word so the point falls inside it rather than on its left edge.
    // For "cta" at position 4, the cursor goes to 5, between 'c' and 't'.
    cursor.setPosition(cursor.selectionStart() + 1);
    return editor_->cursorRect(cursor).center();
}

// The expected list runs across both paragraphs in order, and includes the bold "mta". The later
// checks show that checking left the bytes, digest, modified flag and undo history untouched. The
// bytes also gain no RTF "ulwave" control word.
void SpellingEditorTest::underlinesLeaveTheRecordAlone() {
    const QByteArray rtf = rtfOf("the catt sat on the {\\b mta} and \\'ea\\'ee\\'f2\\'f2\\par dgo ran");
    editor_->setRecordBytes(rtf);
    const QByteArray stored = editor_->recordBytes();
    const QString digest = editor_->contentDigest();
    // Cleared after loading, so any change made by the spell check would show as modified.
    editor_->document()->setModified(false);
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), (QStringList{"catt", "mta", "котт", "dgo"}));
    QCOMPARE(editor_->recordBytes(), stored);
    QCOMPARE(editor_->contentDigest(), digest);
    QVERIFY(!editor_->document()->isModified());
    QVERIFY(!editor_->document()->isUndoAvailable());
    QVERIFY(!editor_->recordBytes().contains("ulwave"));
}

// The wavy line goes over the colour the word is drawn in on a dark page, not in place of it.
void SpellingEditorTest::misspelledWordOnADarkPageReadsAndIsUnderlined() {
    editor_->setPalette(ColourTheme::darkPalette());
    // The text colour is entry 1 of the colour table, red 0, green 0 and blue 128, on a dark page.
    editor_->setRecordBytes("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}"
                            "{\\colortbl ;\\red0\\green0\\blue128;}\\pard\\f0\\fs20\\cf1 the cat dgo ran\\par}");
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"dgo"});
    // Every range must keep a foreground readable against the dark Base colour. Only the wavy
    // range is required to have a red underline.
    for (const QTextLayout::FormatRange& range : editor_->document()->firstBlock().layout()->formats()) {
        QVERIFY(ReadableColour::contrast(range.format.foreground().color(),
                                         ColourTheme::darkPalette().color(QPalette::Base)) >=
                ReadableColour::TextContrast);
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            QCOMPARE(range.format.underlineColor(), QColor(Qt::red));
    }
}

void SpellingEditorTest::underlinedWords_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("underlined");
    // "кот" is in yy_YY, while the second Russian word is expected underlined as "сидела"; both
    // dictionaries apply within one paragraph.
    QTest::newRow("both languages in one paragraph")
        << QByteArray("the cta \\'ea\\'ee\\'f2 \\'f1\\'e8\\'e4\\'e5\\'eb\\'e0 dgo") << QStringList{"cta", "сидела", "dgo"};
    QTest::newRow("code font passed over") << QByteArray("the cta {\\f1 dgo rann} mta") << QStringList{"cta", "mta"};
    QTest::newRow("addresses, paths and digits passed over")
        << QByteArray("see https://exmaple.org/pth /usr/shre cat2 hte@exmaple.org") << QStringList{"see"};
    // Capitalised and upper-case forms of dictionary words pass, while "DGO" is underlined.
    QTest::newRow("capitalised words") << QByteArray("The Cat. THE DGO") << QStringList{"DGO"};
}

void SpellingEditorTest::underlinedWords() {
    QFETCH(QByteArray, body);
    QFETCH(QStringList, underlined);
    show(rtfOf(body), false);
    QCOMPARE(wavyWords(*editor_->document()), underlined);
}

void SpellingEditorTest::suggestionReplacesAsOneUndoStep() {
    show(rtfOf("the {\\b cta} sat"), true);
    const QByteArray before = editor_->recordBytes();
    // Emits the editor's signal directly, as a right-click at that point would.
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    // Suggestions arrive asynchronously, so QTRY polls until "cat" appears.
    QTRY_VERIFY(itemNamed(*popup_, QStringLiteral("cat")));
    QAction* suggestion = itemNamed(*popup_, QStringLiteral("cat"));
    QCOMPARE(popup_->actions().indexOf(suggestion), 0);
    QVERIFY(itemNamed(*popup_, QStringLiteral("Добавить в словарь")));
    QVERIFY(itemNamed(*popup_, QStringLiteral("Пропустить")));
    suggestion->trigger();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("the cat sat"));
    QTextCursor replaced = editor_->document()->find(QStringLiteral("cat"));
    // The replacement keeps the bold format of the word it replaced.
    QVERIFY(replaced.charFormat().font().bold());
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), QStringList());
    // A single undoStep restores the exact bytes and leaves nothing more to undo. The replacement
    // was therefore one step, and checking added no steps of its own.
    editor_->undoStep();
    QCOMPARE(editor_->recordBytes(), before);
    QVERIFY(!editor_->document()->isUndoAvailable());
}

// Looking for suggestions takes the dictionaries a while: the menu is filled without them, and they
// take the place of the line that says they are being looked for.
void SpellingEditorTest::menuOpensBeforeTheSuggestionsAreFound() {
    show(rtfOf("the cta sat"), true);
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    // Right after the emit, the first item is a disabled placeholder. The add and ignore items are
    // already present.
    QCOMPARE(popup_->actions().value(0)->text(), QStringLiteral("Поиск вариантов..."));
    QVERIFY(!popup_->actions().value(0)->isEnabled());
    QVERIFY(!itemNamed(*popup_, QStringLiteral("cat")));
    QVERIFY(itemNamed(*popup_, QStringLiteral("Пропустить")));
    QTRY_VERIFY(itemNamed(*popup_, QStringLiteral("cat")));
    QVERIFY(!itemNamed(*popup_, QStringLiteral("Поиск вариантов...")));
    QCOMPARE(popup_->actions().indexOf(itemNamed(*popup_, QStringLiteral("cat"))), 0);

    // Suggestions found for a menu prepared before are not added to the next one.
    QSignalSpy finished(popupItems(), &SpellingPopupItems::searchFinished);
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("sat")));
    // "sat" is spelled right, so only the search started for "cta" finishes. Its results are
    // dropped, leaving the single item from init().
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(popup_->actions().size(), 1);
}

// Right-clicks coming faster than the dictionaries answer run one search at a time: the words of the
// menus prepared meanwhile are forgotten but the latest, looked for next and shown.
void SpellingEditorTest::oneSearchRunsAtATime() {
    show(rtfOf("the cta sat dgo"), true);
    QSignalSpy started(popupItems(), &SpellingPopupItems::searchStarted);
    QSignalSpy finished(popupItems(), &SpellingPopupItems::searchFinished);
    // Four menus are requested before the first search can answer.
    for (const char* word : {"cta", "dgo", "cta", "dgo"})
        emit editor_->popupMenuAbout(pointOf(QString::fromLatin1(word)));
    // Only the first "cta" has started a search so far.
    QCOMPARE(started.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QCOMPARE(started.count(), 2);
    // The second search is for the latest word, "dgo". The two menus in between were dropped.
    QCOMPARE(started.at(1).at(0).toString(), QStringLiteral("dgo"));
    QVERIFY(itemNamed(*popup_, QStringLiteral("dog")));
    QVERIFY(!itemNamed(*popup_, QStringLiteral("cat")));
    QVERIFY(!itemNamed(*popup_, QStringLiteral("Поиск вариантов...")));
}

void SpellingEditorTest::readOnlyOffersNoReplacement() {
    // The record is read-only, so no suggestions are looked for.
    show(rtfOf("the cta sat"), false);
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    QVERIFY(!itemNamed(*popup_, QStringLiteral("cat")));
    QVERIFY(itemNamed(*popup_, QStringLiteral("Пропустить")));
    // Four items in all, counting the one added in init().
    QCOMPARE(popup_->actions().size(), 4);
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("sat")));
    // The menu is rebuilt for each request; a correct word gets nothing added.
    QCOMPARE(popup_->actions().size(), 1);
}

void SpellingEditorTest::addedAndIgnoredWordsLoseTheirLine_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("wordsFile");
    QTest::newRow("added") << QStringLiteral("Добавить в словарь") << QByteArray("cta\n");
    // Ignoring writes nothing, so the words file never exists.
    QTest::newRow("ignored") << QStringLiteral("Пропустить") << QByteArray();
}

void SpellingEditorTest::addedAndIgnoredWordsLoseTheirLine() {
    QFETCH(QString, item);
    QFETCH(QByteArray, wordsFile);
    // "cta" appears in both paragraphs, and both lose their underline after one command.
    show(rtfOf("the cta sat\\par cta dgo"), false);
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    itemNamed(*popup_, item)->trigger();
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"dgo"});
    QFile words(places_.personalFile);
    // When the file was never written, the open fails and an empty array is compared.
    QCOMPARE(words.open(QIODevice::ReadOnly) ? words.readAll() : QByteArray(), wordsFile);
}

void SpellingEditorTest::wordBeingTypedWaitsForTheCaret() {
    show(rtfOf("the"), true);
    editor_->setFocus();
    editor_->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_.get(), QStringLiteral(" dgo"));
    waitUntilChecked();
    // The caret still sits right after "dgo", so it is not underlined yet.
    QCOMPARE(wavyWords(*editor_->document()), QStringList());
    QTest::keyClicks(editor_.get(), QStringLiteral(" ran"));
    waitUntilChecked();
    // Typing on moves the caret past "dgo", which is now underlined. "ran" is correct.
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"dgo"});
    QTest::keyClicks(editor_.get(), QStringLiteral(" rna"));
    // Home moves the caret away from "rna" without typing, and that alone gets it checked.
    QTest::keyClick(editor_.get(), Qt::Key_Home);
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), (QStringList{"dgo", "rna"}));
}

void SpellingEditorTest::longRecordIsCheckedInTheBackground() {
    QByteArray body;
    // 20000 paragraphs of dictionary words, with one misspelling at the very end.
    for (int i = 0; i < 20000; ++i) body += "the cat sat on the mat and the dog ran\\par ";
    body += "the cat dgo";
    editor_->setRecordBytes(rtfOf(body));
    // Checking has not finished when setRecordBytes returns.
    QVERIFY(!spelling_->underlines().isUpToDate());
    waitUntilChecked();
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"dgo"});
}

void SpellingEditorTest::switchedOffDrawsNothing() {
    show(rtfOf("the cta"), false);
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"cta"});
    toggle_->trigger();
    // Switching off removes the underlines at once, with no wait.
    QCOMPARE(wavyWords(*editor_->document()), QStringList());
    emit editor_->popupMenuAbout(pointOf(QStringLiteral("cta")));
    QCOMPARE(popup_->actions().size(), 1);
    // The switch is written to the options file.
    QVERIFY(!SpellingOptions::read(places_.optionsFile).enabled);
    toggle_->trigger();
    waitUntilChecked();
    // Switching back on brings the underline back after a fresh check.
    QCOMPARE(wavyWords(*editor_->document()), QStringList{"cta"});
}

// The whole window, with the system's dictionaries: a record checked in editing mode and left again
// counts as unchanged and is stored as it was.
void SpellingEditorTest::checkedRecordLeavesTheDocumentUnchanged() {
    // Runs only when the system Hunspell dictionaries are installed.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/ru_RU.aff")) ||
        !QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.aff")))
        QSKIP("the system's Hunspell dictionaries are not installed");
    // The record's text goes, HTML-escaped, into the first of two items nested in two sections.
    const QString text = storedRecordText(rtfOf("\\'dd\\'f2\\'ee \\'f2\\'e5\\'f1\\'f2\\'f2 of the sistem"));
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpcontents>"
                                          "<section title=\"А\"><section title=\"Б\"><item title=\"В\">%1</item>"
                                          "<item title=\"Г\">x</item></section></section></helpcontents>")
                               .arg(text.toHtmlEscaped())
                               .toUtf8();
    MainFormHarness harness;
    harness.makeForm();
    QVERIFY(harness.openDocument(testing::writeDocument(harness.path(QStringLiteral("a.scv")), xml)));
    harness.editFirstRecord();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // The form's editor carries its EditorSpelling as a child.
    auto* spelling = editor.findChild<EditorSpelling*>();
    QVERIFY(spelling);
    // Loading the system dictionaries can take up to 20000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(spelling->session().isReady(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(spelling->underlines().isUpToDate(), 30000);
    QCOMPARE(wavyWords(*editor.document()), (QStringList{"тестт", "sistem"}));
    // The form reports no change before and after TreeView1Changing(true). The underlines drawn
    // while checking did not reach what it compares.
    QVERIFY(!harness.form().IsDocumentChanged());
    harness.form().TreeView1Changing(true);
    QVERIFY(!harness.form().IsDocumentChanged());
}

// QTEST_MAIN supplies main() and runs each private slot in turn. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SpellingEditorTest)
#include "tst_spellingeditor.moc"
