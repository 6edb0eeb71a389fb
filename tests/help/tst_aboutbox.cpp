/*
 * Checks the About box and the help window: which clicks and keys close them, how the About box
 * applies language-file entries and reports one it cannot read, which manual file is chosen, and
 * how the help window navigates, names itself to accessibility tools and labels its buttons. Each
 * test builds a MainFormHarness whose scripted dialogs record every message shown, and the help
 * tests open the manual through the main form's menu handlers before inspecting the HelpWindow it
 * returns.
 */
#include "help/HelpWindow.h"
#include "help/TAboutBox.h"
#include "app/document_files_fixture.h"
#include "localization/Messages.h"
#include "localization/language_fixture.h"
#include "settings/ProgramPaths.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void clicksThatClose_data();
    void clicksThatClose();
    void escapeCloses();
    void localizationWalk();
    void walkErrorIsReported();
    void helpFileChoice_data();
    void helpFileChoice();
    void helpWindowFollowsLinks();
    void helpWindowIsAWindowToScreenReaders();
    void helpWindowClosesWithEscapeAndNamesItsButtons();
};

// Every part of the box closes it when clicked, except the identifier field Edit1.
void AboutBoxTest::clicksThatClose_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("closes");
    QTest::newRow("version label") << "Version" << true;
    QTest::newRow("comments label") << "Comments" << true;
    QTest::newRow("picture") << "ProgramIcon" << true;
    QTest::newRow("panel") << "Panel1" << true;
    QTest::newRow("the box itself") << "AboutBox" << true;
    QTest::newRow("identifier field") << "Edit1" << false;
}

void AboutBoxTest::clicksThatClose() {
    QFETCH(QString, control);
    QFETCH(bool, closes);
    MainFormHarness harness;
    TAboutBox box(harness.dialogs);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box's own object name stands for the box itself, since findChild searches only its
    // children.
    QWidget* target = control == box.objectName() ? &box : box.findChild<QWidget*>(control);
    QVERIFY(target);
    // Edit1 sits on the second tab, so the tab is switched with the change handler and the field
    // shown; otherwise the click would land on a hidden widget.
    if (control == "Edit1") {
        box.TabControl_AboutChange(1);
        target->show();
    }
    // The click lands two pixels in from the top-left corner, inside even a small label.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(box.isVisible(), !closes);
}

void AboutBoxTest::escapeCloses() {
    MainFormHarness harness;
    TAboutBox box(harness.dialogs);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
}

// Each entry probes the walk that sets the box's texts. The checks below expect that the
// upper-case VERSION key still reaches the Version label, that a Hint entry leaves the Comments
// caption with its built-in text, and that the window title comes from the AboutBox entry whatever
// its selector, while the lower-case aboutbox Caption entry does not replace it.
void AboutBoxTest::localizationWalk() {
    MainFormHarness harness;
    startWithLanguage(harness, "english",
                      entry("VERSION", "Caption", "Version 9") + entry("Comments", "Hint", "ignored") +
                          entry("AboutBox", "anything", "About") + entry("aboutbox", "Caption", "ignored") +
                          entry("TabControl_About", "string1", "Information"));
    TAboutBox box(harness.dialogs);
    box.show();
    QCOMPARE(box.Version->text(), QStringLiteral("Version 9"));
    QVERIFY(box.Comments->text().startsWith("Программа"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.TabControl_About->tabText(0), QStringLiteral("Information"));
    // None of these entries may produce a dialog.
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void AboutBoxTest::walkErrorIsReported() {
    MainFormHarness harness;
    startWithLanguage(harness, "english",
                      entry("Version", "Caption", "Version 9") +
                          "<item key=\"Copyright\" property=\"Caption\">a<b/></item>" +
                          entry("Comments", "Caption", "never reached"));
    TAboutBox box(harness.dialogs);
    box.show();
    QCOMPARE(box.Version->text(), QStringLiteral("Version 9"));
    QVERIFY(box.Comments->text().startsWith("Программа"));
    QCOMPARE(harness.dialogs.messageTexts().size(), 1);
    // The language is active and lacks the two keys of the box's report: they are empty texts.
    QVERIFY(harness.dialogs.messageTexts().first().startsWith("\r\"the text of entry \"Copyright\""));
}

void AboutBoxTest::helpFileChoice_data() {
    QTest::addColumn<bool>("languageLoaded");
    QTest::addColumn<bool>("englishExists");
    QTest::addColumn<QString>("manual");
    QTest::newRow("built-in texts, English manual present") << false << true << "scrivora.html";
    // The English manual is chosen only when a language file is loaded and that file exists;
    // otherwise the default manual is used.
    QTest::newRow("language loaded, English manual present") << true << true << "scrivora_en.html";
    QTest::newRow("language loaded, no English manual") << true << false << "scrivora.html";
}

void AboutBoxTest::helpFileChoice() {
    QFETCH(bool, languageLoaded);
    QFETCH(bool, englishExists);
    QFETCH(QString, manual);
    QTemporaryDir folder;
    writeFileBytes(folder.filePath("manual/scrivora.html"), "<html/>");
    if (englishExists) writeFileBytes(folder.filePath("manual/scrivora_en.html"), "<html/>");
    // The first path points at the temporary folder, so chooseManualFile resolves the manual
    // subfolder under it.
    ProgramPaths::setCurrent({folder.path(), QString(), QString()});
    QCOMPARE(chooseManualFile(languageLoaded), folder.filePath("manual/" + manual));
}

void AboutBoxTest::helpWindowFollowsLinks() {
    MainFormHarness harness;
    harness.makeForm();
    writeFileBytes(harness.path("manual/scrivora.html"),
              "<html><head><title>Manual</title></head><body><h1 id=\"contents\">Contents</h1>"
              "<a href=\"#keys\">Keys</a><p style=\"margin-top:2000px\" id=\"keys\">F1</p></body></html>");
    // The reference menu opens the manual at its contents anchor; setSource and backward then walk
    // the browser's history, and the author-site item reuses the same window at the about anchor.
    harness.form().mnu_ReferenceClick();
    HelpWindow* help = harness.form().helpWindow();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->shownSource().endsWith("scrivora.html#contents"));
    help->browser()->setSource(QUrl("#keys"));
    QVERIFY(help->shownSource().endsWith("#keys"));
    help->browser()->backward();
    QVERIFY(help->shownSource().endsWith("#contents"));
    harness.form().mnu_GoSiteAuthorClick();
    QVERIFY(help->shownSource().endsWith("scrivora.html#about"));
}

// Published as a window named by the manual's title, not as a nameless filler.
void AboutBoxTest::helpWindowIsAWindowToScreenReaders() {
    MainFormHarness harness;
    harness.makeForm();
    writeFileBytes(harness.path("manual/scrivora.html"),
                   "<html><head><title>Руководство</title></head><body id=\"contents\">F1</body></html>");
    harness.form().mnu_ReferenceClick();
    HelpWindow* help = harness.form().helpWindow();
    QVERIFY(help && help->isWindow());
    QAccessibleInterface* published = QAccessible::queryAccessibleInterface(help);
    QVERIFY(published);
    QCOMPARE(published->role(), QAccessible::Window);
    QCOMPARE(published->text(QAccessible::Name), QStringLiteral("Руководство"));
}

void AboutBoxTest::helpWindowClosesWithEscapeAndNamesItsButtons() {
    MainFormHarness harness;
    harness.makeForm();
    writeFileBytes(harness.path("manual/scrivora.html"), "<html><body id=\"contents\">F1</body></html>");
    harness.form().mnu_ReferenceClick();
    HelpWindow* help = harness.form().helpWindow();
    // Waiting until the window is active makes the key click below reach it.
    QVERIFY(QTest::qWaitForWindowActive(help));
    const QStringList hints{"Назад", "Вперёд", "Содержание"};
    const QStringList names{"HelpBackButton", "HelpForwardButton", "HelpContentsButton"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(help->findChild<QToolButton*>(names[i])->toolTip(), hints[i]);

    // Escape is sent to the browser, the child that shows the page, rather than to the window
    // itself.
    QTest::keyClick(help->browser(), Qt::Key_Escape);

    QVERIFY(!help->isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
