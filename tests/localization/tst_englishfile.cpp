/*
 * Checks the shipped English language file. Parsed, it must give a text for every key and selector
 * the program looks up, keep the placeholders and line shapes the code relies on, and hold no
 * Cyrillic. Loaded through the settings, it must bring up the main window in English, with
 * distinct menu letters, labelled tag fields and an English tooltip on the font-size arrows. The
 * lookup lists are built from live windows, so a component added without an entry makes
 * everyKeyHasAText fail.
 */
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "app/document_files_fixture.h"
#include "config/TDialogSettings.h"
#include "editor/FontSizeUpDown.h"
#include "language/LanguageFile.h"
#include "localization/Messages.h"
#include "localization/WindowTexts.h"
#include "localization/language_fixture.h"
#include "records/TagPanel.h"
#include "settings/ProgramPaths.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Components of the main window itself, not of the windows it owns.
bool belongsToWindow(QObject* component, const QWidget& window) {
    // Walks up from the component to the nearest widget, since actions and other non-widgets have
    // no window; the component counts only if that widget's top-level window is the main form.
    QObject* owner = component;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    return owner && static_cast<QWidget*>(owner)->window() == &window;
}

QByteArray englishFileBytes() {
    // The file is read from the source tree's locale folder, two levels above the test data
    // folder.
    return fileBytes(QStringLiteral(SCRIVORA_TEST_DATA "/../../locale/english.lng"));
}

// Message keys used by every part of the program, those of windows still being built included.
QStringList messageKeys() {
    // Numbered keys run from string0001 to string0075, zero-padded to four digits, e.g. n = 7
    // gives string0007; numbers 19 and 60 are left out.
    QStringList keys{"string1015", "MessageRestartSettings"};
    for (int n = 1; n <= 75; ++n)
        if (n != 19 && n != 60) keys << QStringLiteral("string%1").arg(n, 4, 10, QLatin1Char('0'));
    return keys + Messages::keys();
}

// The key and selector of every text the main window's loader would set on the program's components.
QStringList mainWindowLookUps(const TMainForm& form) {
    // Each entry is a key and a selector joined by a bar, the selector empty where the key is
    // looked up without one.
    QStringList lookUps{"MainForm|",
                        "OpenDialog|title",
                        "OpenDialog|filter",
                        "SaveDialog|title",
                        "SaveDialog|filter",
                        "SaveDialog_Topic|title",
                        "SaveDialog_Topic|filter",
                        "sColRowInfo|data_string",
                        "AttributesInfo|data_string"};
    for (QObject* component : form.findChildren<QObject*>()) {
        const QString name = component->objectName();
        // Unnamed objects, Qt's internal qt_ children and components of windows the form owns are
        // skipped.
        if (name.isEmpty() || name.startsWith("qt_") || !belongsToWindow(component, form)) continue;
        auto* action = qobject_cast<QAction*>(component);
        auto* menu = qobject_cast<QMenu*>(component);
        auto* toolButton = qobject_cast<QToolButton*>(component);
        // Non-separator actions, push buttons, the tray icon, spin boxes, the font-size control
        // and menus attached to some menu or bar need a plain text; tool buttons need a Hint, plus
        // a Caption when they show text, and combo boxes need a Hint.
        if ((action && !action->isSeparator()) || qobject_cast<QPushButton*>(component) ||
            qobject_cast<QSystemTrayIcon*>(component) || qobject_cast<QAbstractSpinBox*>(component) ||
            qobject_cast<FontSizeUpDown*>(component) ||
            (menu && !menu->menuAction()->associatedObjects().isEmpty()))
            lookUps << name + "|";
        if (toolButton) lookUps << name + "|Hint";
        if (toolButton && !toolButton->text().isEmpty()) lookUps << name + "|Caption";
        if (qobject_cast<QComboBox*>(component)) lookUps << name + "|Hint";
    }
    return lookUps;
}

QStringList otherWindowLookUps() {
    // The About box and the other dialogs are listed from their own text tables rather than from
    // live components.
    QStringList lookUps{"AboutBox|", "TabControl_About|string1", "TabControl_About|string2"};
    for (const char* label : {"ProductName", "Version", "Copyright", "Comments", "Information"})
        lookUps << QString::fromLatin1(label) + "|Caption";
    for (const auto& texts :
         {searchFormTexts(), dialogSettingsTexts(), printerFormTexts(), paragraphSettingsTexts()})
        for (const LocalizedText& text : texts) lookUps << text.key + "|";
    return lookUps;
}

}  // namespace

class EnglishFileTest : public QObject {
    Q_OBJECT

private slots:
    void everyKeyHasAText();
    void textsKeepTheirForm_data();
    void textsKeepTheirForm();
    void noRussianLeft();
    void programComesUpInEnglish();
    void menusHaveDistinctMnemonics_data();
    void menusHaveDistinctMnemonics();
    void tagFieldsSayWhatTheyHold();
    void settingsSizeArrowsSpeakEnglish();
};

void EnglishFileTest::everyKeyHasAText() {
    const LanguageFile file = LanguageFile::parse(englishFileBytes());
    QVERIFY2(!file.error(), qPrintable(file.error().value_or(QString())));
    QTemporaryDir folder;
    // Paths point into a temporary folder, so building the windows reads no real settings.
    ProgramPaths::setCurrent({folder.path(), folder.filePath("config"), QString()});
    ScriptedUserDialogs dialogs;
    // Building ProgramWindows creates the main form with all its components, which is what
    // mainWindowLookUps walks.
    ProgramWindows windows(dialogs, {});
    QStringList lookUps = mainWindowLookUps(windows.mainForm()) + otherWindowLookUps();
    for (const QString& key : messageKeys()) lookUps << key + "|";
    QStringList missing;
    for (const QString& lookUp : lookUps)
        if (file.lookUp(lookUp.section('|', 0, 0), lookUp.section('|', 1)).isEmpty()) missing << lookUp;
    // Duplicates are removed so that a key looked up by several components is reported once.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void EnglishFileTest::textsKeepTheirForm_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pattern");
    // Each pattern fixes the shape that the code formatting or joining the text depends on: the
    // placeholders it fills, line breaks written as \r, and leading or trailing blanks and quotes
    // where the text is joined to another.
    QTest::newRow("caret format") << "sColRowInfo"
                                  << "^\\D*%3d\\D*%3d$";
    QTest::newRow("date format") << "AttributesInfo"
                                 << "^[^%]*%s$";
    QTest::newRow("question in two lines") << "string0054"
                                           << "^[^\\r]+\\r[^\\r]+\\?$";
    QTest::newRow("conversion question in two lines") << "string0068"
                                                      << "^[^\\r]+\\?\\r[^\\r]+$";
    QTest::newRow("caption suffix starts with a blank") << "string0036"
                                                        << "^ - \".+\"$";
    QTest::newRow("encrypted suffix") << "string0055"
                                      << "^ \\(.+\\)$";
    QTest::newRow("unknown date starts with a blank") << "string0074"
                                                      << "^ \\S";
    QTest::newRow("error text before the reason ends with a blank") << "string0001"
                                                                    << ": $";
    QTest::newRow("export error opens a quote") << "string0009"
                                                << ": \"$";
    QTest::newRow("export error closes it") << "string0010"
                                            << "^\"\\. ";
    QTest::newRow("import filter pairs") << "string0063"
                                         << "^([^|]+\\|\\*\\.[a-z]+\\|){5}[^|]+\\|\\*\\.wmf$";
}

void EnglishFileTest::textsKeepTheirForm() {
    QFETCH(QString, key);
    QFETCH(QString, pattern);
    const QString text = LanguageFile::parse(englishFileBytes()).lookUp(key);
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(key + ": " + text));
}

void EnglishFileTest::noRussianLeft() {
    const LanguageFile file = LanguageFile::parse(englishFileBytes());
    // The range U+0400 to U+04FF is the Unicode Cyrillic block; entries without text are checked
    // as empty.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const LanguageEntry& entry : file.entries())
        QVERIFY2(!entry.text.value_or(QString()).contains(cyrillic), qPrintable(entry.key));
}

void EnglishFileTest::programComesUpInEnglish() {
    MainFormHarness harness;
    // The file is copied in before startWithLanguage, whose null entries leave it in place.
    writeFileBytes(harness.path("locale/english.lng"), englishFileBytes());
    TMainForm& form = startWithLanguage(harness, "english", QByteArray());
    QVERIFY(form.isLanguageLoaded());
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QCOMPARE(form.widgets().mnu_File->title(), QStringLiteral("&File"));
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("&Open..."));
    QCOMPARE(form.openDialogRequest().filter, QStringLiteral("Scrivora document|*.scv"));
    QCOMPARE(Messages::text("string0047"), QStringLiteral("Exit the program?"));
}

void EnglishFileTest::menusHaveDistinctMnemonics_data() {
    QTest::addColumn<QStringList>("switched");
    QTest::newRow("as the window starts") << QStringList();
    // These items take a caption of the other state from the messages each time they are used.
    QTest::newRow("after switching the mode and the tree") << QStringList{"mnu_Lock", "mnu_HideShowTree"};
    QTest::newRow("after switching them back")
        << QStringList{"mnu_Lock", "mnu_HideShowTree", "mnu_Lock", "mnu_HideShowTree"};
}

// Alt+F opens File, and within an open menu one letter reaches one item: every named item of the
// menu bar and of each menu has its own letter.
void EnglishFileTest::menusHaveDistinctMnemonics() {
    QFETCH(QStringList, switched);
    MainFormHarness harness;
    writeFileBytes(harness.path("locale/english.lng"), englishFileBytes());
    TMainForm& form = startWithLanguage(harness, "english", QByteArray());
    form.show();
    // Triggering the lock and tree items swaps their captions, so each row checks the letters of a
    // different set of captions.
    for (const QString& name : switched) form.findChild<QAction*>(name)->trigger();
    QList<QWidget*> menus{form.menuBar()};
    for (QMenu* menu : form.findChildren<QMenu*>()) menus << menu;
    // Only items named mnu_ count, except those of mnu_InsertTable_, and an item that opens a
    // submenu goes by the submenu's name.
    static const QRegularExpression named(QStringLiteral("^mnu_(?!InsertTable_)"));
    for (const QWidget* menu : menus) {
        QMap<int, QString> taken;
        for (const QAction* item : menu->actions()) {
            const QString name = item->menu() ? item->menu()->objectName() : item->objectName();
            if (item->isSeparator() || !named.match(name).hasMatch()) continue;
            // mnemonic returns the Alt+letter sequence for the & in the text, empty when there is
            // none, and toCombined turns its first key into a number the map can hold.
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(name + ": " + item->text()));
            const int key = letter[0].toCombined();
            QVERIFY2(!taken.contains(key), qPrintable(name + " and " + taken.value(key)));
            taken.insert(key, name);
        }
    }
    QCOMPARE(QKeySequence::mnemonic(form.widgets().mnu_File->title()), QKeySequence("Alt+F"));
}

void EnglishFileTest::tagFieldsSayWhatTheyHold() {
    MainFormHarness harness;
    writeFileBytes(harness.path("locale/english.lng"), englishFileBytes());
    TMainForm& form = startWithLanguage(harness, "english", QByteArray());
    form.show();
    TagPanel& panel = *form.widgets().PanelTags;
    panel.show();
    // Fields are numbered from 1 to TagCount, and each must show its number in the placeholder.
    for (int number = 1; number <= TagPanel::TagCount; ++number) {
        QCOMPARE(panel.field(number)->placeholderText(), QStringLiteral("Tag %1").arg(number));
        QCOMPARE(panel.field(number)->toolTip(),
                 QStringLiteral("A word the search finds the record by (search in tags)"));
    }
}

void EnglishFileTest::settingsSizeArrowsSpeakEnglish() {
    MainFormHarness harness;
    writeFileBytes(harness.path("locale/english.lng"), englishFileBytes());
    TMainForm& form = startWithLanguage(harness, "english", QByteArray());
    // The dialog is made by the form and owned here, so it is deleted when the test ends.
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    QCOMPARE(dialog->UpDownFontSize->toolTip(), QStringLiteral("Font size"));
}

QTEST_MAIN(EnglishFileTest)
#include "tst_englishfile.moc"
