// Whole trees exported in the formats other programs read, each read back the way such a program
// would: the PDF's outline and jumps through qpdf, the web site through an HTML parser, the ODT
// through LibreOffice, Markdown and OPML as text and XML.
#include "app/main_form_fixture.h"
#include "support/document_builder_fixture.h"
#include "crypto/Cipher.h"
#include "document/DocumentFile.h"
#include "document/RecordLink.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "editor/rtf/RecordRtf.h"
#include "exchange/ExportPaths.h"
#include "exchange/ExportProgress.h"
#include "exchange/ExportSnapshot.h"
#include "exchange/TreeExport.h"
#include "exchange/ImportSource.h"
#include "rtf/RtfPlainText.h"
#include "filemenu/TreeExportRunner.h"
#include "localization/Messages.h"
#include "window/PanelStatusBar.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace scrivora;
using namespace scrivora::exchange;

namespace {

// Gives an empty array when the file cannot be opened, so a missing export output fails the
// content checks that follow instead of stopping the test.
QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Latin-1 maps each byte to one character, so any RTF byte survives. Escaping &, <, > and the
// double quote lets the record sit as the text of an item element.
QString escapedXml(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).toHtmlEscaped();
}

// "Первая": bold words, a numbered list, a 2×2 table, a picture, a link to "Третья" and one that a
// browser must never follow.
QByteArray firstRecord() {
    // The rich record "Первая" is built here. Its list, table, picture and two links are what the
    // site, Markdown, PDF and ODT tests look for after export.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("alpha "), bold);
    cursor.insertText(QStringLiteral("bravo "), QTextCharFormat());
    QTextCharFormat link;
    link.setAnchor(true);
    // The target "t3" matches the uid given to "Третья" in documentXml. An export must therefore
    // turn this into a link to that record's page or file.
    link.setAnchorHref(RecordLink::url(QStringLiteral("t3")));
    cursor.insertText(QStringLiteral("thirdlink"), link);
    QTextCharFormat script;
    script.setAnchor(true);
    // No export may carry this href through: the site and Markdown tests assert that "javascript"
    // never appears.
    script.setAnchorHref(QStringLiteral("javascript:alert(1)"));
    cursor.insertText(QStringLiteral(" scriptlink"), script);
    // The empty character format keeps the bold and anchor formatting from running into the list
    // that follows.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    // The decimal style is what the Markdown export must keep as "1.", "2.", "3.".
    cursor.insertList(numbered);
    cursor.insertText(QStringLiteral("charlie"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("delta"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("echo"));
    // A fresh block format carries no list, so the list stops at three items and the table is
    // inserted outside it.
    cursor.insertBlock(QTextBlockFormat());
    QTextTable* table = cursor.insertTable(2, 2);
    const QStringList cells = {QStringLiteral("foxtrot"), QStringLiteral("golf"), QStringLiteral("hotel"),
                               QStringLiteral("india")};
    // The row is cell / 2 and the column is cell % 2. For example, cell 2 goes to row 1, column 0,
    // giving rows foxtrot|golf and hotel|india as the Markdown table check expects.
    for (int cell = 0; cell < 4; ++cell) table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(cells[cell]);
    // Moves past the table so the picture is placed after it, not inside the last cell.
    cursor.movePosition(QTextCursor::End);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The image is registered under the name "red" so insertImage can refer to it. The site export
    // must write it out as a PNG beside the page.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red")), picture);
    cursor.insertImage(QStringLiteral("red"));
    return rtf::saveRecordText(document);
}

// A record holding only unformatted words, saved the same way as the rich one.
QByteArray plainRecord(const QString& words) {
    QTextDocument document;
    document.setPlainText(words);
    return rtf::saveRecordText(document);
}

// A (first, second), then B › C › third on the next page, and a record under a password.
QByteArray documentXml(const QString& password) {
    // The title and extra attributes go in raw. Only the record's bytes are escaped, because they
    // become the element's text.
    const auto item = [](const QString& title, const QByteArray& text, const QString& extra = {}) {
        return QStringLiteral("<item title=\"%1\" %2>%3</item>").arg(title, extra, escapedXml(text));
    };
    // "Тайная" sits directly under B, after section C. This is why every expected tree ends with
    // "B/(C/(Третья), Тайная (encrypted))".
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"A\">") +
        item(QStringLiteral("Первая"), firstRecord(), QStringLiteral("tag1=\"bird\" date=\"01.02.2026\"")) +
        item(QStringLiteral("Вторая"), plainRecord(QStringLiteral("juliet kilo"))) +
        QStringLiteral("</section><section title=\"B\"><section title=\"C\">") +
        item(QStringLiteral("Третья"), plainRecord(QStringLiteral("lima mike")), QStringLiteral("uid=\"t3\"")) +
        QStringLiteral("</section>") +
        item(QStringLiteral("Тайная"), EncryptWithPassword(password, plainRecord(QStringLiteral("november oscar"))),
             QStringLiteral("crypt=\"true\"")) +
        QStringLiteral("</section></helpcontents>");
    return xml.toUtf8();
}

// deciphered copies ExportSnapshot::deciphered(). The encryptedRecords cases expect it to be true
// only when the right password is among those offered.
struct Exported {
    std::vector<ExportNode> nodes;
    bool deciphered = false;
};

// The document is always encrypted with "secret"; passwords are only what the snapshot is allowed
// to try. The default scope covers the whole tree, while opmlOfSubtree's scope yields an outline
// rooted at B.
Exported snapshotOf(ExportSnapshot::Scope scope = {}, const QStringList& passwords = {}) {
    XmlDocument document;
    loadDocumentContent(document, documentXml(QStringLiteral("secret")), nullptr);
    const ExportSnapshot snapshot(document, scope, passwords);
    return {snapshot.nodes(), snapshot.deciphered()};
}

// A fresh, never-cancelled progress is used, so the write runs to the end. Privacy defaults to
// Shared, as for exports that hold no deciphered record.
void exportTo(TreeFormat format, const std::vector<ExportNode>& nodes, const QString& destination,
              ExportStaging::Privacy privacy = ExportStaging::Privacy::Shared) {
    ExportProgress progress;
    TreeExport::write(format, nodes, QStringLiteral("Test"), destination, privacy, progress);
}

// If qpdf does not finish within 60 seconds, or prints no valid JSON, the result is an empty
// object. The outline comparison then fails instead of the test hanging.
QJsonObject qpdfJson(const QString& pdf) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), pdf});
    if (!qpdf.waitForFinished(60000)) return {};
    return QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
}

// Outline entries as "depth title page" lines, in the order the reader lists them.
void flattenOutline(const QJsonArray& entries, int depth, QStringList& lines) {
    // Depth-first and parent-first, so the lines follow tree order. destpageposfrom1 is a 1-based
    // page number, and an entry without one reads as 0.
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        lines << QStringLiteral("%1 %2 %3")
                     .arg(depth)
                     .arg(entry[QStringLiteral("title")].toString())
                     .arg(entry[QStringLiteral("destpageposfrom1")].toInt());
        flattenOutline(entry[QStringLiteral("kids")].toArray(), depth + 1, lines);
    }
}

// Each node as "title" (records) or "title/(children)" (containers), as an import reads them back.
QString outlineOf(pugi::xml_node element) {
    // Non-element nodes such as whitespace text are skipped. Any element not named "item" counts
    // as a container and is recursed into.
    QStringList parts;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        QString part = QString::fromUtf8(child.attribute("title").value());
        // For example, section B holding section C and item "Тайная (encrypted)" gives
        // "B/(C/(Третья), Тайная (encrypted))".
        if (std::string_view(child.name()) != "item") part += QStringLiteral("/(") + outlineOf(child) + u')';
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The words of every record below `element`, record by record, in tree order.
QStringList recordWords(pugi::xml_node element) {
    // Containers add their records' words to the same flat list, so the result holds one entry per
    // record, in tree order.
    QStringList words;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "item")
            words << rtf::plainText(recordBytes(QString::fromUtf8(child.child_value()))).simplified();
        else
            words << recordWords(child);
    }
    return words;
}

// Qt's HTML parser reads the page the way a reader sees it: tags are dropped and block elements
// become separate lines.
QString plainTextOfHtml(const QByteArray& html) {
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(html)).toPlainText();
}

}  // namespace

class TestTreeExport : public QObject {
    Q_OBJECT

private slots:
    // One temporary directory serves every test, and each test writes under its own name within
    // it.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Bookmarks nest as the tree, in tree order, each on the page of its heading (a top-level node
    // starts a page); the link to another record jumps to that record's page.
    void pdfOutlineAndJumps() {
        // The PDF is only read back through qpdf, so the test skips rather than fails without it.
        if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) QSKIP("qpdf is not installed");
        const QString pdf = dir_.filePath(QStringLiteral("book.pdf"));
        // No passwords are given, so "Тайная" is exported as its title plus "(encrypted)", as the
        // outline expects.
        exportTo(TreeFormat::Pdf, snapshotOf().nodes, pdf);
        const QJsonObject json = qpdfJson(pdf);
        QStringList outline;
        flattenOutline(json[QStringLiteral("outlines")].toArray(), 0, outline);
        // B starts page 2 because each top-level node begins a new page. Its descendants share
        // that page.
        QCOMPARE(outline, QStringList({QStringLiteral("0 A 1"), QStringLiteral("1 Первая 1"),
                                       QStringLiteral("1 Вторая 1"), QStringLiteral("0 B 2"),
                                       QStringLiteral("1 C 2"), QStringLiteral("2 Третья 2"),
                                       QStringLiteral("1 Тайная (encrypted) 2")}));
        // The page object ids are kept in page order, so an id's index plus one is its page
        // number.
        QStringList pageObjects;
        for (const QJsonValue& page : json[QStringLiteral("pages")].toArray())
            pageObjects << page.toObject()[QStringLiteral("object")].toString();
        QStringList jumps;  // the page each internal link leads to, from 1
        const QJsonObject objects =
            json[QStringLiteral("qpdf")].toArray().at(1).toObject();
        for (const QJsonValue& object : objects) {
            const QJsonObject value = object.toObject()[QStringLiteral("value")].toObject();
            if (value[QStringLiteral("/Subtype")].toString() != QLatin1String("/Link")) continue;
            // A link whose URI still contains "node-" would be a jump between records that was
            // written as an address instead of a destination.
            QVERIFY2(!value.contains(QStringLiteral("/A")) ||
                         !value[QStringLiteral("/A")].toObject()[QStringLiteral("/URI")].toString().contains(
                             QLatin1String("node-")),
                     "a link between records was left as an address");
            // The first element of /Dest is the target page's object id. For example, the second
            // page object gives index 1, which records "2"; an unknown id gives 0.
            if (value.contains(QStringLiteral("/Dest")))
                jumps << QString::number(
                    pageObjects.indexOf(value[QStringLiteral("/Dest")].toArray().at(0).toString()) + 1);
        }
        // Exactly one internal jump is expected: thirdlink, leading to page 2 where the heading of
        // "Третья" sits.
        QCOMPARE(jumps, QStringList{QStringLiteral("2")});
    }

    // Pages read back with an HTML parser give the record's words, its place in the tree, its tags,
    // previous and next links and a relative link to the linked record; no script link survives and
    // the picture is a file beside the page. index.html lists the tree as nested, folding lists.
    void siteReadsBack() {
        const QString site = dir_.filePath(QStringLiteral("site"));
        exportTo(TreeFormat::Site, snapshotOf().nodes, site);
        // Page paths mirror the tree: a record under A is written to A/ under its title.
        const QByteArray page = readAll(site + QStringLiteral("/A/Первая.html"));
        const QString text = plainTextOfHtml(page);
        // Besides the record's text, the page must show its tag and date, the next-record link
        // "Вторая →" and the breadcrumb "⌂ › A".
        for (const char* expected : {"alpha bravo thirdlink scriptlink", "charlie", "foxtrot", "india", "bird",
                                     "01.02.2026", "Вторая →", "⌂ › A"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + (u'\n' + text)));
        // The percent-encoded target leads from A/ up one level into B/C/, so the site works
        // wherever it is copied.
        QVERIFY(page.contains("href=\"../B/C/%D0%A2%D1%80%D0%B5%D1%82%D1%8C%D1%8F.html\""));
        // Neither the script link nor the app's own link scheme may reach the page.
        QVERIFY(!page.contains("javascript"));
        QVERIFY(!page.contains("scrivora:"));
        QVERIFY(page.contains("<img src=\"%D0%9F%D0%B5%D1%80%D0%B2%D0%B0%D1%8F.png\""));
        // The picture is written as a PNG file named after the record, beside its page.
        QVERIFY(!QImage(site + QStringLiteral("/A/Первая.png")).isNull());
        QVERIFY(QFile::exists(site + QStringLiteral("/B/C/Третья.html")));
        // The stylesheet must carry a dark colour scheme media query.
        QVERIFY(readAll(site + QStringLiteral("/style.css")).contains("prefers-color-scheme: dark"));
        const QByteArray index = readAll(site + QStringLiteral("/index.html"));
        // Containers render as open details elements, so section C appears folded out with its
        // list of links into B/C/.
        QVERIFY(index.contains("<details open><summary>C</summary><ul>\n<li><a href=\"B/C/"));
        QStringList listed;
        // Each non-empty text line is trimmed of the list indentation. The first line is left out
        // of the comparison.
        for (const QString& line : plainTextOfHtml(index).split(u'\n', Qt::SkipEmptyParts)) listed << line.trimmed();
        QCOMPARE(listed.mid(1),
                 QStringList({QStringLiteral("A"), QStringLiteral("Первая"), QStringLiteral("Вторая"),
                              QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Третья"),
                              QStringLiteral("Тайная (encrypted)")}));
    }

    // GitHub-flavoured Markdown keeps the list's numbers and the table, carries tags and date in its
    // front matter and links records relatively.
    void markdownKeepsListsAndTables() {
        const QString folder = dir_.filePath(QStringLiteral("markdown"));
        // Markdown export goes to a folder, with one .md file per record, laid out like the site.
        exportTo(TreeFormat::Markdown, snapshotOf().nodes, folder);
        const QString markdown = QString::fromUtf8(readAll(folder + QStringLiteral("/A/Первая.md")));
        // The front matter must open the file, before any body text.
        QVERIFY2(markdown.startsWith(QStringLiteral("---\ntitle: \"Первая\"\ntags: [\"bird\"]\ndate: \"01.02.2026\"\nweight: 1\n---\n")),
                 qPrintable(markdown));
        // Each number may be followed by one or more spaces before the item text.
        QVERIFY2(markdown.contains(QRegularExpression(QStringLiteral("\n1\\. +charlie\n2\\. +delta\n3\\. +echo\n"))),
                 qPrintable(markdown));
        // Emphasis closes only against a word: "**alpha **" would stay two asterisks in a reader.
        QVERIFY2(markdown.contains(QStringLiteral("**alpha** bravo")), qPrintable(markdown));
        // Cells may be padded with spaces, and the separator row needs at least one dash per
        // column.
        QVERIFY2(markdown.contains(QRegularExpression(QStringLiteral("\n\\|foxtrot *\\|golf *\\|\n\\|-+\\|-+\\|\n"
                                                                     "\\|hotel *\\|india *\\|\n"))),
                 qPrintable(markdown));
        // The link target is the linked record's .md file, relative and percent-encoded, as on the
        // site.
        QVERIFY2(markdown.contains(QStringLiteral("[thirdlink](../B/C/%D0%A2%D1%80%D0%B5%D1%82%D1%8C%D1%8F.md)")),
                 qPrintable(markdown));
        QVERIFY(!markdown.contains(QStringLiteral("javascript")));
    }

    // What one export writes, the import reads back: the same tree and titles, and from Markdown the
    // same words, list numbers and table cells.
    void exportedTreeImportsBack_data() {
        // The format is stored as an int and cast back to TreeFormat in the test.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("keepsText");
        QTest::newRow("markdown") << static_cast<int>(TreeFormat::Markdown) << QStringLiteral("round") << true;
        // OPML is written to a single file, and its round trip checks only the tree, so keepsText
        // is false.
        QTest::newRow("opml") << static_cast<int>(TreeFormat::Opml) << QStringLiteral("round.opml") << false;
    }

    void exportedTreeImportsBack() {
        QFETCH(int, format);
        QFETCH(QString, destination);
        QFETCH(bool, keepsText);
        const QString path = dir_.filePath(destination);
        exportTo(static_cast<TreeFormat>(format), snapshotOf().nodes, path);
        // The written path is read back through the import.
        const auto imported = ImportSource::read(path);
        const QString tree = outlineOf(imported->root());
        // endsWith leaves room for whatever the import lists before the exported tree.
        QVERIFY2(tree.endsWith(QStringLiteral("A/(Первая, Вторая), B/(C/(Третья), Тайная (encrypted))")),
                 qPrintable(tree));
        if (!keepsText) return;
        const QStringList words = recordWords(imported->root());
        // There are four records. The first must still hold its words, list numbers and table
        // cells after the trip.
        QCOMPARE(words.size(), 4);
        for (const char* expected : {"alpha bravo thirdlink", "1. charlie 2. delta 3. echo", "foxtrot golf hotel india"})
            QVERIFY2(words.at(0).contains(QString::fromUtf8(expected)), qPrintable(words.at(0)));
        // Entries 1 and 2 are "Вторая" and "Третья". The entry for the encrypted record is not
        // compared.
        QCOMPARE(words.mid(1, 2), QStringList({QStringLiteral("juliet kilo"), QStringLiteral("lima mike")}));
    }

    // LibreOffice reads the records' words in tree order, and every node is a heading of its depth.
    void odtReadByLibreOffice() {
        // A flat .fodt is a single XML file, so the headings can be read directly without
        // unzipping.
        const QString fodt = dir_.filePath(QStringLiteral("book.fodt"));
        exportTo(TreeFormat::Odt, snapshotOf().nodes, fodt);
        QXmlStreamReader xml(readAll(fodt));
        QStringList headings;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("h")) {
                const QString level = xml.attributes().value(QStringLiteral("text:outline-level")).toString();
                headings << level + u' ' + xml.readElementText();
            }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(headings, QStringList({QStringLiteral("1 A"), QStringLiteral("2 Первая"), QStringLiteral("2 Вторая"),
                                        QStringLiteral("1 B"), QStringLiteral("2 C"), QStringLiteral("3 Третья"),
                                        QStringLiteral("2 Тайная (encrypted)")}));
        // The skip comes after the XML checks, so those still run on machines without LibreOffice.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) QSKIP("LibreOffice is not installed");
        QProcess soffice;
        soffice.setWorkingDirectory(dir_.path());
        // A separate user profile inside the temporary directory lets soffice run headless without
        // touching any existing profile. The text lands in lo/book.txt.
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("-env:UserInstallation=file://") + dir_.filePath(QStringLiteral("lo-profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                       QStringLiteral("--outdir"), dir_.filePath(QStringLiteral("lo")), fodt});
        // Up to four minutes are allowed, since LibreOffice can start slowly.
        QVERIFY(soffice.waitForFinished(240000));
        const QString text = QString::fromUtf8(readAll(dir_.filePath(QStringLiteral("lo/book.txt"))));
        // Each word is searched from where the previous one was found, so they must appear in this
        // order.
        qsizetype at = 0;
        for (const char* word : {"Первая", "alpha", "charlie", "echo", "foxtrot", "india", "Вторая", "juliet",
                                 "Третья", "lima", "Тайная (encrypted)"}) {
            const qsizetype found = text.indexOf(QString::fromUtf8(word), at);
            QVERIFY2(found >= 0, qPrintable(QString::fromUtf8(word) + u'\n' + text));
            at = found;
        }
    }

    // The subtree of one node: the outline starts at it; a record's text is its note.
    void opmlOfSubtree() {
        const QString opml = dir_.filePath(QStringLiteral("b.opml"));
        // The scope passed here gives an outline rooted at B, as the comparison below expects.
        exportTo(TreeFormat::Opml, snapshotOf({3, true}).nodes, opml);
        QXmlStreamReader xml(readAll(opml));
        QStringList outline;
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            // depth rises on each outline start and falls on its end, so it is the nesting level.
            // Containers have no note, hence the trailing space as in "0 B ".
            if (xml.isStartElement() && xml.name() == QLatin1String("outline")) {
                outline << QStringLiteral("%1 %2 %3").arg(depth).arg(
                    xml.attributes().value(QStringLiteral("text")), xml.attributes().value(QStringLiteral("_note")));
                ++depth;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("outline")) {
                --depth;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(outline, QStringList({QStringLiteral("0 B "), QStringLiteral("1 C "),
                                       QStringLiteral("2 Третья lima mike"), QStringLiteral("1 Тайная (encrypted) ")}));
    }

    // An encrypted record is exported only under its password, and then the export is its owner's
    // alone; without it the record is its title and "(encrypted)".
    void encryptedRecords_data() {
        // The "its password" row puts a wrong password first, so a wrong guess among the offered
        // passwords must not stop the record from opening.
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no password") << QStringList() << false;
        QTest::newRow("wrong password") << QStringList{QStringLiteral("guess")} << false;
        QTest::newRow("its password") << QStringList{QStringLiteral("guess"), QStringLiteral("secret")} << true;
    }
    void encryptedRecords() {
        QFETCH(QStringList, passwords);
        QFETCH(bool, opened);
        const Exported exported = snapshotOf({}, passwords);
        QCOMPARE(exported.deciphered, opened);
        // The file is named after the data tag so the three rows do not overwrite each other.
        const QString text = dir_.filePath(QStringLiteral("%1.txt").arg(QTest::currentDataTag()));
        // When a record was deciphered, the export is made OwnerOnly, as the window export does.
        const auto privacy = exported.deciphered ? ExportStaging::Privacy::OwnerOnly : ExportStaging::Privacy::Shared;
        exportTo(TreeFormat::Text, exported.nodes, text, privacy);
        const QString content = QString::fromUtf8(readAll(text));
        QCOMPARE(content.contains(QStringLiteral("november oscar")), opened);
        // Without its password, the record appears as its place in the tree ending in "Тайная
        // (encrypted)" on its own line.
        QCOMPARE(content.contains(QStringLiteral("B › Тайная (encrypted)\n")), !opened);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(text).constData(), &info), 0);
        // The group and other permission bits (0077) must all be clear exactly when the plain text
        // of the secret record was written.
        QCOMPARE((info.st_mode & 0077) == 0, opened);
    }

    // Cancelled half-way, a folder export leaves neither its folder nor its staging folder behind.
    void cancelledExportLeavesNothing() {
        const QString parent = dir_.filePath(QStringLiteral("cancelled"));
        QVERIFY(QDir().mkpath(parent));
        ExportProgress progress;
        // Progress is cancelled before the write starts, so the write must throw Cancelled and
        // clean up whatever it had begun.
        progress.cancel();
        QVERIFY_THROWS_EXCEPTION(ExportProgress::Cancelled,
                                 TreeExport::write(TreeFormat::Site, snapshotOf().nodes, QStringLiteral("Test"),
                                                   parent + QStringLiteral("/site"), ExportStaging::Privacy::Shared,
                                                   progress));
        // Hidden entries are counted too, so a leftover staging folder with a dot name would also
        // fail the check.
        QVERIFY(QDir(parent).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // File > Export: the dialog's choices, the record password asked once, the export written on its
    // own thread while the window goes on, and private because it holds a deciphered record.
    void windowExport() {
        testing::MainFormHarness harness;
        TMainForm& form = harness.makeForm();
        // The same encrypted-record document is written to disk so the window can open it like a
        // user's file.
        QFile file(harness.path(QStringLiteral("doc.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(documentXml(QStringLiteral("secret")));
        file.close();
        QVERIFY(harness.openDocument(file.fileName()));
        const QString site = harness.path(QStringLiteral("site"));
        // The combo index is taken to equal the TreeFormat value, so the dialog's list order must
        // follow the enum.
        harness.dialogs.onDialog = [&](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("ExportFormat"))->setCurrentIndex(static_cast<int>(TreeFormat::Site));
            dialog.findChild<QLineEdit*>(QStringLiteral("ExportDestination"))->setText(site);
            dialog.accept();
        };
        // Scripts the answer "secret" for the record password prompt; the test later checks that
        // the script was used up without errors.
        harness.dialogs.pick(0).type(QStringLiteral("secret"));
        // Returns while the export continues on its runner; the runner disappearing from the
        // window marks the end.
        form.mnu_ExportClick();
        QTRY_VERIFY_WITH_TIMEOUT(form.findChild<TreeExportRunner*>() == nullptr, 30000);
        QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join(u'\n')));
        // The deciphered text reaching the page shows the password was asked and used.
        QVERIFY(plainTextOfHtml(readAll(site + QStringLiteral("/B/Тайная.html"))).contains(QStringLiteral("november oscar")));
        // The site folder must deny read access to group and others because it holds a deciphered
        // record.
        QCOMPARE(QFileInfo(site).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // Cancel in the status bar while the export runs: the window is told, and no folder is left, neither
    // the destination nor the staging folder beside it.
    void windowExportCancelled() {
        testing::MainFormHarness harness;
        TMainForm& form = harness.makeForm();
        QFile file(harness.path(QStringLiteral("large.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A large generated document keeps the export running long enough for the cancel click to
        // land mid-way.
        file.write(testing::generateDocumentXml(400));
        file.close();
        QVERIFY(harness.openDocument(file.fileName()));
        const QString parent = harness.path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(parent));
        harness.dialogs.onDialog = [&](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("ExportFormat"))->setCurrentIndex(static_cast<int>(TreeFormat::Markdown));
            dialog.findChild<QLineEdit*>(QStringLiteral("ExportDestination"))->setText(parent + QStringLiteral("/notes"));
            dialog.accept();
        };
        form.mnu_ExportClick();
        // The cancel button must already exist in the window right after the export starts.
        auto* cancel = form.findChild<QPushButton*>(QStringLiteral("ExportCancel"));
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(form.findChild<TreeExportRunner*>() == nullptr, 30000);
        QVERIFY(QDir(parent).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // The status bar must show the localized cancellation message once the runner is gone.
        QCOMPARE(harness.widgets().StatusBar1->currentMessage(), Messages::text(QStringLiteral("sExportCancelled")));
    }

    // A title with a colon must not turn a relative link into an address of another scheme.
    void relativeLinksKeepTheirScheme() {
        // The "./" prefix keeps "SQL:" from reading as a URL scheme, and the space is
        // percent-encoded.
        QCOMPARE(ExportPaths::relativeHref(QStringLiteral("A"), QStringLiteral("A/SQL: x.html")),
                 QStringLiteral("./SQL:%20x.html"));
        // From folder A/B, two levels up reach the root before descending into C.
        QCOMPARE(ExportPaths::relativeHref(QStringLiteral("A/B"), QStringLiteral("C/d.md")),
                 QStringLiteral("../../C/d.md"));
    }

private:
    // Holds every file the tests write; it is removed when the test object is destroyed.
    QTemporaryDir dir_;
};

// Builds the Qt test runner's main(), which runs each private slot as a test.
QTEST_MAIN(TestTreeExport)
#include "tst_treeexport.moc"
