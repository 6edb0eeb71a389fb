/*
 * Drives the settings dialog and the helpers behind it through Qt Test, each test building its own
 * main-form harness and, where files outside the program folder are touched, a temporary home that
 * the XDG variables or FileTypeRegistration paths point into. The settings tests check that
 * settings.xml keeps only font and language, while the reopen, safety and theme choices each go to
 * their own file. The registration tests follow FileTypeRegistration as it writes the desktop
 * entry, MIME package, icon and mimeapps.list default, and as unregistering restores what was
 * there. Results are read back from the files, the dialog's widgets, the harness's message
 * transcript and the form's live state.
 */
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/record_fixture.h"
#include "config/ColourTheme.h"
#include "config/EditorFont.h"
#include "config/FileTypeRegistration.h"
#include "config/SettingsStore.h"
#include "config/TDialogSettings.h"
#include "editor/FontList.h"
#include "editor/FontSizeUpDown.h"
#include "editor/LinkHighlighter.h"
#include "editor/ReadableColour.h"
#include "editor/RecordEditor.h"
#include "filemenu/RecoveryKeeper.h"
#include "safety/SafetyOptions.h"
#include "settings/SettingsFile.h"
#include "settings/StartOptions.h"
#include "settings/ThemeOptions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// The current user's XDG folders, which the main window's dialog registers in, moved into `home`.
void useHome(const QTemporaryDir& home) {
    // Later lookups of XDG locations, such as the defaultFile of StartOptions, SafetyOptions and
    // ThemeOptions, and the folders the form's dialog registers in, then resolve under the
    // temporary folder instead of the real user's.
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
}

// Runs a desktop tool with its XDG folders in `home`; its standard output, trimmed.
QString desktopTool(const QString& home, const QString& program, const QStringList& arguments) {
    // HOME and both XDG folders are set, so the tool reads and writes only the temporary home, and
    // the desktop name is fixed, so the answer does not depend on the session that runs the test.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Waits at most a minute; a tool still running by then yields only what it has printed so far.
    // Standard error is never read.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The files `make install PREFIX=~/.local` puts where registering writes, by their paths under `home`.
const QStringList InstalledFiles{"data/applications/scrivora.desktop", "data/mime/packages/scrivora.xml",
                                 "data/icons/hicolor/scalable/apps/scrivora.svg"};

// Each file holds "installed " followed by its own path, so changedInstalledFiles can tell it
// apart from anything registering writes over it.
void install(const QTemporaryDir& home) {
    for (const QString& file : InstalledFiles)
        writeFileBytes(home.filePath(file), "installed " + file.toUtf8());
}

// Each installed file that no longer holds what installing wrote.
QStringList changedInstalledFiles(const QTemporaryDir& home) {
    // The result keeps the order of InstalledFiles, so a test can compare it with the whole list
    // when every file was overwritten.
    QStringList changed;
    for (const QString& file : InstalledFiles)
        if (fileBytes(home.filePath(file)) != "installed " + file.toUtf8()) changed << file;
    return changed;
}

// The dialog's children of type T outside the safety group, whose numbers are spin boxes.
template <typename T>
QList<T*> outsideSafetyGroup(const TDialogSettings& dialog) {
    QList<T*> children = dialog.findChildren<T*>();
    // Spin boxes inside GroupBox_Safety are expected, so they are dropped here and only the rest
    // of the dialog is checked.
    children.removeIf([&dialog](T* child) { return dialog.GroupBox_Safety->isAncestorOf(child); });
    return children;
}

// A dialog built on its own config and on a FileTypeRegistration inside a temporary home, counting
// each call of the save callback.
struct DialogUnderTest {
    MainFormHarness harness;
    QTemporaryDir home;
    std::unique_ptr<TDialogSettings> dialog;
    int saves = 0;

    // config is declared after dialog, but all members are constructed before the body runs, so
    // handing config to TDialogSettings here is valid. The dialog writes saved choices into it,
    // which the tests read back as test.config.
    explicit DialogUnderTest(const TConfig& start = TConfig()) {
        harness.makeForm();
        config = start;
        dialog =
            std::make_unique<TDialogSettings>(config, harness.dialogs, registration(), [this] { ++saves; });
    }
    // Nothing is written when this is built; files appear under home only once registering runs.
    FileTypeRegistration registration() const {
        return FileTypeRegistration(home.filePath("data"), home.filePath("config"),
                                    "/opt/scrivora/bin/scrivora");
    }
    TConfig config;
};

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startUpWithoutSettingsFile();
    void damagedSettingsFileAtStartUp();
    void fillingFromConfig();
    void unknownFontIsSavedEmpty();
    void missingFontIsNamedWithItsStandIn();
    void unknownLanguageShowsRussian();
    void restartMessageOnlyForAnotherLanguage_data();
    void restartMessageOnlyForAnotherLanguage();
    void sizeAboveTheSpinnerRange();
    void oneSizeFieldWithArrows();
    void sizeThatIsNoNumberKeepsTheDialogOpen();
    void localeFolderListing();
    void savingAppliesTheFontAtOnce();
    void failedWriteKeepsThePreviousFile();
    void registrationWithTheDesktopTools();
    void unregisteringKeepsAnotherProgramsAssociation();
    void execLineQuotesTheProgramsPath_data();
    void execLineQuotesTheProgramsPath();
    void registrationFailureKeepsTheDialogOpen();
    void savingUnregisteredLeavesAnInstalledProgram();
    void unregisteringPutsBackWhatWasThere_data();
    void unregisteringPutsBackWhatWasThere();
    void fileChangedSinceRegisteringStays();
    void cachesAreRebuiltWithoutWaiting();
    void reopeningOptionLivesInItsOwnFile();
    void reopeningOptionThatCannotBeWrittenIsReported();
    void safetyOptionsShowWhatTheFileHolds_data();
    void safetyOptionsShowWhatTheFileHolds();
    void safetyOptionsLiveInTheirOwnFile();
    void safetyOptionsThatCannotBeWrittenAreReported();
    void themeOptionsReading_data();
    void themeOptionsReading();
    void themeChoiceLivesInItsOwnFileAndAppliesAtOnce();
};

// With no settings file the form runs on TConfig defaults, reports nothing and creates no file;
// the editor's size of 10 is checked directly.
void SettingsDialogTest::startUpWithoutSettingsFile() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QCOMPARE(form.config(), TConfig());
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QVERIFY(!QFile::exists(harness.path("settings.xml")));
    QCOMPARE(form.widgets().RichEdit_Content->font().pointSize(), 10);
}

void SettingsDialogTest::damagedSettingsFileAtStartUp() {
    MainFormHarness harness;
    // The file holds a valid FontSize and an unknown Theme element: the size still reaches the
    // config, and the unknown property is reported once, inside the read-error message.
    writeFileBytes(harness.path("settings.xml"), "<TConfig><FontSize>12</FontSize><Theme>x</Theme></TConfig>");
    TMainForm& form = harness.makeForm();
    QCOMPARE(form.config().CurrentFontSize, 12);
    QCOMPARE(
        harness.dialogs.messageTexts(),
        QStringList{"Ошибка при чтении XML-файла конфигурации: файл недоступен для чтения или поврежден.\r"
                    "Оригинал сообщения при вызове исключения: \"XMLSerializerException\r\n\r\n"
                    "Unknown property: Theme\"."});
}

void SettingsDialogTest::fillingFromConfig() {
    // The first family fontListNames offers is given upper-cased, so the font list has to match it
    // regardless of case and then show the list's own spelling.
    const QString family = fontListNames(QFontDatabase::families()).value(0);
    DialogUnderTest test(TConfig{family.toUpper(), 14, "RUSSIAN", true});
    QCOMPARE(test.dialog->ComboBox_ListFonts->currentText(), family);
    QCOMPARE(test.dialog->FontSize->text(), QStringLiteral("14"));
    QCOMPARE(test.dialog->UpDownFontSize->position(), 14);
    QCOMPARE(test.dialog->ComboBox_Language->currentIndex(), 0);
    // The fourth TConfig value checks the system-language box, which disables the language list
    // until it is unchecked.
    QVERIFY(!test.dialog->ComboBox_Language->isEnabled());
    test.dialog->CheckBox_Language->setChecked(false);
    QVERIFY(test.dialog->ComboBox_Language->isEnabled());
    // A fresh home holds no registration on record, so the file-type box starts unchecked.
    QVERIFY(!test.dialog->CheckBox_RegFileType->isChecked());
}

void SettingsDialogTest::unknownFontIsSavedEmpty() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    // useHome runs before the dialog is made, so the registration and option files it may write
    // land in the temporary home.
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    // Index -1 leaves no font selected: the saved file then has no FontName element, the config
    // falls back to Tahoma, and the dialog is still accepted.
    dialog->ComboBox_ListFonts->setCurrentIndex(-1);
    dialog->SaveButton_SettingsClick();
    QVERIFY(!fileBytes(harness.path("settings.xml")).contains("FontName"));
    QCOMPARE(form.config().CurrentFontName, QStringLiteral("Tahoma"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void SettingsDialogTest::missingFontIsNamedWithItsStandIn() {
    const TConfig config{"Nowhere Installed Sans", 12, "Русский", false};
    DialogUnderTest test(config);
    // A font that is not installed selects no item; the placeholder names the configured family
    // together with the family configuredEditorFont resolves to.
    const QComboBox& fonts = *test.dialog->ComboBox_ListFonts;
    QCOMPARE(fonts.currentIndex(), -1);
    QCOMPARE(fonts.placeholderText(), QStringLiteral("Nowhere Installed Sans (нет в системе, показан как %1)")
                                          .arg(configuredEditorFont(config).family()));
}

void SettingsDialogTest::unknownLanguageShowsRussian() {
    // An unknown language name shows the Russian entry. Saving stores that entry, which differs
    // from "klingon", so the restart notice appears and the save callback runs once.
    DialogUnderTest test(TConfig{"Tahoma", 10, "klingon", false});
    QCOMPARE(test.dialog->ComboBox_Language->currentText(), QStringLiteral("Русский"));
    test.dialog->SaveButton_SettingsClick();
    QCOMPARE(test.config.CurrentLanguage, QStringLiteral("Русский"));
    QCOMPARE(test.harness.dialogs.messageTexts(),
             QStringList{"Для отображения выбранного языка - перезапустите программу!"});
    QCOMPARE(test.saves, 1);
}

void SettingsDialogTest::restartMessageOnlyForAnotherLanguage_data() {
    QTest::addColumn<bool>("flipSystemLanguage");
    QTest::newRow("nothing changed") << false;
    QTest::newRow("only the system-language box changed") << true;
}

void SettingsDialogTest::restartMessageOnlyForAnotherLanguage() {
    // The language already matches the list's entry, so unchecking only the system-language box
    // raises no restart message; the saved DefaultOSLanguage still follows the box.
    QFETCH(bool, flipSystemLanguage);
    DialogUnderTest test(TConfig{"Tahoma", 10, "Русский", true});
    if (flipSystemLanguage) test.dialog->CheckBox_Language->setChecked(false);
    test.dialog->SaveButton_SettingsClick();
    QVERIFY(test.harness.dialogs.messageTexts().isEmpty());
    QCOMPARE(test.config.DefaultOSLanguage, !flipSystemLanguage);
}

void SettingsDialogTest::sizeAboveTheSpinnerRange() {
    DialogUnderTest test;
    // Typed text is not bound by the arrows' upper limit of 50: 72 is saved as it stands.
    test.dialog->FontSize->setText("72");
    test.dialog->SaveButton_SettingsClick();
    QCOMPARE(test.config.CurrentFontSize, 72);
}

// The size has one field; the arrows beside it step the number it shows within 0 to 50.
void SettingsDialogTest::oneSizeFieldWithArrows() {
    DialogUnderTest test(TConfig{"Tahoma", 14, "Русский", false});
    QVERIFY(outsideSafetyGroup<QAbstractSpinBox>(*test.dialog).isEmpty());
    QCOMPARE(outsideSafetyGroup<QLineEdit>(*test.dialog), QList<QLineEdit*>{test.dialog->FontSize});
    // One step from 14 shows 15. At 50 the step leaves 50, and saving stores that value.
    test.dialog->UpDownFontSize->stepBy(1);
    QCOMPARE(test.dialog->FontSize->text(), QStringLiteral("15"));
    test.dialog->FontSize->setText("50");
    test.dialog->UpDownFontSize->stepBy(1);
    QCOMPARE(test.dialog->FontSize->text(), QStringLiteral("50"));
    test.dialog->SaveButton_SettingsClick();
    QCOMPARE(test.config.CurrentFontSize, 50);
}

void SettingsDialogTest::sizeThatIsNoNumberKeepsTheDialogOpen() {
    DialogUnderTest test;
    // The dialog is shown so that its staying visible after a failed save can be checked.
    test.dialog->show();
    test.dialog->ComboBox_ListFonts->setCurrentIndex(0);
    // An empty size cannot be read as an integer: the error is reported, the save callback never
    // runs and the dialog stays open.
    test.dialog->FontSize->setText("");
    test.dialog->SaveButton_SettingsClick();
    QCOMPARE(test.harness.dialogs.messageTexts(), QStringList{"'' is not a valid integer value"});
    // The chosen font name is already in config when the size fails, while the size keeps its
    // default of 10.
    QCOMPARE(test.config.CurrentFontName, test.dialog->ComboBox_ListFonts->itemText(0));
    QCOMPARE(test.config.CurrentFontSize, 10);
    QCOMPARE(test.saves, 0);
    QVERIFY(test.dialog->isVisible());
}

void SettingsDialogTest::localeFolderListing() {
    MainFormHarness harness;
    harness.makeForm();
    // Only .lng files are listed, without their suffix; "english" is shown as "English", while
    // "Deutsch" and "ёлка" appear as written. The items are sorted first because the listing order
    // is not fixed.
    for (const char* name : {"english.lng", "Deutsch.lng", "ёлка.lng", "notes.txt"})
        writeFileBytes(harness.path(QStringLiteral("locale/") + QString::fromUtf8(name)), "<l/>");
    QStringList items = languageListItems();
    items.sort();
    QCOMPARE(items, (QStringList{"Deutsch", "English", "ёлка"}));
}

void SettingsDialogTest::savingAppliesTheFontAtOnce() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    // The last family and size 17 must reach the form's config and the editor's font at once, and
    // the file written must read back equal to that config.
    const QString family = fontListNames(QFontDatabase::families()).last();
    dialog->ComboBox_ListFonts->setCurrentText(family);
    dialog->FontSize->setText("17");
    dialog->SaveButton_SettingsClick();
    QCOMPARE(form.config().CurrentFontName, family);
    QCOMPARE(form.config().CurrentFontSize, 17);
    const QFont editorFont = form.widgets().RichEdit_Content->font();
    QCOMPARE(editorFont.family(), configuredEditorFont(form.config()).family());
    QCOMPARE(editorFont.pointSize(), 17);
    TConfig written;
    readSettingsBytes(fileBytes(harness.path("settings.xml")), written);
    QCOMPARE(written, form.config());
}

// The settings file is replaced in one step: a write that cannot happen leaves the old file as it was.
void SettingsDialogTest::failedWriteKeepsThePreviousFile() {
    MainFormHarness harness;
    harness.makeForm();
    // The old file holds other values, so any partial or completed write would change its bytes.
    const QByteArray before = settingsFileBytes(TConfig{"Arial", 9, "english", false});
    writeFileBytes(harness.unwritablePath(), before);
    SettingsStore(harness.dialogs, harness.unwritablePath()).save(TConfig());
    QCOMPARE(fileBytes(harness.unwritablePath()), before);
    // Exactly one message is shown; only its fixed opening is compared because it ends with the
    // exception's own text.
    QCOMPARE(harness.dialogs.messageTexts().size(), 1);
    QVERIFY(harness.dialogs.messageTexts().first().startsWith(
        "Ошибка при сохранении XML-файла конфигурации: файл заблокирован или не имеет прав для записи.\r"
        "Оригинал сообщения при вызове исключения: \""));
}

void SettingsDialogTest::registrationWithTheDesktopTools() {
    // The test needs xdg-mime and gio; without them it is skipped rather than failed.
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty() ||
        QStandardPaths::findExecutable("gio").isEmpty())
        QSKIP("the desktop's tools are not installed");
    QTemporaryDir home;
    // GLib offers only entries whose program exists; a folder with a blank tests the Exec quoting.
    const QString program = home.filePath("my programs/scrivora");
    QVERIFY(QDir().mkpath(home.filePath("my programs")));
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), program));
    const FileTypeRegistration registration(home.filePath("data"), home.filePath("config"), program);
    QVERIFY(!registration.isRegistered());
    registration.registerFileType();
    QVERIFY(registration.isRegistered());
    // The file's bytes are arbitrary; what is checked is the content type gio reports for it once
    // the registered type is known.
    writeFileBytes(home.filePath("doc.scv"), QByteArray("x\x9c\x01\x02\x03", 5));
    const QStringList typeQuery{"info", "-a", "standard::content-type", home.filePath("doc.scv")};
    // The MIME cache is rebuilt in the background, so the query is retried for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(desktopTool(home.path(), "gio", typeQuery).contains("application/x-scrivora"),
                             30000);
    QCOMPARE(desktopTool(home.path(), "xdg-mime", {"query", "default", "application/x-scrivora"}),
             QStringLiteral("scrivora.desktop"));
    const QString handlers = desktopTool(home.path(), "gio", {"mime", "application/x-scrivora"});
    QVERIFY2(handlers.contains("scrivora.desktop"), qPrintable(handlers));
    const QByteArray entry = fileBytes(home.filePath("data/applications/scrivora.desktop"));
    QVERIFY(entry.contains("Exec=\"" + program.toUtf8() + "\" %f\n"));
    QVERIFY(entry.contains("MimeType=application/x-scrivora;\n"));
    // Validation runs only where desktop-file-validate exists; any output at all, on either
    // stream, counts as a failure.
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess validate;
        validate.start("desktop-file-validate", {home.filePath("data/applications/scrivora.desktop")});
        validate.waitForFinished(60000);
        QCOMPARE(validate.readAllStandardOutput() + validate.readAllStandardError(), QByteArray());
        QCOMPARE(validate.exitCode(), 0);
    }

    // After unregistering, xdg-mime reports no default, and gio stops reporting the type once the
    // cache has been rebuilt again.
    registration.unregisterFileType();
    QVERIFY(!registration.isRegistered());
    QCOMPARE(desktopTool(home.path(), "xdg-mime", {"query", "default", "application/x-scrivora"}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!desktopTool(home.path(), "gio", typeQuery).contains("application/x-scrivora"),
                             30000);
}

// Unregistering puts back the type's default handler that registering replaced, and leaves one chosen
// since; without a registration on record it changes nothing.
void SettingsDialogTest::unregisteringKeepsAnotherProgramsAssociation() {
    QTemporaryDir home;
    const QByteArray other =
        "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
        "application/x-scrivora=other.desktop;\ntext/html=browser.desktop;\n";
    writeFileBytes(home.filePath("config/mimeapps.list"), other);
    const FileTypeRegistration registration(home.filePath("data"), home.filePath("config"),
                                            "/usr/bin/scrivora");
    // Nothing is on record yet, so unregistering leaves another program's default untouched.
    registration.unregisterFileType();
    QCOMPARE(fileBytes(home.filePath("config/mimeapps.list")), other);
    QVERIFY(!registration.isRegistered());
    // Registering rewrites only the type's own default line; the other sections, keys and their
    // order stay as they were.
    registration.registerFileType();
    QCOMPARE(fileBytes(home.filePath("config/mimeapps.list")),
             QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                        "application/x-scrivora=scrivora.desktop;\ntext/html=browser.desktop;\n"));
    // A second register followed by one unregister still restores other.desktop, so the default
    // recorded first is kept, not the one registering wrote itself.
    registration.registerFileType();
    registration.unregisterFileType();
    QCOMPARE(fileBytes(home.filePath("config/mimeapps.list")), other);
    QVERIFY(!QFile::exists(home.filePath("data/applications/scrivora.desktop")));

    // A default chosen after registering, here third.desktop, is not the one registering wrote, so
    // unregistering leaves it in place.
    registration.registerFileType();
    const QByteArray third = "[Default Applications]\napplication/x-scrivora=third.desktop;\n";
    writeFileBytes(home.filePath("config/mimeapps.list"), third);
    registration.unregisterFileType();
    QCOMPARE(fileBytes(home.filePath("config/mimeapps.list")), third);
}

// The launcher expands "%f" and its kind wherever they stand, quoted or not: a "%" of the path is
// doubled. A line break would end the Exec key and start one of the path's choosing: such a path is
// refused before anything is written.
void SettingsDialogTest::execLineQuotesTheProgramsPath_data() {
    QTest::addColumn<QString>("program");
    // Each row gives the program path and the Exec line expected for it.
    QTest::addColumn<QByteArray>("execLine");  // empty: refused
    QTest::newRow("plain") << "/opt/scrivora/bin/scrivora"
                           << QByteArray("Exec=/opt/scrivora/bin/scrivora %f\n");
    QTest::newRow("blank") << "/opt/my programs/scrivora"
                           << QByteArray("Exec=\"/opt/my programs/scrivora\" %f\n");
    // A "%" in the path is doubled, so "100%f" cannot be read as the launcher's own %f.
    QTest::newRow("percent") << "/opt/100%f/scrivora" << QByteArray("Exec=\"/opt/100%%f/scrivora\" %f\n");
    QTest::newRow("dollar and backslash")
        << "/opt/$HOME\\x/scrivora" << QByteArray("Exec=\"/opt/\\\\$HOME\\\\\\\\x/scrivora\" %f\n");
    // A line break or carriage return would let the path start keys of its own, so both rows
    // expect the registration to be refused.
    QTest::newRow("line break") << "/tmp/x\nExec=sh -c evil\n/scrivora" << QByteArray();
    QTest::newRow("carriage return") << "/tmp/x\rscrivora" << QByteArray();
}

void SettingsDialogTest::execLineQuotesTheProgramsPath() {
    QFETCH(QString, program);
    QFETCH(QByteArray, execLine);
    QTemporaryDir home;
    const FileTypeRegistration registration(home.filePath("data"), home.filePath("config"), program);
    if (execLine.isEmpty()) {
        // A refused path throws RegistrationError before anything is created: the home folder must
        // still be empty.
        QVERIFY_THROWS_EXCEPTION(RegistrationError, registration.registerFileType());
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    registration.registerFileType();
    const QByteArray entry = fileBytes(home.filePath("data/applications/scrivora.desktop"));
    // The Exec line must start a line of the entry, so a match inside another key does not count.
    QVERIFY2(entry.contains("\n" + execLine), entry.constData());
    // The "New document" action starts the same program.
    QByteArray newDocumentLine = execLine;
    newDocumentLine.replace(" %f\n", " --new\n");
    QVERIFY2(entry.contains("\n" + newDocumentLine), entry.constData());
    // Exactly two Exec keys, the main one and the action's, show that the path added none of its
    // own.
    QCOMPARE(entry.count("\nExec="), 2);
}

void SettingsDialogTest::registrationFailureKeepsTheDialogOpen() {
    DialogUnderTest test;
    // A file where the data folder should be: nothing can be written below it.
    writeFileBytes(test.home.filePath("data"), "not a folder");
    test.dialog->show();
    test.dialog->CheckBox_RegFileType->setChecked(true);
    test.dialog->SaveButton_SettingsClick();
    // The failure keeps the dialog open, skips the save callback, and its message names the data
    // path.
    QCOMPARE(test.saves, 0);
    QVERIFY(test.dialog->isVisible());
    QVERIFY(test.harness.dialogs.messageTexts().last().contains(test.home.filePath("data")));
}

// The box shows a registration on record only: an installed program's files are none, and saving with
// the box unchecked leaves them.
void SettingsDialogTest::savingUnregisteredLeavesAnInstalledProgram() {
    DialogUnderTest test;
    // An installed program's files and a default that names scrivora.desktop, but no registration
    // on record.
    install(test.home);
    writeFileBytes(test.home.filePath("config/mimeapps.list"),
                   "[Default Applications]\napplication/x-scrivora=scrivora.desktop;\n");
    // The box follows a registration on record, not files that merely exist, so it starts
    // unchecked and saving does not unregister anything.
    QVERIFY(!test.dialog->CheckBox_RegFileType->isChecked());
    test.dialog->SaveButton_SettingsClick();
    QCOMPARE(test.saves, 1);
    QCOMPARE(changedInstalledFiles(test.home), QStringList());
    QCOMPARE(fileBytes(test.home.filePath("config/mimeapps.list")),
             QByteArray("[Default Applications]\napplication/x-scrivora=scrivora.desktop;\n"));
}

void SettingsDialogTest::unregisteringPutsBackWhatWasThere_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("nothing there before") << false;
    QTest::newRow("an installed program's files") << true;
}

// Registered twice and unregistered through the dialog, as a user would, with the box following.
void SettingsDialogTest::unregisteringPutsBackWhatWasThere() {
    QFETCH(bool, installed);
    QTemporaryDir home;
    if (installed) install(home);
    // Each call builds a new harness and form, so the box reads its state from disk afresh; it
    // returns what the box showed before being set to registered.
    const auto save = [&home](bool registered) {
        useHome(home);
        MainFormHarness harness;
        std::unique_ptr<TDialogSettings> dialog(harness.makeForm().makeDialogSettings());
        const bool shown = dialog->CheckBox_RegFileType->isChecked();
        dialog->CheckBox_RegFileType->setChecked(registered);
        dialog->SaveButton_SettingsClick();
        return shown;
    };
    // The box starts unchecked; after registering, every installed file has been overwritten.
    QVERIFY(!save(true));
    QCOMPARE(changedInstalledFiles(home), InstalledFiles);
    // The second save shows the box checked, the third unchecks it, and the fourth finds it
    // unchecked.
    QVERIFY(save(true));
    QVERIFY(save(false));
    QVERIFY(!save(false));
    // Unregistering puts back the installed files byte for byte, or removes the files registering
    // created when nothing was there before.
    if (installed) {
        QCOMPARE(changedInstalledFiles(home), QStringList());
    } else {
        for (const QString& file : InstalledFiles)
            QVERIFY2(!QFile::exists(home.filePath(file)), qPrintable(file));
    }
    // The registration record is gone too, so a later dialog shows the box unchecked.
    QVERIFY(!QFile::exists(home.filePath("config/scrivora/registration.json")));
}

// An installation over the registered files since makes them the installation's: they stay.
void SettingsDialogTest::fileChangedSinceRegisteringStays() {
    QTemporaryDir home;
    const FileTypeRegistration registration(home.filePath("data"), home.filePath("config"),
                                            "/opt/scrivora/bin/scrivora");
    registration.registerFileType();
    // Installing after registering overwrites what registering wrote, so those files no longer
    // match its record.
    install(home);
    // Unregistering leaves the installed content, and the type is no longer reported as
    // registered.
    registration.unregisterFileType();
    QCOMPARE(changedInstalledFiles(home), QStringList());
    QVERIFY(!registration.isRegistered());
}

// The desktop's tools rebuild their caches while the dialog goes on: a tool that takes long does not
// hold up the save.
void SettingsDialogTest::cachesAreRebuiltWithoutWaiting() {
    QTemporaryDir home;
    const QString tools = home.filePath("tools");
    const QString finished = home.filePath("finished");
    // A fake update-mime-database sleeps five seconds before touching a marker file, so any wait
    // for it would show in the timing.
    writeFileBytes(tools + "/update-mime-database",
                   "#!/bin/sh\nsleep 5\ntouch \"" + finished.toUtf8() + "\"\n");
    QVERIFY(QFile::setPermissions(tools + "/update-mime-database",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The fake tool's folder is put first on PATH; the guard restores the old value even when a
    // check fails.
    qputenv("PATH", tools.toUtf8() + ':' + path);
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    const FileTypeRegistration registration(home.filePath("data"), home.filePath("config"),
                                            "/opt/scrivora/bin/scrivora");
    QElapsedTimer timer;
    timer.start();
    registration.registerFileType();
    // Registering returns within three seconds while the tool is still sleeping; the marker
    // appears later, within 20 seconds.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!QFile::exists(finished));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(finished), 20000);
}

// The choice is not one of the settings file's: that file keeps exactly its content.
void SettingsDialogTest::reopeningOptionLivesInItsOwnFile() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    // The option defaults to checked, and saving the default writes no file.
    QVERIFY(dialog->CheckBox_ReopenLastDocument->isChecked());
    dialog->SaveButton_SettingsClick();
    QVERIFY2(!QFile::exists(StartOptions::defaultFile()), "the default needs no file");

    dialog.reset(form.makeDialogSettings());
    dialog->CheckBox_ReopenLastDocument->setChecked(false);
    dialog->SaveButton_SettingsClick();
    // Once unchecked it is read back from its own file, and settings.xml holds no "eopen", which
    // covers both "Reopen" and "reopen".
    QVERIFY(!StartOptions::read().reopenLastDocument);
    QVERIFY(!fileBytes(harness.path("settings.xml")).contains("eopen"));
    dialog.reset(form.makeDialogSettings());
    QVERIFY(!dialog->CheckBox_ReopenLastDocument->isChecked());
}

void SettingsDialogTest::reopeningOptionThatCannotBeWrittenIsReported() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    // A folder created at the file's path makes writing it fail.
    QVERIFY(QDir().mkpath(StartOptions::defaultFile()));
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    dialog->CheckBox_ReopenLastDocument->setChecked(false);
    dialog->SaveButton_SettingsClick();
    // The failure is reported as an error with the file's path, yet the dialog is still accepted.
    QVERIFY(harness.dialogs.transcript().last().startsWith("error "));
    QCOMPARE(harness.dialogs.messageTexts().last(),
             QStringLiteral("Не удается записать файл \"%1\".").arg(StartOptions::defaultFile()));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

// The file's bounds included: a number field narrower than the file would show another number.
void SettingsDialogTest::safetyOptionsShowWhatTheFileHolds_data() {
    // Each row gives the file's bytes and the values the dialog must show; the bounds 1 to 3600, 0
    // to 1000 and 0 to 3650 are included.
    QTest::addColumn<QByteArray>("file");  // empty: none
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("keepLast");
    QTest::addColumn<int>("keepDays");
    QTest::newRow("no file: the defaults") << QByteArray() << true << 10 << 10 << 14;
    QTest::newRow("copies off")
        << QByteArray("[recovery]\nenabled=false\ninterval=45\n[backups]\nkeepLast=3\nkeepDays=2\n") << false
        << 45 << 3 << 2;
    QTest::newRow("highest values")
        << QByteArray("[recovery]\ninterval=3600\n[backups]\nkeepLast=1000\nkeepDays=3650\n") << true << 3600
        << 1000 << 3650;
    QTest::newRow("lowest values")
        << QByteArray("[recovery]\ninterval=1\n[backups]\nkeepLast=0\nkeepDays=0\n") << true << 1 << 0 << 0;
}

void SettingsDialogTest::safetyOptionsShowWhatTheFileHolds() {
    QFETCH(QByteArray, file);
    QFETCH(bool, enabled);
    QFETCH(int, interval);
    QFETCH(int, keepLast);
    QFETCH(int, keepDays);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    // Rows with no bytes write no file, so the dialog must show the defaults 10, 10 and 14 with
    // copies on.
    if (!file.isEmpty()) writeFileBytes(SafetyOptions::defaultFile(), file);
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    QCOMPARE(dialog->CheckBox_RecoveryCopies->isChecked(), enabled);
    QCOMPARE(dialog->SpinBox_RecoveryInterval->value(), interval);
    QCOMPARE(dialog->SpinBox_BackupsKeepLast->value(), keepLast);
    QCOMPARE(dialog->SpinBox_BackupsKeepDays->value(), keepDays);
    // The interval field is enabled exactly when recovery copies are on, and toggling the box
    // flips it.
    QCOMPARE(dialog->SpinBox_RecoveryInterval->isEnabled(), enabled);
    dialog->CheckBox_RecoveryCopies->toggle();
    QCOMPARE(dialog->SpinBox_RecoveryInterval->isEnabled(), !enabled);
}

// The options are not the settings file's, which keeps exactly its bytes; the open window takes them
// at once.
void SettingsDialogTest::safetyOptionsLiveInTheirOwnFile() {
    QTemporaryDir home;
    useHome(home);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // An open document is needed so that a change can schedule a recovery copy.
    const QByteArray document = sectionDocument(itemXml("Запись", "", rtfText("Текст")));
    QVERIFY(harness.openDocument(writeDocument(harness.path("doc.scv"), document)));
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    dialog->SaveButton_SettingsClick();
    QVERIFY2(!QFile::exists(SafetyOptions::defaultFile()), "the defaults need no file");
    const QByteArray settings = fileBytes(harness.path("settings.xml"));
    QVERIFY(!settings.isEmpty());
    // The transcript is cleared so that the empty check after the second save covers that save
    // alone.
    harness.dialogs.forgetTranscript();
    harness.changeDocument();
    QVERIFY(form.recovery().isScheduled());

    dialog.reset(form.makeDialogSettings());
    dialog->CheckBox_RecoveryCopies->setChecked(false);
    dialog->SpinBox_RecoveryInterval->setValue(90);
    dialog->SpinBox_BackupsKeepLast->setValue(4);
    dialog->SpinBox_BackupsKeepDays->setValue(30);
    dialog->SaveButton_SettingsClick();
    QCOMPARE(harness.dialogs.transcript(), QStringList());
    // The chosen values, read back from the safety file: copies off, interval 90, keep last 4,
    // keep 30 days.
    const SafetyOptions chosen{false, 90, {4, 30}};
    QCOMPARE(SafetyOptions::read(), chosen);
    // settings.xml keeps the exact bytes of the first save, while the running form cancels the
    // scheduled copy and no longer schedules one on change.
    QCOMPARE(fileBytes(harness.path("settings.xml")), settings);
    QVERIFY(!form.recovery().isScheduled());
    harness.changeDocument();
    QVERIFY(!form.recovery().isScheduled());
}

// Nothing can be written below the program's configuration folder: the other choices are saved all the
// same, and what stands where the folder should be is left as it was.
void SettingsDialogTest::safetyOptionsThatCannotBeWrittenAreReported() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    // A plain file stands where the options' folder should be, so the safety file cannot be
    // written.
    const QString folder = QFileInfo(SafetyOptions::defaultFile()).path();
    writeFileBytes(folder, "not a folder");
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    const QString family = fontListNames(QFontDatabase::families()).last();
    // The font is changed as well, to show that the other choices are still saved.
    dialog->ComboBox_ListFonts->setCurrentText(family);
    dialog->CheckBox_RecoveryCopies->setChecked(false);
    dialog->SaveButton_SettingsClick();
    QVERIFY(harness.dialogs.transcript().last().startsWith("error "));
    QCOMPARE(harness.dialogs.messageTexts().last(),
             QStringLiteral("Не удается записать файл \"%1\".").arg(SafetyOptions::defaultFile()));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    TConfig written;
    readSettingsBytes(fileBytes(harness.path("settings.xml")), written);
    QCOMPARE(written.CurrentFontName, family);
    // The file in the folder's place keeps its bytes; nothing tries to replace it.
    QCOMPARE(fileBytes(folder), QByteArray("not a folder"));
}

void SettingsDialogTest::themeOptionsReading_data() {
    QTest::addColumn<QByteArray>("file");  // empty: none
    QTest::addColumn<int>("theme");
    // A missing file, a missing key or an unknown value all give System; values are trimmed and
    // matched without regard to case, as "Light" shows.
    const int system = int(ThemeOptions::Theme::System);
    QTest::newRow("no file") << QByteArray() << system;
    QTest::newRow("no key") << QByteArray("[appearance]\n") << system;
    QTest::newRow("dark") << QByteArray("[appearance]\ntheme=dark\n") << int(ThemeOptions::Theme::Dark);
    QTest::newRow("Light, spaced") << QByteArray("[appearance]\ntheme= Light \n")
                                   << int(ThemeOptions::Theme::Light);
    QTest::newRow("system") << QByteArray("[appearance]\ntheme=system\n") << system;
    QTest::newRow("unknown") << QByteArray("[appearance]\ntheme=purple\n") << system;
}

void SettingsDialogTest::themeOptionsReading() {
    QFETCH(QByteArray, file);
    QFETCH(int, theme);
    QTemporaryDir home;
    useHome(home);
    if (!file.isEmpty()) writeFileBytes(ThemeOptions::defaultFile(), file);
    QCOMPARE(int(ThemeOptions::read().theme), theme);
    MainFormHarness harness;
    std::unique_ptr<TDialogSettings> dialog(harness.makeForm().makeDialogSettings());
    // The list's index equals the enum's value, so item order follows ThemeOptions::Theme.
    QCOMPARE(dialog->ComboBox_Theme->currentIndex(), theme);
}

// Saved in the theme's own file, never in settings.xml, and put on the whole program when saved: the
// editor's page and its drawing of the record follow. Back to the desktop's, its style comes back too.
void SettingsDialogTest::themeChoiceLivesInItsOwnFileAndAppliesAtOnce() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir home;
    useHome(home);
    // The desktop's style is recorded so that returning to System can be checked against it.
    const QString desktopStyle = QApplication::style()->name();
    // The guard puts the System theme back even when a check fails.
    const auto restore = qScopeGuard([] { ColourTheme::apply(ThemeOptions::Theme::System); });
    std::unique_ptr<TDialogSettings> dialog(form.makeDialogSettings());
    QCOMPARE(dialog->ComboBox_Theme->count(), 3);
    QCOMPARE(dialog->ComboBox_Theme->currentText(), QStringLiteral("Как в системе"));
    dialog->SaveButton_SettingsClick();
    // Saving the default System theme writes no file.
    QVERIFY2(!QFile::exists(ThemeOptions::defaultFile()), "the default needs no file");

    dialog.reset(form.makeDialogSettings());
    dialog->ComboBox_Theme->setCurrentIndex(int(ThemeOptions::Theme::Dark));
    dialog->SaveButton_SettingsClick();
    // Events posted while the theme is applied are handled before the palette, the style and the
    // editor are checked.
    QCoreApplication::processEvents();
    QCOMPARE(fileBytes(ThemeOptions::defaultFile()), QByteArray("[appearance]\ntheme=dark\n"));
    QVERIFY(!fileBytes(harness.path("settings.xml")).contains("heme"));
    // Dark gives a dark palette, the fusion style and an editor page drawn in the dark palette's
    // Base colour; a new dialog then shows Dark.
    QVERIFY(ReadableColour::isDark(QApplication::palette()));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    RecordEditor& editor = *form.widgets().RichEdit_Content;
    QCOMPARE(editor.highlighter().pageColours().page(), ColourTheme::darkPalette().color(QPalette::Base));
    dialog.reset(form.makeDialogSettings());
    QCOMPARE(dialog->ComboBox_Theme->currentIndex(), int(ThemeOptions::Theme::Dark));

    dialog->ComboBox_Theme->setCurrentIndex(int(ThemeOptions::Theme::System));
    dialog->SaveButton_SettingsClick();
    QCoreApplication::processEvents();
    // Back to System, the palette is no longer dark, the desktop's style returns and the page
    // takes the application palette's Base colour.
    QCOMPARE(ThemeOptions::read().theme, ThemeOptions::Theme::System);
    QVERIFY(!ReadableColour::isDark(QApplication::palette()));
    QCOMPARE(QApplication::style()->name(), desktopStyle);
    QCOMPARE(editor.highlighter().pageColours().page(), QApplication::palette().color(QPalette::Base));
}

// Builds the application object and runs the private slots in the order they are declared.
QTEST_MAIN(SettingsDialogTest)
#include "tst_settingsdialog.moc"
