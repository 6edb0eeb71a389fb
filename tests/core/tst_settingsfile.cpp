/*
 * Checks the settings file's text format and where the program looks for its files.
 * settingsFileBytes and readSettingsBytes/readSettingsText turn a TConfig into a fixed XML-like
 * text and back, and ProgramPaths chooses the settings file and the language files. Each _data
 * table feeds the slot of the same name through QFETCH, so column names and types must match on
 * both sides. Reading tests start from a default TConfig and compare it even after an exception,
 * so each row also shows which properties had been applied before the reader stopped. Path tests
 * build their folders under a QTemporaryDir, which is removed when the slot ends.
 */
#include "codepage/CodePage.h"
#include "settings/ProgramPaths.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace scrivora;

// Lets QTest store TConfig values in data-table columns and fetch them with QFETCH.
Q_DECLARE_METATYPE(scrivora::TConfig)

namespace {

// A row only names what differs from the defaults row: size 10, "russian" and the OS-language flag
// on. Arguments fill the aggregate in member order: font name, size, language, OS-language flag.
TConfig configWith(const QString& font, int size = 10, const QString& language = QStringLiteral("russian"),
                   bool osLanguage = true) {
    return TConfig{font, size, language, osLanguage};
}

// Adds the declaration and root tags the way the writer lays them out, with CRLF before the
// closing tag. Callers that want the written indentation put their own "\r\n\t" in front of each
// property.
QString wrapped(const QString& properties) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TConfig>") + properties +
           QStringLiteral("\r\n</TConfig>");
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void writtenBytes_data();
    void writtenBytes();
    void reading_data();
    void reading();
    void windowsFileStillReads();
    void location();
    void languageFileIgnoresLatinCase();
    void languageNameStaysInTheLocaleFolders_data();
    void languageNameStaysInTheLocaleFolders();
};

// Expected bytes use CRLF line ends and one tab of indentation. Properties come in a fixed order,
// FontName, FontSize, Language, OSLanguage, and booleans are written as True or False.
void SettingsFileTest::writtenBytes_data() {
    QTest::addColumn<TConfig>("config");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("defaults") << TConfig()
                              << QByteArray(
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TConfig>\r\n"
                                     "\t<FontName>Tahoma</FontName>\r\n\t<FontSize>10</FontSize>\r\n"
                                     "\t<Language>russian</Language>\r\n\t<OSLanguage>True</OSLanguage>\r\n"
                                     "</TConfig>");
    // An empty font name is left out entirely rather than written as an empty element. A negative
    // size is written as it is.
    QTest::newRow("empty font name left out, negative size, false")
        << configWith(QString(), -3, QStringLiteral("English"), false)
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TConfig>\r\n\t<FontSize>-3</FontSize>\r\n"
               "\t<Language>English</Language>\r\n\t<OSLanguage>False</OSLanguage>\r\n</TConfig>");
    // Only the angle brackets are escaped and the ampersand stays raw, so "A<b>&c" is written as
    // "A&lt;b&gt;&c".
    QTest::newRow("only < and > escaped")
        << configWith(QStringLiteral("A<b>&c"))
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TConfig>\r\n"
               "\t<FontName>A&lt;b&gt;&c</FontName>\r\n\t<FontSize>10</FontSize>\r\n"
               "\t<Language>russian</Language>\r\n\t<OSLanguage>True</OSLanguage>\r\n</TConfig>");
    QTest::newRow("cyrillic font name in UTF-8")
        << configWith(QStringLiteral("Шрифт"))
        << QByteArray(
               "<?xml version=\"1.0\" "
               "encoding=\"UTF-8\"?>\r\n<TConfig>\r\n\t<FontName>\xd0\xa8\xd1\x80\xd0\xb8"
               "\xd1\x84\xd1\x82</FontName>\r\n\t<FontSize>10</FontSize>\r\n"
               "\t<Language>russian</Language>\r\n\t<OSLanguage>True</OSLanguage>\r\n</TConfig>");
}

// The bytes are fixed, and whatever is written reads back as it was (an empty name reads as the default).
void SettingsFileTest::writtenBytes() {
    QFETCH(TConfig, config);
    QFETCH(QByteArray, bytes);
    // Reads back the expected bytes rather than the produced ones, so both directions are checked
    // against the same table row.
    QCOMPARE(settingsFileBytes(config), bytes);
    TConfig read;
    readSettingsBytes(bytes, read);
    // The writer omits an empty font name, so reading leaves TConfig's default there; the
    // expectation is patched to that default before comparing.
    if (config.CurrentFontName.isEmpty()) config.CurrentFontName = TConfig().CurrentFontName;
    QCOMPARE(read, config);
}

void SettingsFileTest::reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TConfig>("expected");
    QTest::addColumn<QString>("error");
    // Most reader errors carry this prefix before their message. The integer error in the "size
    // that is no number" row has no prefix.
    const QString prefix = QStringLiteral("XMLSerializerException\r\n\r\n");
    // An empty error column means no exception was thrown.
    QTest::newRow("root tags only") << QStringLiteral("<TConfig></TConfig>") << TConfig() << QString();
    // Without "<TConfig>" nothing inside is applied, so FontSize 3 is ignored.
    QTest::newRow("no opening tag") << QStringLiteral("<Config><FontSize>3</FontSize></Config>") << TConfig()
                                    << prefix + QStringLiteral("Open tag not found: <TConfig>");
    // The closing tag is only looked for after the opening one; the "</TConfig>" placed in front
    // does not count.
    QTest::newRow("no closing tag after the opening one")
        << QStringLiteral("</TConfig><TConfig><FontSize>3</FontSize>") << TConfig()
        << prefix + QStringLiteral("Close tag not found: </TConfig>");
    // Arial is kept, but FontSize 12 after the unknown property is never applied, so the expected
    // size stays 10.
    QTest::newRow("unknown property keeps what came before")
        << wrapped(QStringLiteral(
               "\r\n\t<FontName>Arial</FontName>\r\n\t<Theme>dark</Theme>\r\n\t<FontSize>12</FontSize>"))
        << configWith(QStringLiteral("Arial")) << prefix + QStringLiteral("Unknown property: Theme");
    // Everything between < and > is taken as a tag name, so a comment fails as an unknown
    // property. This happens only after FontSize 12 has already been applied.
    QTest::newRow("comment taken as a tag")
        << wrapped(QStringLiteral("\r\n\t<FontSize>12</FontSize>\r\n\t<!-- x -->"))
        << configWith(QStringLiteral("Tahoma"), 12) << prefix + QStringLiteral("Unknown property: !-- x --");
    // After the failed size, Language x is not applied and the language stays "russian".
    QTest::newRow("size that is no number")
        << wrapped(QStringLiteral(
               "\r\n\t<FontName>Arial</FontName>\r\n\t<FontSize>ab</FontSize>\r\n\t<Language>x</Language>"))
        << configWith(QStringLiteral("Arial")) << QStringLiteral("'ab' is not a valid integer value");
    // Property names are matched with their exact letter case.
    QTest::newRow("property names are exact")
        << wrapped(QStringLiteral("<fontname>Arial</fontname>")) << TConfig()
        << prefix + QStringLiteral("Unknown property: fontname");
    // A repeated FontName overwrites the earlier one. Surrounding spaces inside the value are kept
    // and entities are decoded, so " B &lt;1&gt; " reads as " B <1> ".
    QTest::newRow("any order, last value wins, values not trimmed")
        << wrapped(QStringLiteral("<OSLanguage>False</OSLanguage><Language>english</Language>"
                                  "<FontName>A</FontName>  <FontName> B &lt;1&gt; </FontName>"))
        << configWith(QStringLiteral(" B <1> "), 10, QStringLiteral("english"), false) << QString();
    // Stray text outside tags is skipped. The FontSize 9 after the closing root tag is ignored, so
    // the size is 7.
    QTest::newRow("text around the root and between properties is skipped")
        << QStringLiteral(
               "junk <TConfig>\r\n stray <FontSize>7</FontSize> words\t</TConfig><FontSize>9</FontSize>")
        << configWith(QStringLiteral("Tahoma"), 7) << QString();
    QTest::newRow("boolean in another letter case")
        << wrapped(QStringLiteral("<OSLanguage>false</OSLanguage>"))
        << configWith(QStringLiteral("Tahoma"), 10, QStringLiteral("russian"), false) << QString();
}

void SettingsFileTest::reading() {
    QFETCH(QString, text);
    QFETCH(TConfig, expected);
    QFETCH(QString, error);
    TConfig config;
    QString thrown;
    try {
        readSettingsText(text, config);
    } catch (const SettingsError& failure) {
        thrown = failure.text();
    }
    QCOMPARE(thrown, error);
    QCOMPARE(config, expected);
}

// The Windows program wrote its file in Windows-1251 under a declaration that says UTF-8.
void SettingsFileTest::windowsFileStillReads() {
    // The reader must recover the Cyrillic name from these single-byte bytes, so it cannot rely on
    // the declared encoding alone.
    const QByteArray bytes =
        CodePage::windows1251().encode(wrapped(QStringLiteral("<FontName>Шрифт</FontName>")));
    TConfig config;
    readSettingsBytes(bytes, config);
    QCOMPARE(config.CurrentFontName, QStringLiteral("Шрифт"));
}

void SettingsFileTest::location() {
    QTemporaryDir home;
    const QString program = home.filePath(QStringLiteral("program"));
    const QString config = home.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(program));
    // The three members are the program folder, the configuration folder and the data folder;
    // languageFileIgnoresLatinCase uses the third as the data folder. The program folder exists
    // here, so the settings file goes there.
    const ProgramPaths portable{program, config, QString()};
    QCOMPARE(portable.settingsFile(), program + QStringLiteral("/settings.xml"));
    // An executable's folder that cannot take the file sends it to the user's configuration folder.
    const ProgramPaths installed{home.filePath(QStringLiteral("missing")), config, QString()};
    QCOMPARE(installed.settingsFile(), config + QStringLiteral("/settings.xml"));
}

void SettingsFileTest::languageFileIgnoresLatinCase() {
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/locale")));
    QFile file(data + QStringLiteral("/locale/english.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // "bin" is never created, so the only English file is the one under the data folder's
    // "locale".
    const ProgramPaths paths{home.filePath(QStringLiteral("bin")), QString(), data};
    // A lower-case "english.lng" is found for "English". A language with no file gives an empty
    // string instead of a path.
    QCOMPARE(paths.languageFile(QStringLiteral("English")), file.fileName());
    QCOMPARE(paths.languageFile(QStringLiteral("german")), QString());
}

// A settings file handed over with a copy of the program names a language; a path there would load any
// file that ends in ".lng".
void SettingsFileTest::languageNameStaysInTheLocaleFolders_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain name") << "english" << true;
    QTest::newRow("up and out") << "../planted" << false;
    QTest::newRow("up and back in") << "../locale/english" << false;
    QTest::newRow("absolute path") << "$HOME/planted" << false;
}

void SettingsFileTest::languageNameStaysInTheLocaleFolders() {
    QFETCH(QString, language);
    QFETCH(bool, found);
    QTemporaryDir home;
    const QString program = home.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/locale")));
    // The planted file really exists one folder above "locale", so a refused name fails because of
    // the check and not because the file is missing. Each QFile closes when its loop pass ends.
    for (const QString& name : {QStringLiteral("locale/english.lng"), QStringLiteral("planted.lng")}) {
        QFile file(QDir(program).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const ProgramPaths paths{program, QString(), QString()};
    // "$HOME" becomes the program folder, turning the last row into an absolute path that points
    // at the planted file.
    const QString fileName = paths.languageFile(language.replace(QStringLiteral("$HOME"), program));
    QCOMPARE(fileName.isEmpty(), !found);
    // A found file must lie directly in the program's "locale" folder. "../locale/english" names a
    // real file there and is still refused.
    if (found) QCOMPARE(QFileInfo(fileName).absolutePath(), program + QStringLiteral("/locale"));
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
