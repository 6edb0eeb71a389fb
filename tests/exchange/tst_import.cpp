/*
 * Checks that files exported by other note programs are read into an import tree by
 * ImportSource::read, and that such a tree is placed into a document. Helpers write fixtures into
 * the test's temporary directory: a folder of Markdown, text and HTML notes, one hierarchical
 * document as XML (.ctd) and as SQLite (.ctb), an .enex export, a .knt file and an OPML outline.
 * Each format case checks the tree's shape with outline, then the titles, tags, dates and RTF of
 * records found by title, and the list of skipped items. Refused inputs surface as a thrown
 * ImportFailure, and the last cases cover undo on a DocumentModel and the main window's import
 * command.
 */
#include "document/DocumentFile.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "exchange/ImportFailure.h"
#include "exchange/ImportInsertion.h"
#include "exchange/ImportSource.h"
#include "filemenu/DocumentImport.h"
#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "rtf/RtfPlainText.h"

#include "app/main_form_fixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace scrivora;

namespace {

// A 4×3 image filled with one colour and encoded as PNG in memory; it is the picture content in
// every fixture and is hashed to reference it from the .enex export.
QByteArray pngBytes(QColor color = Qt::red) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates the parent folders first so that nested paths such as pictures/red.png can be written;
// if the file cannot be opened, QVERIFY fails the current test and returns from this helper.
void write(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each node as "title" (records) or "title/" (containers), its children in parentheses.
QString outline(pugi::xml_node element) {
    QStringList parts;
    for (pugi::xml_node child : element.children()) {
        // Text and other non-element children are skipped, so a record's own text never shows up
        // in the outline.
        if (child.type() != pugi::node_element) continue;
        QString part = QString::fromUtf8(child.attribute("title").value());
        // Any element not named item counts as a container, and one without children is written as
        // title/ with no parentheses. For example, the .ctd fixture gives tree/(Parent/(Parent,
        // Child), Code).
        if (std::string_view(child.name()) != "item") part += u'/' + (child.first_child() ? QStringLiteral("(") + outline(child) + u')' : QString());
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// Searches depth-first for the first item element with exactly this title and ignores containers,
// so Parent finds the record holding the parent's own text, not its container.
pugi::xml_node recordTitled(pugi::xml_node root, const char* title) {
    return root.find_node([&](pugi::xml_node node) {
        return std::string_view(node.name()) == "item" && std::string_view(node.attribute("title").value()) == title;
    });
}

// The record's text content, turned into RTF bytes through recordBytes.
QByteArray rtfOf(pugi::xml_node record) {
    return recordBytes(QString::fromUtf8(record.child_value()));
}

// The RTF's plain text with whitespace runs collapsed to single spaces, so expectations need not
// match line breaks.
QString wordsOf(pugi::xml_node record) {
    return rtf::plainText(rtfOf(record)).simplified();
}

// Reads tag1 to tag8 in order and skips absent ones, so at most eight tags come back; nine given
// tags are expected to arrive as the first eight.
QStringList tagsOf(pugi::xml_node element) {
    QStringList tags;
    for (int i = 1; i <= 8; ++i)
        if (const pugi::xml_attribute tag = element.attribute(QStringLiteral("tag%1").arg(i).toLatin1().constData()))
            tags << QString::fromUtf8(tag.value());
    return tags;
}

// One CherryTree document's content, written as .ctd and as .ctb: a parent with its own text and
// a child holding a code box, a table and a picture; a code node; tags on the child.
const char* kChildRuns = "<rich_text>Before </rich_text><rich_text weight=\"heavy\">bold</rich_text>"
                         "<rich_text> after\n</rich_text>";
// Each embedded object carries a char_offset that places it among the text: the code box at 12,
// this table at 19 and the pictures at 20 and 21, the same in both fixture forms.
const char* kTable = "<table char_offset=\"19\" col_min=\"40\" col_max=\"400\"><row><cell>one</cell><cell>two</cell></row>"
                     "<row><cell>Head A</cell><cell>Head B</cell></row></table>";

// Writes the document in its XML form: a Parent with its own heading text and a nested Child, plus
// a top-level Code node marked with a programming language. The second encoded_png has a file name
// and a non-picture payload, so it is an attachment the import is expected to skip.
void writeCtd(const QString& fileName) {
    const QByteArray png = pngBytes().toBase64();
    write(fileName, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cherrytree>\n"
                               "<node name=\"Parent\" unique_id=\"1\" prog_lang=\"custom-colors\" tags=\"\" ts_lastsave=\"1600000000\">"
                               "<rich_text scale=\"h1\">Parent text</rich_text>"
                               "<node name=\"Child\" unique_id=\"2\" prog_lang=\"custom-colors\" tags=\"alpha beta\">") +
                        kChildRuns +
                        "<codebox char_offset=\"12\" syntax_highlighting=\"sh\">echo code</codebox>" + kTable +
                        "<encoded_png char_offset=\"20\">" + png +
                        "</encoded_png><encoded_png char_offset=\"21\" filename=\"notes.pdf\">AAAA</encoded_png>"
                        "</node></node>\n<node name=\"Code\" unique_id=\"3\" prog_lang=\"python\">"
                        "<rich_text>print(1)</rich_text></node>\n</cherrytree>\n");
}

// Writes the same document as SQLite tables under a named connection. The inner block ends db and
// q before removeDatabase, since Qt warns when a connection is removed while objects still use it.
void writeCtb(const QString& fileName) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(fileName);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* statement :
             {"CREATE TABLE node (node_id INTEGER UNIQUE, name TEXT, txt TEXT, syntax TEXT, tags TEXT, is_ro INTEGER, "
              "is_richtxt INTEGER, has_codebox INTEGER, has_table INTEGER, has_image INTEGER, level INTEGER, "
              "ts_creation INTEGER, ts_lastsave INTEGER)",
              "CREATE TABLE children (node_id INTEGER UNIQUE, father_id INTEGER, sequence INTEGER, master_id INTEGER)",
              "CREATE TABLE codebox (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, syntax TEXT, "
              "width INTEGER, height INTEGER, is_width_pix INTEGER, do_highl_bra INTEGER, do_show_linenum INTEGER)",
              "CREATE TABLE grid (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, col_min INTEGER, "
              "col_max INTEGER)",
              "CREATE TABLE image (node_id INTEGER, offset INTEGER, justification TEXT, anchor TEXT, png BLOB, "
              "filename TEXT, link TEXT, time INTEGER)",
              "CREATE TABLE bookmark (node_id INTEGER UNIQUE, sequence INTEGER)"})
            QVERIFY2(q.exec(QString::fromLatin1(statement)), qPrintable(q.lastError().text()));
        // Inserts one node row with is_richtxt set and a fixed save time, then its link in
        // children: father 0 puts it at the top level, and sequence orders siblings.
        const auto node = [&](int id, const QString& name, const QString& txt, const QString& syntax,
                              const QString& tags, int father, int sequence) {
            q.prepare(QStringLiteral("INSERT INTO node (node_id, name, txt, syntax, tags, is_richtxt, ts_lastsave) "
                                     "VALUES (?, ?, ?, ?, ?, 1, 1600000000)"));
            for (const QVariant& value : {QVariant(id), QVariant(name), QVariant(txt), QVariant(syntax), QVariant(tags)})
                q.addBindValue(value);
            QVERIFY(q.exec());
            q.prepare(QStringLiteral("INSERT INTO children VALUES (?, ?, ?, 0)"));
            q.addBindValue(id);
            q.addBindValue(father);
            q.addBindValue(sequence);
            QVERIFY(q.exec());
        };
        // Rich text is stored as a small XML document wrapped in a node element, whereas the Code
        // node holds its text as is.
        node(1, QStringLiteral("Parent"),
             QStringLiteral("<?xml version=\"1.0\" ?><node><rich_text scale=\"h1\">Parent text</rich_text></node>"),
             QStringLiteral("custom-colors"), QString(), 0, 1);
        node(2, QStringLiteral("Child"), QStringLiteral("<?xml version=\"1.0\" ?><node>%1</node>").arg(QString::fromUtf8(kChildRuns)),
             QStringLiteral("custom-colors"), QStringLiteral("alpha beta"), 1, 1);
        node(3, QStringLiteral("Code"), QStringLiteral("print(1)"), QStringLiteral("python"), QString(), 0, 2);
        // The code box, table and pictures belong to node 2, the Child, at the same offsets as in
        // the XML form.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO codebox (node_id, offset, txt) VALUES (2, 12, 'echo code')")));
        q.prepare(QStringLiteral("INSERT INTO grid (node_id, offset, txt) VALUES (2, 19, ?)"));
        q.addBindValue(QString::fromUtf8(kTable));
        QVERIFY(q.exec());
        // The prepared insert runs twice, once for the PNG picture at offset 20 and once for the
        // notes.pdf attachment at offset 21.
        q.prepare(QStringLiteral("INSERT INTO image (node_id, offset, anchor, png, filename) VALUES (2, ?, '', ?, ?)"));
        q.addBindValue(20);
        q.addBindValue(pngBytes());
        q.addBindValue(QString());
        QVERIFY(q.exec());
        q.addBindValue(21);
        q.addBindValue(QByteArray("AAAA"));
        q.addBindValue(QStringLiteral("notes.pdf"));
        QVERIFY(q.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// The file-name prefixes 01, 2 and 10 are expected to sort the notes numerically, giving
// Introduction, 2 second, 10 later, where a plain text sort would put 10 before 2. The front
// matter supplies the title, nine tags and a date. The note links one picture inside the folder
// and one in its parent folder. The sub folder becomes a container, while the empty folder holds
// only a PDF and is expected to add nothing.
void writeNotesFolder(const QString& folder) {
    write(folder + QStringLiteral("/01 intro.md"),
          "---\ntitle: Introduction\ntags: [one, two, three, four, five, six, seven, eight, nine]\n"
          "date: 2021-03-04T05:06:07\n---\n# Heading\n\nSome **bold** and *italic* text, a [link](https://example.org).\n\n"
          "1. first\n2. second\n3. third\n\n| Name | Value |\n|------|-------|\n| a | 1 |\n| b | 2 |\n\n"
          "![picture](pictures/red.png) ![gone](../outside.png)\n");
    write(folder + QStringLiteral("/pictures/red.png"), pngBytes());
    write(folder + QStringLiteral("/10 later.txt"), "Plain text\nsecond line\n");
    write(folder + QStringLiteral("/2 second.html"), "<html><body><h2>Web</h2><p>Some <b>HTML</b> text</p></body></html>");
    write(folder + QStringLiteral("/sub/note.markdown"), "- bullet one\n- bullet two\n");
    write(folder + QStringLiteral("/empty/readme.pdf"), "not a note");
}

// Two notes: the first has formatting, a non-breaking space, a checked to-do, a picture whose
// media hash is the MD5 of the PNG in its resource, and a second media reference that matches no
// resource. The second note's content has no XML declaration. The trailing Z marks the dates as
// UTC.
QByteArray enexFile() {
    const QByteArray png = pngBytes();
    const QByteArray hash = QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE en-export SYSTEM \"http://xml.evernote.com/pub/evernote-export3.dtd\">\n"
           "<en-export application=\"Evernote\"><note><title>Shopping</title>"
           "<content><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE en-note SYSTEM "
           "\"http://xml.evernote.com/pub/enml2.dtd\"><en-note><div>Buy <b>milk</b>&nbsp;now</div>"
           "<div><en-todo checked=\"true\"/>done item</div><en-media hash=\"" + hash + "\" type=\"image/png\"/>"
           "<en-media hash=\"0123456789abcdef0123456789abcdef\" type=\"application/pdf\"/></en-note>]]></content>"
           "<created>20200102T030405Z</created><updated>20200103T000000Z</updated><tag>home</tag><tag>todo</tag>"
           "<resource><data encoding=\"base64\">" + png.toBase64() + "</data><mime>image/png</mime></resource>"
           "</note><note><title>Second</title><content><![CDATA[<en-note>Two</en-note>]]></content></note></en-export>\n";
}

// RTF body for each .knt node; %1 is replaced with the node name through QByteArray::replace, not
// QString::arg.
const QByteArray kRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Text of %1\\par\r\n}";

// After the header and a comment line, one folder section holds the nodes, each given as a level
// and a name and followed by its RTF after %:. Levels 0, 1, 2, 0 nest Inner under Top and Deep
// under Inner, then put Last back at the top.
QByteArray kntFile() {
    QByteArray knt = "#!GFKNT 2.0\r\n# comment\r\n%+\r\nNN=Folder one\r\nID=1\r\n";
    const QList<std::pair<int, QByteArray>> nodes{{0, "Top"}, {1, "Inner"}, {2, "Deep"}, {0, "Last"}};
    for (const auto& [level, name] : nodes)
        knt += "%-\r\nLV=" + QByteArray::number(level) + "\r\nND=" + name + "\r\n%:\r\n" +
               QByteArray(kRtf).replace("%1", name) + "\r\n";
    return knt + "%%\r\n";
}

// Two top-level outlines: Goals carries a note in _note and has children, Learn has category paths
// meant as tags, and Site a URL. Alone has neither children nor a note.
const QByteArray kOpml = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Plan</title></head><body>"
                         "<outline text=\"Goals\" _note=\"Why we plan\"><outline text=\"Learn\" _note=\"Read more\" "
                         "category=\"/study,/life\"/><outline text=\"Site\" url=\"https://example.org\"/></outline>"
                         "<outline text=\"Alone\"/></body></opml>";

}  // namespace

// Each slot is one Qt Test case; cherryTree and refusals take their rows from the matching _data
// slots.
class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void notesFolder();
    void cherryTree_data();
    void cherryTree();
    void evernote();
    void keyNote();
    void opml();
    void refusals_data();
    void refusals();
    void oneUndoStep();
    void cancelStopsTheImport();
    void windowImportsAndUndoes();
    void windowReportsARefusal();

private:
    // Lives as long as the test object, so files from one case remain for the later ones, and each
    // case uses its own names inside it.
    QTemporaryDir dir_;
};

void ImportTest::notesFolder() {
    const QString folder = dir_.filePath(QStringLiteral("notes"));
    writeNotesFolder(folder);
    // Written beside the folder so that ../outside.png names a real file, which must still be
    // refused as lying outside the folder.
    write(dir_.filePath(QStringLiteral("outside.png")), pngBytes());
    const auto tree = ImportSource::read(folder);
    // Numbered notes first, in numeric order, then sub as a container holding note; the empty
    // folder is absent.
    QCOMPARE(outline(tree->dom()), QStringLiteral("notes/(Introduction, 2 second, 10 later, sub/(note))"));
    const pugi::xml_node intro = recordTitled(tree->root(), "Introduction");
    // Nine tags in the front matter, of which eight are kept.
    QCOMPARE(tagsOf(intro), QStringList({"one", "two", "three", "four", "five", "six", "seven", "eight"}));
    QCOMPARE(QString::fromUtf8(intro.attribute("date").value()), QStringLiteral("04.03.2021 05:06:07"));
    const QByteArray rtf = rtfOf(intro);
    for (const char* word : {"\\pngblip", "\\trowd", "\\b ", "\\i ", "HYPERLINK"})
        QVERIFY2(rtf.contains(word), word);
    // Only one picture is embedded, since the outside one was not taken.
    QCOMPARE(rtf.count("\\pict"), 1);
    const QString words = wordsOf(intro);
    // Numbered list items keep their numbers in the plain text.
    for (const QString& word : {QStringLiteral("Heading"), QStringLiteral("1. first"), QStringLiteral("3. third"),
                                QStringLiteral("Value"), QStringLiteral("b")})
        QVERIFY2(words.contains(word), qPrintable(words));
    QCOMPARE(wordsOf(recordTitled(tree->root(), "2 second")), QStringLiteral("Web Some HTML text"));
    QCOMPARE(wordsOf(recordTitled(tree->root(), "10 later")), QStringLiteral("Plain text second line"));
    // The picture outside the folder imported is not taken, and the user is told.
    QCOMPARE(tree->skipped().size(), 1);
    QVERIFY(tree->skipped().first().detail.contains(QLatin1String("../outside.png")));
    QVERIFY(tree->skipped().first().file.endsWith(QLatin1String("01 intro.md")));
}

void ImportTest::cherryTree_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("xml") << QStringLiteral("tree.ctd");
    QTest::newRow("sqlite") << QStringLiteral("tree.ctb");
}

void ImportTest::cherryTree() {
    QFETCH(QString, fileName);
    const QString path = dir_.filePath(fileName);
    QFile::remove(path);
    // The writer is chosen by extension, and the expectations below are shared by both rows.
    fileName.endsWith(QLatin1String(".ctd")) ? writeCtd(path) : writeCtb(path);
    const auto tree = ImportSource::read(path);
    // A node with children becomes a container whose first record, named like it, holds the node's
    // own text.
    QCOMPARE(outline(tree->dom()), QStringLiteral("tree/(Parent/(Parent, Child), Code)"));
    const pugi::xml_node child = recordTitled(tree->root(), "Child");
    QCOMPARE(tagsOf(child), QStringList({"alpha", "beta"}));
    // The code box stands at its offset among the runs, the table's header row (kept last) comes first.
    QCOMPARE(wordsOf(child), QStringLiteral("Before bold echo code after Head A Head B one two"));
    const QByteArray rtf = rtfOf(child);
    QVERIFY(rtf.contains("\\pngblip"));
    QVERIFY(rtf.contains("\\trowd"));
    QVERIFY(rtf.contains("\\b "));
    // The Code node's text is set in a monospace font.
    QVERIFY(rtfOf(recordTitled(tree->root(), "Code")).contains("monospace"));
    QVERIFY(wordsOf(recordTitled(tree->root(), "Parent")).contains(QLatin1String("Parent text")));
    // Only the notes.pdf attachment is skipped; the PNG is embedded.
    QCOMPARE(tree->skipped().size(), 1);
    QVERIFY(tree->skipped().first().detail.contains(QLatin1String("notes.pdf")));
}

void ImportTest::evernote() {
    const QString path = dir_.filePath(QStringLiteral("export.enex"));
    write(path, enexFile());
    const auto tree = ImportSource::read(path);
    QCOMPARE(outline(tree->dom()), QStringLiteral("export/(Shopping, Second)"));
    const pugi::xml_node note = recordTitled(tree->root(), "Shopping");
    QCOMPARE(tagsOf(note), QStringList({"home", "todo"}));
    // The created time, given in UTC, is expected in local time; the updated time is not used for
    // the date.
    const QDateTime created(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QCOMPARE(QString::fromUtf8(note.attribute("date").value()),
             created.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    QVERIFY(rtfOf(note).contains("\\pngblip"));
    // The non-breaking space collapses under simplified, and the checked to-do becomes a ☑ before
    // its text.
    QCOMPARE(wordsOf(note), QStringLiteral("Buy milk now ☑ done item"));
    QCOMPARE(tree->skipped().size(), 1);
    // Only the media reference without a resource is reported, as an attachment.
    QVERIFY(tree->skipped().first().detail.contains(QLatin1String("attachment")));
}

void ImportTest::keyNote() {
    const QString path = dir_.filePath(QStringLiteral("notes.knt"));
    write(path, kntFile());
    const auto tree = ImportSource::read(path);
    // Folder one becomes a container; Top and Inner, having children, become containers that begin
    // with their own record.
    QCOMPARE(outline(tree->dom()), QStringLiteral("notes/(Folder one/(Top/(Top, Inner/(Inner, Deep)), Last))"));
    // The note's RTF is the record's text as it was.
    QCOMPARE(rtfOf(recordTitled(tree->root(), "Deep")), QByteArray(kRtf).replace("%1", "Deep"));
}

void ImportTest::opml() {
    const QString path = dir_.filePath(QStringLiteral("plan.opml"));
    write(path, kOpml);
    const auto tree = ImportSource::read(path);
    // The root is named after the file, plan, not after the document title in the head.
    QCOMPARE(outline(tree->dom()), QStringLiteral("plan/(Goals/(Goals, Learn, Site), Alone)"));
    QCOMPARE(wordsOf(recordTitled(tree->root(), "Learn")), QStringLiteral("Read more"));
    // The category list is split at commas, and the leading slashes are dropped.
    QCOMPARE(tagsOf(recordTitled(tree->root(), "Learn")), QStringList({"study", "life"}));
    // The URL ends up in Site's RTF.
    QVERIFY(rtfOf(recordTitled(tree->root(), "Site")).contains("https://example.org"));
}

void ImportTest::refusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail");
    using Kind = ImportProblem::Kind;
    QTest::newRow("ctd cut short") << "cut.ctd" << QByteArray("<cherrytree><node name=\"a\"><rich_text>x")
                                   << int(Kind::Damaged) << "at byte";
    QTest::newRow("ctd of another kind") << "other.ctd" << QByteArray("<notes/>") << int(Kind::Damaged) << "<cherrytree>";
    // The same leading bytes make both a .ctz and a .ctd file count as Encrypted, so the kind is
    // decided from the content rather than the extension.
    QTest::newRow("protected ctz") << "secret.ctz" << QByteArray("7z\xBC\xAF\x27\x1C rest", 12) << int(Kind::Encrypted) << "";
    QTest::newRow("protected, named ctd") << "secret.ctd" << QByteArray("7z\xBC\xAF\x27\x1C rest", 12)
                                          << int(Kind::Encrypted) << "";
    // 2048 bytes of x under a .ctb name are not a database.
    QTest::newRow("ctb not a database") << "bad.ctb" << QByteArray(2048, 'x') << int(Kind::Damaged) << "";
    QTest::newRow("enex not well-formed") << "bad.enex" << QByteArray("<en-export><note><title>x</note>")
                                          << int(Kind::Damaged) << "at byte";
    QTest::newRow("knt without header") << "bad.knt" << QByteArray("%+\nNN=x\n") << int(Kind::Damaged) << "#!GFKNT";
    QTest::newRow("knt encrypted") << "locked.knt" << QByteArray("#!GFKNX 2.0\nbinary") << int(Kind::Encrypted) << "";
    QTest::newRow("opml without body") << "bad.opml" << QByteArray("<opml><head/></opml>") << int(Kind::Damaged) << "body";
    // 1100 nested outline elements, expected to be refused as nested too deep.
    QTest::newRow("opml nested past all use") << "deep.opml"
                                              << "<opml><body>" + QByteArray("<outline text=\"a\">").repeated(1100) +
                                                     QByteArray("</outline>").repeated(1100) + "</body></opml>"
                                              << int(Kind::Damaged) << "nested deeper";
    QTest::newRow("unknown") << "data.bin" << QByteArray("\x01\x02 nothing known", 16) << int(Kind::UnknownFormat) << "";
    // An empty file name writes nothing, so absent.ctd is read even though it does not exist.
    QTest::newRow("missing") << "" << QByteArray() << int(Kind::Unreadable) << "no such file";
}

// read must throw, and returning normally fails the row. Whatever the kind, the problem names the
// file, and its English text says nothing was imported.
void ImportTest::refusals() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    QFETCH(QString, detail);
    const QString path = dir_.filePath(fileName.isEmpty() ? QStringLiteral("absent.ctd") : fileName);
    if (!fileName.isEmpty()) write(path, content);
    try {
        ImportSource::read(path);
        QFAIL("the import was not refused");
    } catch (const ImportFailure& failure) {
        QCOMPARE(int(failure.problem.kind), kind);
        QCOMPARE(failure.problem.file, path);
        QVERIFY2(failure.problem.detail.contains(detail), qPrintable(failure.problem.detail));
        QVERIFY(failure.problem.englishText().contains(QLatin1String("nothing was imported")));
    }
}

// Builds a new document in memory from the template, without a window, then inserts a folder
// import twice: beside a record, then at the top level.
void ImportTest::oneUndoStep() {
    XmlDocument xml;
    loadDocumentContent(xml, newDocumentTemplate(true), nullptr);
    SecretText password;
    DocumentModel model(xml, password);
    const QByteArray before = xml.xmlText();
    const QString folder = dir_.filePath(QStringLiteral("undo-notes"));
    writeNotesFolder(folder);
    const auto tree = ImportSource::read(folder);
    // The first section and, inside its first container, the first record, which serves as the
    // target.
    const pugi::xml_node section = xml.documentElement().first_child();
    const pugi::xml_node record = section.first_child().first_child();
    // A record chosen as the target puts the import beside it, in its container.
    const pugi::xml_node inserted = insertImportedTree(model, record, *tree);
    QCOMPARE(inserted.parent(), section.first_child());
    QCOMPARE(std::string_view(inserted.name()), "subsection");
    // The whole insertion is one undo command; its undo restores the XML byte for byte, and its
    // redo reapplies it.
    QCOMPARE(model.undoStack().count(), 1);
    const QByteArray after = xml.xmlText();
    QVERIFY(after.contains("Introduction"));
    model.undoStack().undo();
    QCOMPARE(xml.xmlText(), before);
    model.undoStack().redo();
    QCOMPARE(xml.xmlText(), after);
    // At the top level the import is a section, as the program's own top-level containers are.
    const pugi::xml_node top = insertImportedTree(model, {}, *tree);
    QCOMPARE(std::string_view(top.name()), "section");
    QCOMPARE(top.parent(), xml.documentElement());
}

void ImportTest::cancelStopsTheImport() {
    const QString folder = dir_.filePath(QStringLiteral("cancel-notes"));
    writeNotesFolder(folder);
    int asked = 0;
    try {
        // The callback is asked whether to go on. The first call returns true; the second finds
        // ++asked equal to 2 and returns false, which must end the read with Cancelled.
        ImportSource::read(folder, [&] { return ++asked < 2; });
        QFAIL("a cancelled import went on");
    } catch (const ImportFailure& failure) {
        QCOMPARE(failure.problem.kind, ImportProblem::Kind::Cancelled);
    }
    // No call follows the refusal, so asked stays at 2.
    QCOMPARE(asked, 2);
}

void ImportTest::windowImportsAndUndoes() {
    testing::MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString document = harness.path(QStringLiteral("doc.scv"));
    // The example document is copied into the harness folder, so opening and importing touch only
    // the copy.
    QFile::copy(QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv"), document);
    QVERIFY(harness.openDocument(document));
    const QByteArray before = form.document().XMLData.xmlText();
    const QString folder = harness.path(QStringLiteral("window-notes"));
    writeNotesFolder(folder);
    QSignalSpy finished(&form.documentImport(), &DocumentImport::finished);
    // Dialog answers are scripted before the menu is triggered: choice index 1 with a folder path
    // here, and index 0 with a file path when a refusal is reported.
    harness.dialogs.pick(1).choose(folder);
    form.widgets().mnu_Import->trigger();
    // The import may still be running or may already have finished when trigger returns; either is
    // accepted.
    QVERIFY(form.documentImport().isRunning() || finished.count() == 1);
    // Waits up to 20 seconds for finished unless it was already emitted; its first argument tells
    // whether the import succeeded.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(harness.dialogs.scriptFinished());
    // The picture outside the folder is named in the report after the import.
    QVERIFY(harness.dialogs.messageTexts().last().contains(QLatin1String("outside.png")));
    QVERIFY(testing::treeOutline(*form.widgets().TreeView1).contains(QLatin1String("Introduction")));
    // The tree shows where the import went.
    QCOMPARE(form.widgets().TreeView1->currentItem()->text(0), QStringLiteral("window-notes"));
    // The new container is current and expanded.
    QVERIFY(form.widgets().TreeView1->currentItem()->isExpanded());
    QVERIFY(form.document().model.undoStack().canUndo());
    // One undo removes the whole import, restoring the XML byte for byte and dropping the import
    // from the tree.
    form.document().model.undoStack().undo();
    QCOMPARE(form.document().XMLData.xmlText(), before);
    QVERIFY(!testing::treeOutline(*form.widgets().TreeView1).contains(QLatin1String("Introduction")));
}

// A truncated .ctd must finish with failure and name the file in the last message, leaving the
// document and the undo stack untouched.
void ImportTest::windowReportsARefusal() {
    testing::MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString document = harness.path(QStringLiteral("doc.scv"));
    QFile::copy(QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv"), document);
    QVERIFY(harness.openDocument(document));
    const QByteArray before = form.document().XMLData.xmlText();
    const QString broken = harness.path(QStringLiteral("broken.ctd"));
    write(broken, "<cherrytree><node");
    QSignalSpy finished(&form.documentImport(), &DocumentImport::finished);
    harness.dialogs.pick(0).choose(broken);
    form.widgets().mnu_Import->trigger();
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(harness.dialogs.messageTexts().last().contains(broken));
    QCOMPARE(form.document().XMLData.xmlText(), before);
    QVERIFY(!form.document().model.undoStack().canUndo());
}

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
