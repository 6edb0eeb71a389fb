/*
 * Runs the main form through language files and checks the texts that result. Each test builds a
 * MainFormHarness and starts the form with startWithLanguage, passing a language name and the
 * file's entries. It then reads widget texts, the Messages table, the file dialog requests, Qt's
 * own translations and the shown dates. The built-in texts are Russian, and a file replaces them
 * one entry at a time. The harness's dialog transcript shows whether loading raised a message box.
 * Windows other than the main form join by passing their key lists to localizeWindow.
 */
#include "app/TMainForm.h"
#include "app/document_files_fixture.h"
#include "editor/FontSizeUpDown.h"
#include "localization/Messages.h"
#include "localization/QtTranslation.h"
#include "localization/ShownDates.h"
#include "localization/WindowTexts.h"
#include "localization/language_fixture.h"
#include "print/TPrinterForm.h"
#include "records/DateTimeTitle.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

// Each slot that has a matching _data method gets its rows through QFETCH, and QtTest runs the
// _data method first.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void noFileKeepsBuiltInTexts_data();
    void noFileKeepsBuiltInTexts();
    void emptyRootEmptiesMessages();
    void badThirdEntryKeepsFirstTwo_data();
    void badThirdEntryKeepsFirstTwo();
    void componentsByKind();
    void lastEntryOfAMenuItemWins();
    void keyCase();
    void dialogSelectors();
    void statusFormats();
    void alignmentSharedWithParagraphDialog();
    void otherWindowsListTheirKeys();
    void qtTextsFollowTheInterfaceLanguage_data();
    void qtTextsFollowTheInterfaceLanguage();
    void shownDatesFollowTheInterfaceLanguage_data();
    void shownDatesFollowTheInterfaceLanguage();
};

// Both rows expect the built-in texts. "russian" counts as built-in even when a file with an
// English caption exists, and "klingon" has no file at all.
void LanguageTest::noFileKeepsBuiltInTexts_data() {
    QTest::addColumn<QString>("lang");
    QTest::newRow("russian, even with a file") << "russian";
    QTest::newRow("language without a file") << "klingon";
}

void LanguageTest::noFileKeepsBuiltInTexts() {
    QFETCH(QString, lang);
    MainFormHarness harness;
    TMainForm& form = startWithLanguage(
        harness, lang, lang == "russian" ? entry("mnu_Open", "Caption", "Open") : QByteArray());
    // Neither row counts as loaded, and the empty transcript shows that a missing file raises no
    // message box.
    QVERIFY(!form.isLanguageLoaded());
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("Открыть..."));
    QCOMPARE(Messages::text("string0047"), QStringLiteral("Выйти из программы?"));
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void LanguageTest::emptyRootEmptiesMessages() {
    MainFormHarness harness;
    // A file whose root holds no entries still counts as loaded. Widget captions, the window title
    // and the dialog requests keep their built-in texts, but message strings become empty.
    TMainForm& form = startWithLanguage(harness, "english", "");
    QVERIFY(form.isLanguageLoaded());
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("Открыть..."));
    QCOMPARE(form.windowTitle(), QStringLiteral("Скривора"));
    QCOMPARE(Messages::text("string0047"), QString());
    // A default passed for a message the loaded file lacks does not come back: the result is still
    // empty.
    QCOMPARE(Messages::text("string0023", QStringLiteral("встроенный")), QString());
    // ButtonYes is not emptied the way string0047 and string0023 are.
    QCOMPARE(Messages::text("ButtonYes"), QStringLiteral("Yes"));
    QCOMPARE(form.exportDialog().title, QStringLiteral("Сохранить документ в файл RTF"));
    QCOMPARE(form.exportDialog().filter, QStringLiteral("Файл RTF|*.rtf"));
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void LanguageTest::badThirdEntryKeepsFirstTwo_data() {
    QTest::addColumn<QString>("lang");
    // Each row gives the fixed opening of the error box in the language being loaded, followed by
    // the quote that starts the exception text.
    QTest::addColumn<QString>("boxStart");
    QTest::newRow("english") << "english"
                             << "Error when opening the file of localization of the program: the file "
                                "is damaged or has the incorrect format of data view.\rThe original of "
                                "the message by the exception challenge: \"";
    QTest::newRow("russian") << "russian"
                             << "Ошибка при открытии файла локализации программы: файл поврежден или "
                                "имеет неверный формат представления данных.\rОригинал сообщения при "
                                "вызове исключения: \"";
}

void LanguageTest::badThirdEntryKeepsFirstTwo() {
    QFETCH(QString, lang);
    QFETCH(QString, boxStart);
    MainFormHarness harness;
    // The form first comes up with no file, so LoadLanguage below is the first load.
    TMainForm& form = startWithLanguage(harness, "start", QByteArray());
    // The third entry is an item with only a key. Loading stops there: the two entries before it
    // stay applied, and mnu_Exit after it keeps "Выход".
    writeFileBytes(harness.path("locale/" + lang + ".lng"),
                   "<l>" + entry("mnu_Open", "Caption", "Open") + entry("MainForm", "", "Notes") +
                       "<item key=\"mnu_Save\">Save</item>" + entry("mnu_Exit", "Caption", "Exit") + "</l>");
    form.LoadLanguage(lang);
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("Open"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Notes"));
    QCOMPARE(form.widgets().mnu_Exit->text(), QStringLiteral("Выход"));
    // A load that stops early does not count as loaded, and message strings stay built-in.
    QVERIFY(!form.isLanguageLoaded());
    QCOMPARE(Messages::text("string0047"), QStringLiteral("Выйти из программы?"));
    // Exactly one box is raised, and its text ends with the quoted exception text and a full stop.
    QCOMPARE(harness.dialogs.messageTexts().size(), 1);
    QVERIFY(harness.dialogs.messageTexts().first().startsWith(boxStart));
    QVERIFY(harness.dialogs.messageTexts().first().endsWith("\"."));
}

void LanguageTest::componentsByKind() {
    MainFormHarness harness;
    // Each kind of component takes its own selector. Windows and buttons take Caption, menus take
    // it as their title, and the tray icon, ZoomViewRTF and the font size control take Hint as a
    // tool tip. A selector the kind does not use, such as "Tip" or Caption on ZoomViewRTF, leaves
    // the built-in text.
    TMainForm& form = startWithLanguage(
        harness, "english",
        entry("MainForm", "Caption", "Scrivora") + entry("HidePanelTags", "Caption", "Hide") +
            entry("mnu_File", "Caption", "File") + entry("TrayIcon", "Hint", "Tray") +
            entry("SaveButton", "Caption", "Save") + entry("SaveButton", "Hint", "Save changes") +
            entry("OpenFileButton", "Tip", "ignored") + entry("ZoomViewRTF", "Hint", "Zoom") +
            entry("ZoomViewRTF", "Caption", "ignored") + entry("UpDownFontSize", "Hint", "Font size") +
            entry("string0047", "", "Exit?"));
    const MainFormWidgets& w = form.widgets();
    QCOMPARE(form.windowTitle(), QStringLiteral("Scrivora"));
    // baseCaption follows the loaded caption together with the window title.
    QCOMPARE(form.baseCaption(), QStringLiteral("Scrivora"));
    QCOMPARE(form.findChild<QPushButton*>("HidePanelTags")->text(), QStringLiteral("Hide"));
    QCOMPARE(w.mnu_File->title(), QStringLiteral("File"));
    QCOMPARE(w.TrayIcon->toolTip(), QStringLiteral("Tray"));
    QCOMPARE(w.SaveButton->text(), QStringLiteral("Save"));
    QCOMPARE(w.SaveButton->toolTip(), QStringLiteral("Save changes"));
    QCOMPARE(w.OpenFileButton->toolTip(), QStringLiteral("Открыть"));
    QCOMPARE(w.ZoomViewRTF->toolTip(), QStringLiteral("Zoom"));
    QCOMPARE(w.formatting.UpDownFontSize->toolTip(), QStringLiteral("Font size"));
    QCOMPARE(Messages::text("string0047"), QStringLiteral("Exit?"));
    // GetLangDataString looks up a key and selector. An empty selector gives "Save", the key's
    // first entry, which is also its Caption.
    QCOMPARE(form.GetLangDataString("SaveButton", "Hint"), QStringLiteral("Save changes"));
    QCOMPARE(form.GetLangDataString("SaveButton", ""), QStringLiteral("Save"));
}

void LanguageTest::lastEntryOfAMenuItemWins() {
    MainFormHarness harness;
    TMainForm& form = startWithLanguage(
        harness, "english",
        entry("mnu_Open", "Caption", "Open...") + entry("mnu_Open", "Hint", "Opens a document"));
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("Opens a document"));
}

void LanguageTest::keyCase() {
    MainFormHarness harness;
    TMainForm& form =
        startWithLanguage(harness, "english",
                          entry("MNU_OPEN", "Caption", "Open") + entry("STRING0047", "", "Exit?") +
                              entry("mainform", "", "not the window"));
    QCOMPARE(form.widgets().mnu_Open->text(), QStringLiteral("Open"));
    QCOMPARE(Messages::text("string0047"), QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("Скривора"));
}

void LanguageTest::dialogSelectors() {
    MainFormHarness harness;
    TMainForm& form = startWithLanguage(harness, "english",
                                        entry("SaveDialog", "Title", "ignored") +
                                            entry("savedialog", "filter", "Documents|*.scv") +
                                            entry("OpenDialog", "title", "Open a document") +
                                            entry("savedialog_topic", "filter", "RTF|*.rtf"));
    QCOMPARE(form.saveDialogRequest().title, QStringLiteral("Сохранить документ справочника"));
    QCOMPARE(form.saveDialogRequest().filter, QStringLiteral("Documents|*.scv"));
    QCOMPARE(form.openDialogRequest().title, QStringLiteral("Open a document"));
    QCOMPARE(form.exportDialog().title, QStringLiteral("Сохранить документ в файл RTF"));
    QCOMPARE(form.exportDialog().filter, QStringLiteral("RTF|*.rtf"));
}

// The formats are replaced only by "data_string" entries and keep their built-in texts otherwise.
void LanguageTest::statusFormats() {
    MainFormHarness harness;
    startWithLanguage(harness, "english",
                      entry("sColRowInfo", "data_string", "Ln %3d, Col %3d") +
                          entry("AttributesInfo", "Caption", "ignored"));
    QCOMPARE(Messages::text("sColRowInfo"), QStringLiteral("Ln %3d, Col %3d"));
    QCOMPARE(Messages::text("AttributesInfo"), QStringLiteral("Дата последнего изменения: %s"));
}

// The paragraph dialog's first alignment choice takes the key's first entry, whatever its selector, while
// the main window's tool button gets each entry in its place.
void LanguageTest::alignmentSharedWithParagraphDialog() {
    MainFormHarness harness;
    // The form starts without a language, so LoadLanguage below applies the file written here.
    TMainForm& form = startWithLanguage(harness, "start", QByteArray());
    // A tool button added after start-up is still found at load time by its object name.
    auto* button = new QToolButton(&form);
    button->setObjectName("LeftAlignment");
    // No locale folder exists after starting with no entries, so one is made before the file is
    // written.
    QDir().mkpath(harness.path("locale"));
    QFile file(harness.path("locale/english.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<l>" + entry("LeftAlignment", "Hint", "Align left") +
               entry("LeftAlignment", "Caption", "Left") + "</l>");
    file.close();
    form.LoadLanguage("english");
    QCOMPARE(button->toolTip(), QStringLiteral("Align left"));
    QCOMPARE(button->text(), QStringLiteral("Left"));

    // The dialog is built by hand, with object names matching keys that paragraphSettingsTexts is
    // expected to list.
    QDialog dialog;
    dialog.setObjectName("ParagraphSettings");
    auto* group = new QGroupBox(&dialog);
    group->setObjectName("RB_Align");
    for (int i = 0; i < 5; ++i) new QRadioButton(QStringLiteral("choice %1").arg(i), group);
    // The first choice gets "Align left", the key's first entry, even though that entry is a Hint.
    // The second choice and the window title become empty because the file has nothing for them.
    localizeWindow(dialog, paragraphSettingsTexts());
    const QList<QRadioButton*> choices = group->findChildren<QRadioButton*>();
    QCOMPARE(choices.at(0)->text(), QStringLiteral("Align left"));
    QCOMPARE(choices.at(1)->text(), QString());
    QCOMPARE(dialog.windowTitle(), QString());
}

// A window joins by listing its keys; without a language it keeps its designed texts.
void LanguageTest::otherWindowsListTheirKeys() {
    QDialog dialog;
    dialog.setObjectName("SearchForm");
    dialog.setWindowTitle("Поиск записей");
    auto* button = new QPushButton("Поиск", &dialog);
    button->setObjectName("SearchButton");
    // No language is loaded yet, so the designed texts stay.
    localizeWindow(dialog, searchFormTexts());
    QCOMPARE(button->text(), QStringLiteral("Поиск"));

    MainFormHarness harness;
    startWithLanguage(harness, "english",
                      entry("SearchForm", "x", "Search records") + entry("SearchButton", "", "Find") +
                          entry("PrinterDocs", "", "Print preview"));
    localizeWindow(dialog, searchFormTexts());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Search records"));
    QCOMPARE(button->text(), QStringLiteral("Find"));
    // The preview applies the language when it is built. Its PrintStartButton has no entry, so its
    // text becomes empty.
    TPrinterForm preview(harness.dialogs, QByteArray("text"), QStringLiteral("Запись"), QFont());
    QCOMPARE(preview.windowTitle(), QStringLiteral("Print preview"));
    QCOMPARE(preview.findChild<QPushButton*>("PrintStartButton")->text(), QString());
}

// Qt's own texts (the standard buttons, file, colour, font and print dialogs) are those of the texts in
// force: Russian unless a language file was loaded, whatever translation was installed before.
void LanguageTest::qtTextsFollowTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("russian") << "russian" << QByteArray() << "Отмена";
    QTest::newRow("english") << "english" << entry("mnu_Open", "Caption", "Open") << "Cancel";
    QTest::newRow("german") << "german" << entry("mnu_Open", "Caption", "Öffnen") << "Abbrechen";
    // A missing file and a file that fails to parse both leave Qt's texts in Russian.
    QTest::newRow("language without a file") << "english" << QByteArray() << "Отмена";
    QTest::newRow("file that cannot be read") << "english" << QByteArray("<item/>") << "Отмена";
}

void LanguageTest::qtTextsFollowTheInterfaceLanguage() {
    QFETCH(QString, lang);
    QFETCH(QByteArray, entries);
    QFETCH(QString, cancel);
    // French is installed first, so each row shows that starting the form replaces whatever
    // translation was in force.
    QVERIFY(installQtTranslation(QStringLiteral("french")));
    MainFormHarness harness;
    startWithLanguage(harness, lang, entries);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // Standard button texts can carry '&' mnemonic markers, so these are dropped before comparing.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), cancel);
}

void LanguageTest::shownDatesFollowTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QByteArray english = entry("mnu_Open", "Caption", "Open");
    // Without a loaded file, a stored date is shown exactly as stored, with or without seconds.
    QTest::newRow("built-in texts show the stored form") << "russian" << QByteArray() << "02.07.2015 22:05:07"
                                                         << "02.07.2015 22:05:07";
    QTest::newRow("built-in texts, stored without seconds") << "russian" << QByteArray() << "02.07.2015 22:05"
                                                            << "02.07.2015 22:05";
    // English gives the short US form with a 12-hour clock, so 22:05:07 reads "10:05:07 PM".
    QTest::newRow("english afternoon") << "english" << english << "02.07.2015 22:05:07"
                                       << "7/2/15 10:05:07 PM";
    QTest::newRow("english morning") << "english" << english << "02.07.2015 09:05:07"
                                     << "7/2/15 9:05:07 AM";
    // A stored time without seconds gains ":00" once formatted.
    QTest::newRow("english, stored without seconds") << "english" << english << "02.07.2015 09:05"
                                                     << "7/2/15 9:05:00 AM";
    // German uses its short form, with a two-digit year and a 24-hour clock.
    QTest::newRow("german") << "german" << entry("mnu_Open", "Caption", "Öffnen") << "02.07.2015 22:05:07"
                            << "02.07.15 22:05:07";
    // Text that does not parse as a stored date passes through unchanged.
    QTest::newRow("english, not a stored date") << "english" << english << "gestern"
                                                << "gestern";
    QTest::newRow("language without a file") << "english" << QByteArray() << "02.07.2015 22:05:07"
                                             << "02.07.2015 22:05:07";
}

// The status bar, the backup list and a title stamped with the date and time all read alike.
void LanguageTest::shownDatesFollowTheInterfaceLanguage() {
    QFETCH(QString, lang);
    QFETCH(QByteArray, entries);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // A desktop of no language of its own: each interface language brings its usual format.
    QLocale::setDefault(QLocale::c());
    // The guard puts the system locale back when the test ends, even when a QCOMPARE returns
    // early.
    const auto desktop = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    MainFormHarness harness;
    startWithLanguage(harness, lang, entries);
    // Locale data can put U+202F, a narrow no-break space, before AM/PM, so it is turned into a
    // plain space before comparing.
    QCOMPARE(ShownDates::storedDate(stored).replace(QChar(0x202F), u' '), shown);
    // Parsing needs seconds, so rows stored without them, or not dates at all, give an invalid
    // value and skip the title check. So do rows with no entries.
    const QDateTime when = QDateTime::fromString(stored, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (when.isValid() && !entries.isEmpty())
        QCOMPARE(dateTimeTitle(when, ShownDates::locale()), ShownDates::dateTime(when));
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
