/*
 * Drives the main window through MainFormHarness to check the editor's menus, tool bars, zoom
 * list, read-only mode, editing commands, word wrap, tree panel and link clicks. Most tests use
 * windowWithRecord to open the template document with its first record shown. They then act
 * through menu actions, key clicks, wheel events or buttons, and read the result back from the
 * widgets the harness exposes. The zoom tests rely on the list keeping the chosen level apart from
 * the zoom a record can actually show. Each test builds its own harness and window.
 */
#include "window/PanelStatusBar.h"
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Separators become "|", so the grouping of a menu is compared together with its order in one
// list.
QStringList objectNames(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) names << (action->isSeparator() ? "|" : action->objectName());
    return names;
}

// Tool bar entries are compared by the name of the widget placed for each action, because the
// checks name buttons and the zoom list, not actions.
QStringList toolBarNames(const QToolBar& bar) {
    QStringList names;
    for (QAction* action : bar.actions())
        names << (action->isSeparator() ? "|" : bar.widgetForAction(action)->objectName());
    return names;
}

// Takes the index-th record under the first child of the first top-level item, then calls the
// form's click handler. The tests rely on that handler to show the record.
void showRecord(MainFormHarness& harness, int index) {
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(index));
    harness.form().TreeView1Click();
}

// A window with the template document open and its first record shown (read-only, as every shown
// record is).
TMainForm& windowWithRecord(MainFormHarness& harness) {
    // Each step only warns on failure, so the test goes on and its own checks report what went
    // wrong.
    TMainForm& form = harness.makeForm();
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) qWarning("the window did not become active");
    // Writes the template XML to a.scv in the harness folder, then opens that file.
    if (!harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())))
        qWarning("the document did not open");
    showRecord(harness, 0);
    return form;
}

// Types text the way a keyboard layout would, one key event per character: QTest::keyClicks takes
// Latin-1 characters only.
void typeText(QWidget& widget, const QString& text) {
    // Each character goes as one key press with Key_unknown and the character as text. The editor
    // therefore receives text input for letters that keyClicks cannot send.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// setCurrentIndex does not emit activated; that signal comes only from a user's choice. It is
// emitted here so the form handles this as a choice. A caption that is not in the list gives index
// -1.
void chooseZoom(QComboBox& list, const QString& caption) {
    list.setCurrentIndex(list.findText(caption));
    emit list.activated(list.currentIndex());
}

// A delta of 120 is one wheel notch in Qt's angle units. No pixel delta is given and the direction
// is not inverted; the event lands at (20, 20) in the viewport.
void turnWheel(RecordEditor& editor, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
               int delta = 120) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.viewport(), &wheel);
}

}  // namespace

class TestEditorView : public QObject {
    Q_OBJECT

private slots:
    void menuItems_data();
    void menuItems();
    void menusInOrder();
    void toolBarsInOrder();
    void zoomListAtStart();
    void zoomListSetsTheZoomOfItsEntry_data();
    void zoomListSetsTheZoomOfItsEntry();
    void zoomIsReappliedAfterEachShownRecord();
    void wheelShowsTheZoomInTheList_data();
    void wheelShowsTheZoomInTheList();
    void ctrlWheelMovesThroughTheList();
    void zoomChoiceOutlivesRecordsThatCannotTakeIt();
    void zoomTooLargeForAnyRecordKeepsTheChoice();
    void ctrlPlusAndMinusStepThroughTheList();
    void f5SwitchesModeEachTime_data();
    void f5SwitchesModeEachTime();
    void shownRecordIsReadOnlyUntilF5();
    void commandsInEachMode_data();
    void commandsInEachMode();
    void editorMenuRunsTheCommands();
    void wordWrap_data();
    void wordWrap();
    void f4HidesAndShowsTheTree();
    void clickedLinkOpens_data();
    void clickedLinkOpens();
};

// Captions are compared exactly, so a change to the translation breaks these rows.
void TestEditorView::menuItems_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("undo") << "mnu_Edit"
                          << "mnu_Undo"
                          << "Отменить" << QKeySequence("Ctrl+Z");
    QTest::newRow("redo") << "mnu_Edit"
                          << "mnu_Redo"
                          << "Вернуть" << QKeySequence("Ctrl+Y");
    QTest::newRow("copy") << "mnu_Edit"
                          << "mnu_Copy"
                          << "Копировать" << QKeySequence("Ctrl+C");
    QTest::newRow("cut") << "mnu_Edit"
                         << "mnu_Cut"
                         << "Вырезать" << QKeySequence("Ctrl+X");
    QTest::newRow("paste") << "mnu_Edit"
                           << "mnu_Paste"
                           << "Вставить" << QKeySequence("Ctrl+V");
    QTest::newRow("tree") << "mnu_View"
                          << "mnu_HideShowTree"
                          << "Скрыть дерево записей" << QKeySequence("F4");
    QTest::newRow("lock") << "mnu_View"
                          << "mnu_Lock"
                          << "Режим \"Только для чтения\"" << QKeySequence("F5");
    QTest::newRow("wrap") << "mnu_View"
                          << "mnu_WordWrap"
                          << "Перенос по словам" << QKeySequence();
    QTest::newRow("popup select all") << "PopupMenu_RichEdit"
                                      << "mnu_rtf_SelectAll"
                                      << "Выделить всё" << QKeySequence();
}

void TestEditorView::menuItems() {
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // The menu is found by object name anywhere under the form.
    const auto* owner = form.findChild<QMenu*>(menu);
    QVERIFY(owner);
    const auto* item = owner->findChild<QAction*>(name);
    QVERIFY(item);
    // Checks that the action is placed in that menu's list, not just owned by it.
    QVERIFY(owner->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
}

void TestEditorView::menusInOrder() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    QCOMPARE(w.mnu_Edit->title(), QStringLiteral("Правка"));
    const QList<QAction*> bar = form.menuBar()->actions();
    // Compares positions in the menu bar: File before Edit, and Edit before View.
    QVERIFY(bar.indexOf(w.mnu_File->menuAction()) < bar.indexOf(w.mnu_Edit->menuAction()));
    QVERIFY(bar.indexOf(w.mnu_Edit->menuAction()) < bar.indexOf(w.mnu_View->menuAction()));
    // The inserting commands follow these.
    QCOMPARE(objectNames(w.mnu_Edit->actions()).first(8),
             QStringList({"mnu_Undo", "mnu_Redo", "|", "mnu_Copy", "mnu_Cut", "mnu_Paste", "|",
                          "mnu_ReplaceCurrentRecord"}));
    QCOMPARE(objectNames(w.mnu_View->actions()),
             QStringList({"mnu_HideShowTree", "mnu_Lock", "mnu_PanelTags", "mnu_WordWrap"}));
    QCOMPARE(objectNames(w.PopupMenu_RichEdit->actions()).first(11),
             QStringList({"mnu_rtf_Copy", "mnu_rtf_Cut", "mnu_rtf_Paste", "|", "mnu_rtf_Undo", "mnu_rtf_Redo",
                          "|", "mnu_rtf_SelectAll", "|", "mnu_rtf_Font", "mnu_rtf_ParagraphSettings"}));
    // The wrap item starts checked while WordWrapButton starts unchecked (see toolBarsInOrder);
    // wordWrap keeps the two opposite.
    QVERIFY(w.mnu_WordWrap->isCheckable());
    QVERIFY(w.mnu_WordWrap->isChecked());
}

void TestEditorView::toolBarsInOrder() {
    MainFormHarness harness;
    harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    const QStringList first = toolBarNames(*w.ToolBar1);
    QCOMPARE(first.first(), QStringLiteral("HideShowButton"));
    // Starts one entry before UndoButton so the separator in front of it is included, then takes
    // nine entries.
    QCOMPARE(first.mid(first.indexOf("UndoButton") - 1, 9),
             QStringList({"|", "UndoButton", "RedoButton", "|", "CutButton", "CopyButton", "PasteButton", "|",
                          "ReplaceButton"}));
    const QStringList third = toolBarNames(*w.ToolBar3);
    // From LockButton to the end of the third bar, so the zoom list must come last.
    QCOMPARE(third.mid(third.indexOf("LockButton")),
             QStringList({"LockButton", "|", "WordWrapButton", "|", "ZoomViewRTF"}));
    // All three toggles start released.
    for (QToolButton* toggle : {w.HideShowButton, w.LockButton, w.WordWrapButton}) {
        QVERIFY2(toggle->isCheckable(), qPrintable(toggle->objectName()));
        QVERIFY2(!toggle->isChecked(), qPrintable(toggle->objectName()));
    }
    QCOMPARE(w.HideShowButton->toolTip(), QStringLiteral("Скрыть/показать дерево записей"));
    QCOMPARE(w.WordWrapButton->toolTip(),
             QStringLiteral("Откл./Вкл. перенос по словам в границах окна редактора"));
    QCOMPARE(w.UndoButton->toolTip(), QStringLiteral("Отменить"));
    QCOMPARE(w.PasteButton->toolTip(), QStringLiteral("Вставить"));
}

void TestEditorView::zoomListAtStart() {
    MainFormHarness harness;
    harness.makeForm();
    const QComboBox& list = *harness.widgets().ZoomViewRTF;
    // 46 entries with 100% at index 9, so nine levels lie below 100%.
    QCOMPARE(list.count(), 46);
    QCOMPARE(list.currentText(), QStringLiteral("100%"));
    QCOMPARE(list.currentIndex(), 9);
    QVERIFY(!list.isEditable());
    QCOMPARE(list.width(), 75);
    QCOMPARE(list.toolTip(), QStringLiteral("Масштаб отображения"));
    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), 100);
}

void TestEditorView::zoomListSetsTheZoomOfItsEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("percent");
    QTest::newRow("10%") << "10%" << 10;
    QTest::newRow("50%") << "50%" << 50;
    QTest::newRow("100%") << "100%" << 100;
    QTest::newRow("125%") << "125%" << 125;
    QTest::newRow("200%") << "200%" << 200;
    QTest::newRow("1000%") << "1000%" << 1000;
}

void TestEditorView::zoomListSetsTheZoomOfItsEntry() {
    QFETCH(QString, entry);
    QFETCH(int, percent);
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;

    chooseZoom(list, entry);

    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), percent);
    QCOMPARE(list.currentText(), entry);

    // An empty list followed by the close-up handler falls back to 100%.
    list.setCurrentIndex(-1);
    harness.form().ZoomViewRTFCloseUp();
    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), 100);
}

void TestEditorView::zoomIsReappliedAfterEachShownRecord() {
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    chooseZoom(list, "50%");

    // Showing another record keeps both the chosen level and the list entry.
    showRecord(harness, 1);
    QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(),
             QStringLiteral("Текст второго совета - Параграф 1 - Раздел первый"));
    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), 50);
    QCOMPARE(list.currentText(), QStringLiteral("50%"));

    chooseZoom(list, "100%");
    showRecord(harness, 2);
    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), 100);
}

void TestEditorView::wheelShowsTheZoomInTheList_data() {
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("follows");
    // The list follows only with the left button alone and no modifier; every other combination
    // leaves it where it was.
    QTest::newRow("left button") << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << true;
    QTest::newRow("no button") << Qt::MouseButtons() << Qt::KeyboardModifiers() << false;
    QTest::newRow("right button") << Qt::MouseButtons(Qt::RightButton) << Qt::KeyboardModifiers() << false;
    QTest::newRow("left and right") << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton)
                                    << Qt::KeyboardModifiers() << false;
    QTest::newRow("left with shift") << Qt::MouseButtons(Qt::LeftButton)
                                     << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
}

// The list is moved away from the zoom (without applying it) so that following the zoom shows.
void TestEditorView::wheelShowsTheZoomInTheList() {
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, follows);
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    // Moved without emitting activated, so the editor stays at 100% while the list reads 300%.
    list.setCurrentIndex(list.findText("300%"));

    turnWheel(*harness.widgets().RichEdit_Content, buttons, modifiers);

    QCOMPARE(list.currentText(), follows ? QStringLiteral("100%") : QStringLiteral("300%"));
    // A wheel without Ctrl never changes the zoom, whether or not the list follows.
    QCOMPARE(harness.widgets().RichEdit_Content->zoomPercent(), 100);
}

void TestEditorView::ctrlWheelMovesThroughTheList() {
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    RecordEditor& editor = *harness.widgets().RichEdit_Content;

    // 240 is two notches: 100% steps to 125% and then to 150%.
    turnWheel(editor, Qt::NoButton, Qt::ControlModifier, 240);
    QCOMPARE(list.currentText(), QStringLiteral("150%"));
    QCOMPARE(editor.zoomPercent(), 150);

    // Twenty notches down from 150% (index 11) is more than the list holds below, so it stops at
    // the first entry, 10%.
    turnWheel(editor, Qt::NoButton, Qt::ControlModifier, -120 * 20);
    QCOMPARE(list.currentText(), QStringLiteral("10%"));
    QCOMPARE(editor.zoomPercent(), 10);
}

// A record too long for the chosen zoom shows at the largest level it takes; the choice stays in the
// list and the next record that can take it shows at it again.
void TestEditorView::zoomChoiceOutlivesRecordsThatCannotTakeIt() {
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // Editing mode is switched on before 20000 lines replace the shown text. The checks after the
    // first record returns expect it to be too long for 10000%.
    harness.form().mnu_LockClick();
    editor.setPlainText(QStringLiteral("строка\n").repeated(20000));
    showRecord(harness, 1);
    chooseZoom(list, "10000%");
    QCOMPARE(editor.zoomPercent(), 10000);

    showRecord(harness, 0);
    QCOMPARE(list.currentText(), QStringLiteral("10000%"));
    QVERIFY2(editor.zoomPercent() > 100 && editor.zoomPercent() < 10000,
             qPrintable(QString::number(editor.zoomPercent())));
    // The level above the one shown is refused, which shows the record displays the largest level
    // it can take. levelNearest gives the index, +1 the next level, and percentOf turns it back
    // into a percent.
    QVERIFY(
        !editor.setZoomPercent(ZoomLevels::percentOf(ZoomLevels::levelNearest(editor.zoomPercent()) + 1)));
    // The keys step from the choice, not from the level the record shows.
    QTest::keyClick(&harness.form(), Qt::Key_Minus, Qt::ControlModifier);
    // 9000% is the entry just below the choice of 10000%.
    QCOMPARE(list.currentText(), QStringLiteral("9000%"));
    // Steps back up to 10000%, so the choice is that level again when the second record is shown.
    QTest::keyClick(&harness.form(), Qt::Key_Plus, Qt::ControlModifier);

    showRecord(harness, 1);
    QCOMPARE(list.currentText(), QStringLiteral("10000%"));
    QCOMPARE(editor.zoomPercent(), 10000);
}

void TestEditorView::zoomTooLargeForAnyRecordKeepsTheChoice() {
    MainFormHarness harness;
    windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    RecordEditor& editor = *harness.widgets().RichEdit_Content;

    // No record can take this level. The list keeps it, while the editor shows some lower level
    // above 100%.
    chooseZoom(list, "125000%");

    QCOMPARE(list.currentText(), QStringLiteral("125000%"));
    QVERIFY2(editor.zoomPercent() > 100, qPrintable(QString::number(editor.zoomPercent())));
    const int shown = editor.zoomPercent();
    showRecord(harness, 1);
    QCOMPARE(list.currentText(), QStringLiteral("125000%"));
    QVERIFY(editor.zoomPercent() > 100);
    showRecord(harness, 0);
    // Showing the same record again gives the same fallback level.
    QCOMPARE(editor.zoomPercent(), shown);
}

void TestEditorView::ctrlPlusAndMinusStepThroughTheList() {
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // The keys are sent to the form, while focus sits in the editor as it would for a user.
    editor.setFocus();

    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(list.currentText(), QStringLiteral("125%"));
    QCOMPARE(editor.zoomPercent(), 125);
    // Ctrl with the equals key also zooms in, reaching the next entry, 150%.
    QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(editor.zoomPercent(), 150);

    // Three steps down from 150%: 125%, then 100%, then 90%.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(list.currentText(), QStringLiteral("90%"));
    QCOMPARE(editor.zoomPercent(), 90);
}

void TestEditorView::f5SwitchesModeEachTime_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("editable");
    QTest::newRow("once: editing") << 1 << true;
    QTest::newRow("twice: read-only again") << 2 << false;
    QTest::newRow("three times: editing") << 3 << true;
}

void TestEditorView::f5SwitchesModeEachTime() {
    QFETCH(int, presses);
    QFETCH(bool, editable);
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    const MainFormWidgets& w = harness.widgets();
    // A freshly shown record starts read-only.
    QVERIFY(!w.RichEdit_Content->isEditable());

    for (int i = 0; i < presses; ++i) QTest::keyClick(&form, Qt::Key_F5);

    QCOMPARE(w.RichEdit_Content->isEditable(), editable);
    // Each press switches the mode panel text, the lock item's caption and the lock button between
    // editing and read-only. The button is checked while the record is read-only.
    QCOMPARE(w.StatusBar1->panelText(PanelStatusBar::ModePanel),
             Messages::text(editable ? "string0003" : "string0004"));
    QCOMPARE(w.mnu_Lock->text(), Messages::text(editable ? "string0005" : "string0006"));
    QCOMPARE(w.LockButton->isChecked(), !editable);
}

void TestEditorView::shownRecordIsReadOnlyUntilF5() {
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    const QString text = editor.toPlainText();
    editor.setFocus();

    // Typing into a read-only record leaves its text unchanged.
    typeText(editor, QStringLiteral("ввод"));
    QCOMPARE(editor.toPlainText(), text);

    QTest::keyClick(&form, Qt::Key_F5);
    // Ctrl+Home moves to the start, so the typed word goes in front of the text.
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    typeText(editor, QStringLiteral("ввод "));
    QCOMPARE(editor.toPlainText(), QStringLiteral("ввод ") + text);

    // Showing a record again returns to read-only.
    showRecord(harness, 1);
    QVERIFY(!editor.isEditable());
    QCOMPARE(harness.widgets().StatusBar1->panelText(PanelStatusBar::ModePanel),
             Messages::text("string0004"));
}

void TestEditorView::commandsInEachMode_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("selected");
    // The record is "Текст первого..." with "Текст" selected and "буфер" on the clipboard; in editing
    // mode one step ("X" typed at the end) can be undone.
    const QString record = QStringLiteral("Текст первого совета - Параграф 1 - Раздел первый");
    // typed.mid(5) drops "Текст", the five selected characters, from the text with X added.
    const QString typed = record + "X";
    // In editing mode cut and paste replace the selection, leaving no selection behind.
    QTest::newRow("cut, editing") << "mnu_Cut" << true << typed.mid(5) << "Текст"
                                  << "";
    // In read-only mode cut, paste and undo leave the text, the clipboard and the selection as
    // they were.
    QTest::newRow("cut, read-only") << "mnu_Cut" << false << record << "буфер"
                                    << "Текст";
    QTest::newRow("paste, editing") << "mnu_Paste" << true << "буфер" + typed.mid(5) << "буфер"
                                    << "";
    QTest::newRow("paste, read-only") << "mnu_Paste" << false << record << "буфер"
                                      << "Текст";
    // Copy works in both modes and keeps the selection.
    QTest::newRow("copy, editing") << "mnu_Copy" << true << typed << "Текст"
                                   << "Текст";
    QTest::newRow("copy, read-only") << "mnu_Copy" << false << record << "Текст"
                                     << "Текст";
    // One undo removes the typed X and clears the selection.
    QTest::newRow("undo, editing") << "mnu_Undo" << true << record << "буфер"
                                   << "";
    QTest::newRow("undo, read-only") << "mnu_Undo" << false << record << "буфер"
                                     << "Текст";
    QTest::newRow("select all, read-only") << "mnu_rtf_SelectAll" << false << record << "буфер" << record;
}

void TestEditorView::commandsInEachMode() {
    QFETCH(QString, command);
    QFETCH(bool, editable);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(QString, selected);
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    if (editable) {
        // The X is inserted through a document cursor after editing is switched on, giving the one
        // undo step the rows expect.
        form.mnu_LockClick();
        QTextCursor end(editor.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("X"));
    }
    QTextCursor cursor(editor.document());
    // Selects the first five characters, "Текст".
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 5);
    editor.setTextCursor(cursor);
    // The clipboard is set last, so the insert above cannot change it.
    QGuiApplication::clipboard()->setText(QStringLiteral("буфер"));

    // Runs the command by object name, as its menu item would.
    form.findChild<QAction*>(command)->trigger();

    QCOMPARE(editor.toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(editor.textCursor().selectedText(), selected);
}

void TestEditorView::editorMenuRunsTheCommands() {
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordEditor& editor = *w.RichEdit_Content;
    form.mnu_LockClick();
    const QString record = editor.toPlainText();

    w.mnu_rtf_SelectAll->trigger();
    // Cut after select all empties the record and puts the whole record on the clipboard.
    w.mnu_rtf_Cut->trigger();
    QCOMPARE(editor.toPlainText(), QString());
    w.mnu_rtf_Paste->trigger();
    // Pasting once from the editor's menu and once from the tool bar gives the record twice.
    w.PasteButton->click();
    QCOMPARE(editor.toPlainText(), record + record);
    w.mnu_rtf_Undo->trigger();
    // Two undos, one from the menu and one from the button, go back past both pastes to the empty
    // text.
    w.UndoButton->click();
    QCOMPARE(editor.toPlainText(), QString());
    w.mnu_rtf_Redo->trigger();
    // One redo restores one paste, the single record.
    QCOMPARE(editor.toPlainText(), record);
    w.mnu_rtf_SelectAll->trigger();
    // Cleared so that only the copy below can fill the clipboard.
    QGuiApplication::clipboard()->clear();
    w.mnu_rtf_Copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), record);

    editor.setFocus();
    // Ctrl+Z in the editor undoes that last paste again; Ctrl+Y sent to the form redoes it.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), QString());
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), record);
}

void TestEditorView::wordWrap_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("menu") << true;
    QTest::newRow("button") << false;
}

void TestEditorView::wordWrap() {
    QFETCH(bool, fromMenu);
    MainFormHarness harness;
    windowWithRecord(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordEditor& editor = *w.RichEdit_Content;
    // Words wrap at start.
    QVERIFY(editor.wrapsWords());
    // Chooses the menu or the tool bar route for each row; both must give the same states.
    const auto toggle = [&] { fromMenu ? w.mnu_WordWrap->trigger() : w.WordWrapButton->click(); };

    toggle();
    QVERIFY(!editor.wrapsWords());
    QCOMPARE(editor.lineWrapMode(), QTextEdit::NoWrap);
    QVERIFY(!w.mnu_WordWrap->isChecked());
    // The menu item and the button show opposite states: the item is checked while wrapping, the
    // button while not wrapping.
    QVERIFY(w.WordWrapButton->isChecked());

    toggle();
    QVERIFY(editor.wrapsWords());
    QVERIFY(w.mnu_WordWrap->isChecked());
    QVERIFY(!w.WordWrapButton->isChecked());
}

void TestEditorView::f4HidesAndShowsTheTree() {
    MainFormHarness harness;
    TMainForm& form = windowWithRecord(harness);
    const MainFormWidgets& w = harness.widgets();
    // The tree pane starts 150 pixels wide.
    w.Splitter1->setSizes({150, 800});
    QCOMPARE(w.Panel1->width(), 150);

    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(!w.Panel1->isVisible());
    QCOMPARE(w.Splitter1->sizes().first(), 0);
    // Polled, since the splitter handle may hide only after the event loop runs.
    QTRY_VERIFY(!w.Splitter1->handle(1)->isVisible());
    QCOMPARE(w.mnu_HideShowTree->text(), Messages::text("string0007"));
    QVERIFY(w.HideShowButton->isChecked());

    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(w.Panel1->isVisible());
    // The tree comes back 300 pixels wide, not at its earlier 150.
    QCOMPARE(w.Panel1->width(), 300);
    QTRY_VERIFY(w.Splitter1->handle(1)->isVisible());
    QCOMPARE(w.mnu_HideShowTree->text(), Messages::text("string0008"));
    QVERIFY(!w.HideShowButton->isChecked());

    w.HideShowButton->click();
    QVERIFY(!w.Panel1->isVisible());
    QVERIFY(w.HideShowButton->isChecked());
    // Dragged shut, the tree counts as hidden: the button shows it again and is released.
    w.HideShowButton->click();
    w.Splitter1->setSizes({0, 950});
    w.HideShowButton->click();
    QCOMPARE(w.Panel1->width(), 300);
    QVERIFY(!w.HideShowButton->isChecked());
}

void TestEditorView::clickedLinkOpens_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("left, opened") << Qt::LeftButton << true << QStringList{};
    QTest::newRow("left, not opened") << Qt::LeftButton << false << QStringList{"error string0073"};
    // A right click opens nothing and gives no message, even though the opener would succeed.
    QTest::newRow("right") << Qt::RightButton << true << QStringList{};
}

void TestEditorView::clickedLinkOpens() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, opens);
    QFETCH(QStringList, messages);
    MainFormHarness harness;
    windowWithRecord(harness);
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // A plain document, which opens without a question (see tst_editorlinks for the others).
    QTemporaryDir folder;
    // A folder with a non-Latin name and a space, so the link carries %20 and the opener must get
    // the decoded local path.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Мои файлы")));
    const QString document = folder.filePath(QStringLiteral("Мои файлы/a.txt"));
    writeFileBytes(document, "text");
    editor.setRecordBytes(
        recordBytes(QStringLiteral("file://") + folder.path() + QStringLiteral("/Мои%20файлы/a.txt")));
    // Whether the harness's opener reports success; a failure must produce the error line.
    harness.linksOpen = opens;
    // Links open on a click while the record is read-only.
    QVERIFY(!editor.isEditable());

    QTextCursor cursor(editor.document());
    // Position 10 is expected to lie on the link text.
    cursor.setPosition(10);
    QTest::mouseClick(editor.viewport(), button, Qt::NoModifier, editor.cursorRect(cursor).center());

    const bool left = button == Qt::LeftButton;
    // QUrl::fromLocalFile builds the file URL from the real path, which must equal the URL decoded
    // from the link.
    QCOMPARE(harness.openedLinks, left ? QList<QUrl>{QUrl::fromLocalFile(document)} : QList<QUrl>{});
    QCOMPARE(harness.dialogs.transcript(), messages);
}

QTEST_MAIN(TestEditorView)
#include "tst_editorview.moc"
