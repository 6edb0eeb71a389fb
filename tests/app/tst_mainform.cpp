/*
 * Tests the main window as a whole: File menu items, controls at start, status bar panels, the
 * order in which ProgramWindows creates and parents its windows, Escape on the search window, tray
 * behaviour on minimise, the read-only lock, accessible names of tool buttons and keyboard
 * shortcuts. Most slots build the form through MainFormHarness. windowsAreMadeInOrder and
 * escapeHidesSearchWindow construct ProgramWindows directly with scripted dialogs, which lets a
 * test record which windows already exist when a question is shown. The data-driven slots read
 * their rows from the matching _data functions.
 */
#include "window/PanelStatusBar.h"
#include "app/ProgramWindows.h"
#include "help/TAboutBox.h"
#include "config/EditorFont.h"
#include "config/TDialogSettings.h"
#include "document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "editor/TParagraphSettings.h"
#include "main_form_fixture.h"
#include "records/RecordTree.h"
#include "records/TagPanel.h"
#include "search/TSearchForm.h"
#include "tree_document_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void fileMenu_data();
    void fileMenu();
    void controlsAtStart();
    void statusBarPanels();
    void statusPanelWidensToFitItsText();
    void windowsAreMadeInOrder();
    void escapeHidesSearchWindow();
    void minimiseHidesIntoTray();
    void minimiseWithoutTrayKeepsWindowOnTaskbar();
    void trayMenuExitClosesWindow();
    void lockSwitchesModeBothWays();
    void toolButtonsAreNamedByTheirHint();
    void desktopKeys_data();
    void desktopKeys();
};

// Each row names a File menu action with its caption, shortcut and visibility; an empty
// QKeySequence means no shortcut, and only the conversion row is hidden.
void TestMainForm::fileMenu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("visible");
    QTest::newRow("new") << "mnu_NewDocument"
                         << "Новый документ" << QKeySequence("Ctrl+N") << true;
    QTest::newRow("open") << "mnu_Open"
                          << "Открыть..." << QKeySequence("Ctrl+O") << true;
    QTest::newRow("save") << "mnu_Save"
                          << "Сохранить изменения" << QKeySequence("Ctrl+S") << true;
    QTest::newRow("save as") << "mnu_SaveAs"
                             << "Сохранить как..." << QKeySequence("Ctrl+Alt+S") << true;
    QTest::newRow("close") << "mnu_CloseFile"
                           << "Закрыть файл" << QKeySequence("Ctrl+F4") << true;
    QTest::newRow("convert") << "mnu_ConvertFileToNewFormat"
                             << "Преобразовать файл в новый формат..." << QKeySequence() << false;
    QTest::newRow("export") << "mnu_ExportToRTF"
                            << "Экспорт в файл RTF..." << QKeySequence() << true;
    QTest::newRow("encrypt") << "mnu_CryptFile"
                             << "Зашифровать открытый файл..." << QKeySequence() << true;
    QTest::newRow("change password") << "mnu_ChangePasswordFile"
                                     << "Изменить пароль для файла..." << QKeySequence() << true;
    QTest::newRow("decrypt") << "mnu_DeCryptFile"
                             << "Расшифровать файл в обычный..." << QKeySequence() << true;
    QTest::newRow("print") << "mnu_PrintTopic"
                           << "Печать..." << QKeySequence("Ctrl+P") << true;
    QTest::newRow("exit") << "mnu_Exit"
                          << "Выход" << QKeySequence() << true;
}

void TestMainForm::fileMenu() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, visible);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const auto* menu = form.findChild<QMenu*>("mnu_File");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Файл"));

    // findChild only proves the action belongs to the menu object; the contains check also
    // requires it to be among the menu's actions.
    const auto* item = menu->findChild<QAction*>(name);
    QVERIFY(item);
    QVERIFY(menu->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isVisible(), visible);
    // The separator right before the hidden conversion item is hidden with it.
    const QList<QAction*> items = menu->actions();
    // indexOf(item) - 1 relies on the hidden item never being the first entry of the menu.
    if (!visible) QVERIFY(!items.at(items.indexOf(item) - 1)->isVisible());
}

void TestMainForm::controlsAtStart() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    form.show();
    const MainFormWidgets& w = harness.widgets();

    QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Скривора"));
    QCOMPARE(form.baseCaption(), QStringLiteral("Скривора"));
    // Each widget must be found by object name; the name doubles as the failure message.
    for (const char* name :
         {"Panel1", "TreeView1", "Splitter1", "Panel2", "PanelTags", "RichEdit_Content", "StatusBar1",
          "ControlBar1", "ToolBar1", "ToolBar2", "ToolBar3", "NewDocumentButton", "OpenFileButton",
          "SaveButton", "LockButton", "EditTag1", "EditTag8", "HidePanelTags"})
        QVERIFY2(form.findChild<QWidget*>(name), name);
    // At start Panel1 is 300 wide, the tree is disabled and empty, and the tag panel is hidden.
    QCOMPARE(w.Panel1->width(), 300);
    QCOMPARE(w.TreeView1->indentation(), 19);
    QVERIFY(!w.TreeView1->isEnabled());
    QCOMPARE(w.TreeView1->topLevelItemCount(), 0);
    QVERIFY(!w.PanelTags->isVisible());
    QVERIFY(!w.RichEdit_Content->isReadOnly());
    QCOMPARE(form.config().CurrentFontName, QStringLiteral("Tahoma"));
    // The editor's family is compared with what configuredEditorFont gives for a default TConfig
    // rather than with the configured name itself; the size must be 10.
    QCOMPARE(w.RichEdit_Content->font().family(), configuredEditorFont(TConfig()).family());
    QCOMPARE(w.RichEdit_Content->font().pointSize(), 10);
    QCOMPARE(w.StatusBar1->panelText(PanelStatusBar::ModePanel), QString());
    QVERIFY(!w.LockButton->isChecked());
    QCOMPARE(w.TrayIcon->objectName(), QStringLiteral("TrayIcon"));
    QCOMPARE(w.TrayIcon->toolTip(), QStringLiteral("Скривора"));
    QVERIFY(!w.TrayIcon->isVisible());
    QCOMPARE(w.TrayPopupMenu->actions(), QList<QAction*>{w.mnu_tray_Exit});
    QCOMPARE(w.mnu_tray_Exit->text(), QStringLiteral("Выход"));
    QVERIFY(form.acceptDrops());
    QVERIFY(form.document().contentDigest.isEmpty());
}

void TestMainForm::statusBarPanels() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // StatusPanel0 to StatusPanel3 have fixed widths: both minimum and maximum equal the listed
    // value.
    const QList<int> widths{200, 300, 250, 150};
    for (int i = 0; i < widths.size(); ++i) {
        const auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        QVERIFY(panel);
        QCOMPARE(panel->minimumWidth(), widths[i]);
        QCOMPARE(panel->maximumWidth(), widths[i]);
    }
}

void TestMainForm::statusPanelWidensToFitItsText() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    PanelStatusBar& bar = *form.widgets().StatusBar1;
    auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusPanel3"));
    // Sixty W characters are meant to be wider than panel 3's 150 pixels, so setting them forces
    // the panel to widen.
    const QString longText(60, QLatin1Char('W'));

    bar.setPanelText(PanelStatusBar::RecordKindPanel, longText);
    QVERIFY(panel->width() > panel->fontMetrics().horizontalAdvance(longText));

    const int widened = panel->width();
    // Shorter text does not shrink the panel back; the widened width stays.
    bar.setPanelText(PanelStatusBar::RecordKindPanel, QStringLiteral("W"));
    QCOMPARE(panel->width(), widened);
}

void TestMainForm::windowsAreMadeInOrder() {
    ScriptedUserDialogs dialogs;
    QTemporaryDir folder;
    const QString fileName = writeDocument(folder.filePath("a.scv"), templateXml());
    QStringList windowsWhenAsked;
    // Each time a dialog is shown, the named top-level windows are recorded, so the list shows
    // what existed when the question came.
    dialogs.onShown = [&] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (!window->objectName().isEmpty()) windowsWhenAsked << window->objectName();
    };
    // One Yes is scripted; scriptFinished at the end checks that it was used.
    dialogs.answer(Answer::Yes);

    ProgramWindows windows(dialogs, {fileName});

    // When the question was shown, the main form already existed but none of the four later
    // windows did.
    QVERIFY(windowsWhenAsked.contains("MainForm"));
    for (const char* later : {"AboutBox", "SearchForm", "DialogSettings", "ParagraphSettings"})
        QVERIFY2(!windowsWhenAsked.contains(later), later);
    QVERIFY(windows.mainForm().document().isOpen());
    TMainForm* main = &windows.mainForm();
    QCOMPARE(windows.aboutBox().parent(), main);
    QCOMPARE(windows.searchForm().parent(), main);
    QCOMPARE(windows.dialogSettings().parent(), main);
    QCOMPARE(windows.paragraphSettings().parent(), main);
    // children() lists children in the order they were added, so these index comparisons fix the
    // order About, Search, Settings, Paragraph.
    const QList<QObject*> children = main->children();
    const qsizetype about = children.indexOf(&windows.aboutBox());
    QVERIFY(about < children.indexOf(&windows.searchForm()));
    QVERIFY(children.indexOf(&windows.searchForm()) < children.indexOf(&windows.dialogSettings()));
    QVERIFY(children.indexOf(&windows.dialogSettings()) < children.indexOf(&windows.paragraphSettings()));
    QCOMPARE(windows.aboutBox().windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(windows.searchForm().windowTitle(), QStringLiteral("Поиск записей"));
    QVERIFY(!windows.aboutBox().isVisible());
    QVERIFY(!windows.searchForm().isVisible());
    QVERIFY(dialogs.scriptFinished());
}

void TestMainForm::escapeHidesSearchWindow() {
    ScriptedUserDialogs dialogs;
    ProgramWindows windows(dialogs, {});
    TMainForm& form = windows.mainForm();
    form.show();
    windows.searchForm().show();
    // The main form must be active so that the key goes to the editor while the search window is
    // shown.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(form.widgets().RichEdit_Content, Qt::Key_Escape);

    QVERIFY(!windows.searchForm().isVisible());
    QVERIFY(form.isVisible());
}

void TestMainForm::minimiseHidesIntoTray() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // setTrayCheck replaces the tray-availability test, so the result does not depend on the
    // desktop running the test.
    form.setTrayCheck([] { return true; });
    form.show();

    form.showMinimized();

    // QTRY_VERIFY polls, so the hiding may happen after showMinimized returns.
    QTRY_VERIFY(!form.isVisible());
    // The minimised state is cleared on the way into the tray, so the window comes back at normal
    // size.
    QVERIFY(!form.isMinimized());
    QVERIFY(harness.widgets().TrayIcon->isVisible());

    // A click on the tray icon shows the window again and hides the icon.
    form.TrayIconClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(!harness.widgets().TrayIcon->isVisible());
}

// A desktop without a tray could never give a hidden window back.
void TestMainForm::minimiseWithoutTrayKeepsWindowOnTaskbar() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    form.setTrayCheck([] { return false; });
    form.show();

    form.showMinimized();
    // The fixed 50 ms wait gives any hiding a chance to happen before checking that it did not.
    QTest::qWait(50);

    QVERIFY(form.isVisible());
    QVERIFY(form.isMinimized());
    QVERIFY(!harness.widgets().TrayIcon->isVisible());
}

void TestMainForm::trayMenuExitClosesWindow() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    form.setTrayCheck([] { return true; });
    form.show();
    form.showMinimized();
    QTRY_VERIFY(harness.widgets().TrayIcon->isVisible());
    // windowClosed must be emitted exactly once by the tray Exit item, and the tray icon must be
    // gone afterwards.
    QSignalSpy closed(&form, &TMainForm::windowClosed);

    harness.widgets().mnu_tray_Exit->trigger();

    QCOMPARE(closed.size(), 1);
    QVERIFY(!harness.widgets().TrayIcon->isVisible());
}

void TestMainForm::lockSwitchesModeBothWays() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const MainFormWidgets& w = harness.widgets();

    w.mnu_Lock->trigger();
    QVERIFY(w.RichEdit_Content->isReadOnly());
    QVERIFY(w.LockButton->isChecked());
    QCOMPARE(w.StatusBar1->panelText(PanelStatusBar::ModePanel),
             QStringLiteral("Режим \"Только для чтения\""));
    QCOMPARE(w.mnu_Lock->text(), QStringLiteral("Включить режим редактирования"));

    w.LockButton->click();
    QVERIFY(!w.RichEdit_Content->isReadOnly());
    QVERIFY(!w.LockButton->isChecked());
    QCOMPARE(w.StatusBar1->panelText(PanelStatusBar::ModePanel), QStringLiteral("Режим редактирования"));
    QCOMPARE(w.mnu_Lock->text(), QStringLiteral("Включить режим \"Только для чтения\""));
    Q_UNUSED(form);
}

// Screen readers announce a picture-only button by its accessible name, which follows the hint also
// when the hint changes later.
void TestMainForm::toolButtonsAreNamedByTheirHint() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // Only tool buttons whose object names end in Button are checked, and there must be at least
    // ten.
    const QList<QToolButton*> buttons =
        form.widgets().ControlBar1->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("Button$")));
    QVERIFY(buttons.size() >= 10);
    for (const QToolButton* button : buttons) {
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(button->accessibleName(), button->toolTip());
    }
    // Setting a new tooltip later must change the accessible name along with it.
    harness.widgets().SaveButton->setToolTip(QStringLiteral("Save"));
    QCOMPARE(harness.widgets().SaveButton->accessibleName(), QStringLiteral("Save"));
}

// Each row gives a key, the widget that holds focus, the action or button the key should reach,
// whether it runs and the questions expected; Delete and Insert reach the tree commands only when
// the tree has focus.
void TestMainForm::desktopKeys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("Ctrl+B bold") << QKeySequence("Ctrl+B") << "RichEdit_Content"
                                 << "BoldFont" << true << QStringList();
    QTest::newRow("Ctrl+I italic") << QKeySequence("Ctrl+I") << "RichEdit_Content"
                                   << "ItalicFont" << true << QStringList();
    QTest::newRow("Ctrl+U underline") << QKeySequence("Ctrl+U") << "RichEdit_Content"
                                      << "UnderlineFont" << true << QStringList();
    QTest::newRow("Ctrl+Q quits") << QKeySequence("Ctrl+Q") << "TreeView1"
                                  << "mnu_Exit" << true << QStringList();
    QTest::newRow("Delete in the tree")
        << QKeySequence(Qt::Key_Delete) << "TreeView1"
        << "mnu_tree_DeleteElement" << true << QStringList{"ask warning string0018"};
    QTest::newRow("Insert in the tree")
        << QKeySequence(Qt::Key_Insert) << "TreeView1"
        << "mnu_tree_AddElement" << true << QStringList{"ask warning string0014"};
    QTest::newRow("Delete in the editor spares the tree")
        << QKeySequence(Qt::Key_Delete) << "RichEdit_Content"
        << "mnu_tree_DeleteElement" << false << QStringList();
    QTest::newRow("Insert in the editor spares the tree")
        << QKeySequence(Qt::Key_Insert) << "RichEdit_Content"
        << "mnu_tree_AddElement" << false << QStringList();
}

// The key reaches the command through the same item or button the mouse would use.
void TestMainForm::desktopKeys() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, command);
    QFETCH(bool, runs);
    QFETCH(QStringList, asked);
    MainFormHarness harness;
    // The tree test document is opened and node A/A1/a12 is selected so the tree commands have an
    // item to act on.
    openTreeTestDocument(harness);
    clickNode(harness, QStringLiteral("A/A1/a12"));
    TMainForm& form = harness.form();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* target = form.findChild<QWidget*>(focus);
    target->setFocus();
    QObject* commandObject = form.findChild<QObject*>(command);
    QVERIFY(commandObject);
    // An action is watched through triggered and anything else through clicked, so the named
    // object must be one or the other.
    const bool isAction = qobject_cast<QAction*>(commandObject) != nullptr;
    QSignalSpy ran(commandObject, isAction ? SIGNAL(triggered(bool)) : SIGNAL(clicked(bool)));
    // One No is scripted per expected question; the transcript and scriptFinished checks then
    // require exactly those questions and every answer used.
    for (int n = 0; n < asked.size(); ++n) harness.dialogs.answer(Answer::No);

    QTest::keySequence(target, key);

    QCOMPARE(ran.size(), runs ? 1 : 0);
    QCOMPARE(harness.dialogs.transcript(), asked);
    QVERIFY(harness.dialogs.scriptFinished());
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
