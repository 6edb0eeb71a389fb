// Reading and writing document files: outer forms, structure check, encodings, saving and atomic writes.
#include "app/document_files_fixture.h"
#include "core/hostile_documents_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/ContentDigest.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/SafeFile.h"
#include "document/XmlDocument.h"
#include "support/document_builder_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <zlib.h>
#include <algorithm>
#include <csignal>

using namespace scrivora;
using Kind = DocumentError::Kind;

// QTest needs both enums registered as metatypes before addColumn and QFETCH can carry them in
// data tables, as outerForms_data and structureCheck-style rows do.
Q_DECLARE_METATYPE(scrivora::DocumentError::Kind)
Q_DECLARE_METATYPE(scrivora::OuterForm)

namespace {

// compressBound gives the largest output deflate can produce for this input, so the buffer is big
// enough; compress2 then lowers `size` to the bytes it actually wrote, and the truncation drops
// the unused tail. Only the level differs between callers, which lets outerForms show that
// recognition of a stream depends on the level it was deflated at.
QByteArray zlibAtLevel(const QByteArray& data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), level);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// Uses DecompressStream's default size limit; truncatedStreamYieldsWhatWasInflated relies on it
// returning the output inflated so far from a cut-off stream.
QByteArray inflateAll(const QByteArray& data) {
    return DecompressStream(data);
}

// Kind of the error that opening `content` raises, or nothing when it opens.
std::optional<Kind> openError(const QByteArray& fileBytes, const QString* password = nullptr) {
    // The temporary directory and the file in it are removed when `dir` leaves scope, so each call
    // starts from an empty folder; a DocumentError from reading or from loading both end up as its
    // kind, while any other exception reaches the calling test.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.scv");
    testing::writeFileBytes(path, fileBytes);
    try {
        XmlDocument document;
        // readDocumentFile strips the outer form and loadDocumentContent parses and checks the
        // structure; a null password loads the content as plain text, so an enciphered file fails
        // here.
        loadDocumentContent(document, readDocumentFile(path).content, password);
        return std::nullopt;
    } catch (const DocumentError& error) {
        return error.kind();
    }
}

// Reads the file back whole, so saves can be compared byte for byte with what was expected.
QByteArray fileBytes(const QString& path) {
    return readWholeFile(path);
}

// The Russian template (english false) is the well-formed document most rows start from; the
// "template" row of structureCheck shows that it passes the structure check.
QByteArray russianTemplate() {
    return newDocumentTemplate(false);
}

}  // namespace

class TestDocumentFile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives raw file bytes, the form detectOuterForm must report and whether the file
    // opens. Only level-9 output counts as Compressed: the same text deflated at level 6 is Other
    // and does not open, while junk after a complete level-9 stream still opens. XML preceded by
    // blanks and control bytes is still UncompressedXml; four unrelated bytes and an empty file
    // are Other.
    void outerForms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<OuterForm>("form");
        QTest::addColumn<bool>("opens");
        QTest::newRow("level 9 stream") << zlibAtLevel(russianTemplate(), 9) << OuterForm::Compressed << true;
        QTest::newRow("level 6 stream is not recognised")
            << zlibAtLevel(russianTemplate(), 6) << OuterForm::Other << false;
        QTest::newRow("level 9 with trailing bytes")
            << zlibAtLevel(russianTemplate(), 9) + "garbage" << OuterForm::Compressed << true;
        QTest::newRow("uncompressed XML") << russianTemplate() << OuterForm::UncompressedXml << true;
        QTest::newRow("XML after blanks and control bytes")
            << QByteArray(" \r\n\t\x01") + russianTemplate() << OuterForm::UncompressedXml << true;
        QTest::newRow("other bytes") << QByteArray("MTLF") << OuterForm::Other << false;
        QTest::newRow("empty file") << QByteArray() << OuterForm::Other << false;
    }
    void outerForms() {
        QFETCH(QByteArray, bytes);
        QFETCH(OuterForm, form);
        QFETCH(bool, opens);
        QCOMPARE(detectOuterForm(bytes), form);
        QCOMPARE(!openError(bytes).has_value(), opens);
    }

    // Fifty copies of the template make the stream long enough that its first half holds real
    // deflated data. Inflating that half must give a non-empty strict prefix of the original
    // rather than an error, yet opening the same half fails as NotXml, because the cut-off text is
    // no longer well-formed.
    void truncatedStreamYieldsWhatWasInflated() {
        const QByteArray big = russianTemplate().repeated(50);
        const QByteArray stream = zlibAtLevel(big, 9);
        const QByteArray prefix = inflateAll(stream.left(stream.size() / 2));
        QVERIFY(prefix.size() > 0);
        QVERIFY(prefix.size() < big.size());
        QVERIFY(big.startsWith(prefix));
        QCOMPARE(openError(stream.left(stream.size() / 2)), std::optional<Kind>(Kind::NotXml));
    }

    // Bytes 10 to 39 are overwritten, so the damage lies inside the deflated data. Unlike a
    // truncated stream, this must make DecompressStream throw, and opening must report
    // DamagedCompression rather than NotXml.
    void damagedStreamIsAnError() {
        QByteArray stream = zlibAtLevel(russianTemplate(), 9);
        for (qsizetype i = 10; i < 40; ++i) stream[i] = static_cast<char>(0xFF);
        QVERIFY_THROWS_EXCEPTION(DocumentError, DecompressStream(stream));
        QCOMPARE(openError(stream), std::optional<Kind>(Kind::DamagedCompression));
    }

    // The folder of the path does not exist, so reading throws before any form is detected.
    void missingFileIsUnreadable() {
        QVERIFY_THROWS_EXCEPTION(DocumentError, readDocumentFile("/nonexistent/folder/doc.scv"));
    }

    // The rows show that a document is accepted when it is well-formed and holds a section element
    // at any depth, even when helpcontents is not the root. A second helpcontents nested inside
    // the first, a document with only a subsection, and mismatched tags are each refused.
    void structureCheck_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("template") << russianTemplate() << true;
        QTest::newRow("two helpcontents")
            << QByteArray("<helpcontents><section title='a'/><helpcontents/></helpcontents>") << false;
        QTest::newRow("no section") << QByteArray("<helpcontents><subsection title='a'/></helpcontents>")
                                    << false;
        QTest::newRow("section deep inside")
            << QByteArray("<helpcontents><x><y><section title='a'/></y></x></helpcontents>") << true;
        QTest::newRow("helpcontents not the root")
            << QByteArray("<root><helpcontents/><section title='a'/></root>") << true;
        QTest::newRow("not well-formed") << QByteArray("<helpcontents><section></helpcontents>") << false;
    }
    void structureCheck() {
        QFETCH(QByteArray, xml);
        QFETCH(bool, accepted);
        QCOMPARE(!openError(xml).has_value(), accepted);
    }

    // The same title reaches the parser in three encodings. The windows-1251 row holds that title
    // as single-byte text, which encodings() checks it decodes to. The UTF-16 row is the two bytes
    // FF FE followed by the QString's UTF-16 units as they lie in memory, size() times 2 bytes.
    void encodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString title = QStringLiteral("Раздел «первый»");
        QByteArray cp1251 =
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><helpcontents><section title=\"";
        cp1251 +=
            QByteArray("\xD0\xE0\xE7\xE4\xE5\xEB \xAB\xEF\xE5\xF0\xE2\xFB\xE9\xBB") + "\"/></helpcontents>";
        QTest::newRow("windows-1251") << cp1251;
        const QString utf16Text = QStringLiteral(
                                      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><helpcontents><section "
                                      "title=\"%1\"/></helpcontents>")
                                      .arg(title);
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
        QTest::newRow("UTF-16 with byte-order mark") << utf16;
        QTest::newRow("UTF-8") << QStringLiteral(
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section "
                                      "title=\"%1\"/></helpcontents>")
                                      .arg(title)
                                      .toUtf8();
    }
    // Whatever encoding was read, the first node's title must come out as the same QString.
    // xmlText always writes UTF-8 with a matching declaration, and loading that output again must
    // reproduce it exactly, so one read and write turns any encoding into a stable UTF-8 text.
    void encodings() {
        QFETCH(QByteArray, bytes);
        XmlDocument document;
        loadDocumentContent(document, bytes, nullptr);
        QCOMPARE(buildNodeList(document.documentElement()).front().title, QStringLiteral("Раздел «первый»"));
        // Written as UTF-8, so the declaration must say so; reading it back gives the same title.
        const QByteArray written = document.xmlText();
        QVERIFY2(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), written.constData());
        XmlDocument reread;
        loadDocumentContent(reread, written, nullptr);
        QCOMPARE(reread.xmlText(), written);
    }

    // Processing instructions that merely begin like a declaration name no encoding: what they hold is
    // saved as it was read, and reads back the same.
    void lookalikeDeclarationNamesNoEncoding_data() {
        QTest::addColumn<QByteArray>("declaration");
        QTest::newRow("a byte after xml")
            << QByteArray("<?xml\x8B version=\"1.0\" encoding=\"windows-1251\"?>");
        QTest::newRow("a style sheet")
            << QByteArray("<?xml-stylesheet href=\"a.css\" encoding=\"windows-1251\"?>");
    }
    // Only the fixed point is checked: the raw bytes in the title survive a write and a second
    // load unchanged. The test makes no claim about how those bytes read as characters.
    void lookalikeDeclarationNamesNoEncoding() {
        QFETCH(QByteArray, declaration);
        XmlDocument document;
        loadDocumentContent(
            document, declaration + "<helpcontents><section title=\"\xC0\xE1\"/></helpcontents>", nullptr);
        const QByteArray written = document.xmlText();
        XmlDocument reread;
        loadDocumentContent(reread, written, nullptr);
        QCOMPARE(reread.xmlText(), written);
    }

    // An encoding name the reader does not know fails the open with NotXml, the same kind as
    // malformed text, rather than the text being read under some other encoding.
    void unknownEncodingIsRefused() {
        QCOMPARE(
            openError("<?xml version=\"1.0\" encoding=\"x-nonsense\"?><helpcontents><section title=\"a\"/>"
                      "</helpcontents>"),
            std::optional<Kind>(Kind::NotXml));
    }

    void templatesHaveTheirShape_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("firstRecordText");
        QTest::newRow("russian") << false
                                 << QStringLiteral("Текст первого совета - Параграф 1 - Раздел первый");
        QTest::newRow("english") << true
                                 << QStringLiteral("Text of the first council - Paragraph 1 - Section first");
    }
    // Both templates begin with a UTF-8 declaration, a fixed update_date and a tab-indented first
    // section, and list 39 nodes, 27 of them records. Node 2 is the first record, whose text
    // differs by language, and node 4 carries a date attribute that is checked.
    void templatesHaveTheirShape() {
        QFETCH(bool, english);
        QFETCH(QString, firstRecordText);
        const QByteArray bytes = newDocumentTemplate(english);
        QVERIFY(
            bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpcontents "
                             "update_date=\"02.07.2015 10:00:00\">\n\t<section"));
        XmlDocument document;
        loadDocumentContent(document, bytes, nullptr);
        const auto nodes = buildNodeList(document.documentElement());
        QCOMPARE(nodes.size(), size_t(39));
        QCOMPARE(std::count_if(nodes.begin(), nodes.end(), [](const DocumentNode& n) { return n.isRecord; }),
                 27);
        QCOMPARE(QString::fromUtf8(nodes[2].element.child_value()), firstRecordText);
        QCOMPARE(QString::fromUtf8(nodes[4].element.attribute("date").value()),
                 QStringLiteral("01.07.2015 12:00"));
    }

    // With an empty password the file is deflated plain text, starting with the same two bytes
    // compressLevel9 output starts with. Its inflated text equals the document's own xmlText
    // afterwards, so the save stamps the document itself, and the returned digest is that of the
    // inflated text. The stamp must match dd.dd.dddd dd:dd:dd and must replace the template's
    // fixed date.
    void saveWritesCompressedStampedUtf8() {
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.scv");
        XmlDocument document;
        loadDocumentContent(document, russianTemplate(), nullptr);
        const QByteArray digest = saveDocumentFile(document, path, QString());
        const QByteArray onDisk = fileBytes(path);
        QVERIFY(onDisk.startsWith("\x78\xDA"));
        const QByteArray xml = inflateAll(onDisk);
        QCOMPARE(digest, ContentDigest::of(xml));
        QCOMPARE(xml, document.xmlText());
        QVERIFY(!xml.contains('\t'));  // indentation of the template is not reproduced
        const QRegularExpression stamp(
            QStringLiteral("update_date=\"\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\""));
        QVERIFY(stamp.match(QString::fromUtf8(xml)).hasMatch());
        QVERIFY(!xml.contains("02.07.2015 10:00:00"));
    }

    // A root without update_date gets one. The value is day.month.year hour:minute:second, each
    // field zero-padded, so 9:05:07 becomes 09:05:07. The output writes every attribute with
    // double quotes, though the input used single ones.
    void stampCreatesMissingAttribute() {
        XmlDocument document;
        loadDocumentContent(document, "<helpcontents><section title='a'/></helpcontents>", nullptr);
        document.stampUpdateDate(QDateTime(QDate(2015, 7, 2), QTime(9, 5, 7)));
        QCOMPARE(document.xmlText(),
                 QByteArray("<helpcontents update_date=\"02.07.2015 09:05:07\"><section title=\"a\"/>"
                            "</helpcontents>"));
    }

    // With a password the file is still deflated, but it inflates to a single base64 line: the
    // document's xmlText enciphered under the password. Opened without the password, that line is
    // not XML; with it, the file opens.
    void encryptedSaveIsOneBase64Line() {
        QTemporaryDir dir;
        const QString path = dir.filePath("secret.scv");
        XmlDocument document;
        loadDocumentContent(document, russianTemplate(), nullptr);
        const QString password = QStringLiteral("пароль");
        saveDocumentFile(document, path, password);
        const QByteArray xml = document.xmlText();
        const QByteArray content = inflateAll(fileBytes(path));
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$"))
                    .match(QString::fromLatin1(content))
                    .hasMatch());
        QCOMPARE(DecryptWithPassword(password, content), xml);
        QCOMPARE(openError(fileBytes(path)), std::optional<Kind>(Kind::NotXml));  // opened as plain
        QVERIFY(!openError(fileBytes(path), &password).has_value());
    }

    // An encrypted save enciphers the document as it is serialised, a piece at a time; the file must be
    // the one the whole text enciphered and deflated at once gives, for a small document and for one
    // large enough to be deflated in several parts.
    void encryptedSaveIsTheWholeTextEnciphered_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("template") << russianTemplate();
        QTest::newRow("large") << testing::generateDocumentXml(400, 3);
    }

    // writeDocumentFile returns the digest of the plain text it wrote, not of the ciphertext. The
    // file must equal the whole xmlText enciphered once and then deflated once at level 9, for the
    // small template and the generated large document alike.
    void encryptedSaveIsTheWholeTextEnciphered() {
        QFETCH(QByteArray, xml);
        QTemporaryDir dir;
        XmlDocument document;
        loadDocumentContent(document, xml, nullptr);
        const QString password = QStringLiteral("пароль");
        const QByteArray digest = writeDocumentFile(document, dir.filePath("a.scv"), password);
        const QByteArray written = document.xmlText();
        QCOMPARE(digest, ContentDigest::of(written));
        QCOMPARE(fileBytes(dir.filePath("a.scv")), compressLevel9(EncryptWithPassword(password, written)));
    }

    void failedWriteKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.scv");
        const QByteArray original = zlibAtLevel(russianTemplate(), 9);
        testing::writeFileBytes(path, original);
        // The file-size limit makes the write fail half-way through, as a full disk would.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered, to 4096 bytes; `previous` keeps the old values so they
        // can be restored.
        rlimit limited = previous;
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
        // 200000 bytes lie far past the 4096-byte limit, so the write to the temporary copy must
        // fail partway, and writeFileAtomically must report WriteFailed.
        QByteArray incompressible(200000, Qt::Uninitialized);
        for (qsizetype i = 0; i < incompressible.size(); ++i)
            incompressible[i] = static_cast<char>((i * 7919) >> 3);
        bool failed = false;
        try {
            writeFileAtomically(path, incompressible);
        } catch (const DocumentError& error) {
            failed = error.kind() == Kind::WriteFailed;
        }
        // The limit and the handler are restored before any check, because a failing QVERIFY
        // returns from the function at once and would leave them in force for every later test.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failed);
        // The old file must be unchanged byte for byte, and the folder must hold only it.
        QCOMPARE(fileBytes(path), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{"doc.scv"});  // no temporary left behind
    }

    void writeIntoMissingFolderFails() {
        QVERIFY_THROWS_EXCEPTION(DocumentError, writeFileAtomically("/nonexistent/folder/doc.scv", "x"));
    }

    // The target is owner read/write only and is reached through a symlink. After writing through
    // the link, the link must still be a symlink, the new bytes must be in the target, and the
    // target must keep its permissions.
    void writeKeepsPermissionsAndSymlink() {
        QTemporaryDir dir;
        const QString target = dir.filePath("real.scv");
        const QString link = dir.filePath("link.scv");
        testing::writeFileBytes(target, "old");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::link(target, link));
        writeFileAtomically(link, "new content");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(fileBytes(target), QByteArray("new content"));
        // The 0x0F00 mask removes Qt's ReadUser, WriteUser and ExeUser flags, which depend on who
        // runs the test, so only the owner, group and other bits are compared.
        const QFile::Permissions ownerGroupOther = QFile::permissions(target) & ~QFile::Permissions(0x0F00);
        QCOMPARE(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Two hundred thousand numbers give data far longer than one deflate buffer. The round trip
    // must be exact, and even empty input must give a stream, with the same leading bytes, that
    // inflates back to empty.
    void compressionRoundTripsLargeData() {
        QByteArray data;
        for (int i = 0; i < 200000; ++i) data += QByteArray::number(i * 31) + ' ';
        const QByteArray packed = compressLevel9(data);
        QVERIFY(packed.startsWith("\x78\xDA"));
        QCOMPARE(DecompressStream(packed), data);
        QCOMPARE(DecompressStream(compressLevel9(QByteArray())), QByteArray());
    }

    // A save reports its progress along the way, so that the window can show it; following the
    // progress does not change a byte of what is written.
    // The digest stands for the saved text: the same however the text arrives, blind to the date a save
    // stamps, and changed by any other byte.
    void contentDigest_data() {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        const QByteArray base =
            "<helpcontents update_date=\"01.02.2020 10:00:00\"><section title=\"a\">x</section>"
            "</helpcontents>";
        QTest::newRow("itself") << base << true;
        QTest::newRow("another stamp")
            << QByteArray(base).replace("01.02.2020 10:00:00", "05.06.2021 11:12:13") << true;
        QTest::newRow("no stamp") << QByteArray(base).replace(" update_date=\"01.02.2020 10:00:00\"", "")
                                  << true;
        QTest::newRow("a title") << QByteArray(base).replace("title=\"a\"", "title=\"b\"") << false;
        QTest::newRow("two letters swapped") << QByteArray(base).replace("title=", "tilte=") << false;
        QTest::newRow("text after the stamp's place") << QByteArray(base).replace(">x<", ">xx<") << false;
    }
    // The digest of `other` must equal the base's exactly when the row says so. The same bytes fed
    // in pieces of 1, 7 and 30 must give the one-shot digest, and the digest of a loaded document
    // must equal that of its serialised text.
    void contentDigest() {
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        const QByteArray base =
            "<helpcontents update_date=\"01.02.2020 10:00:00\"><section title=\"a\">x</section>"
            "</helpcontents>";
        QCOMPARE(ContentDigest::of(other) == ContentDigest::of(base), same);
        for (qsizetype piece : {1, 7, 30}) {
            ContentDigest digest;
            for (qsizetype at = 0; at < other.size(); at += piece)
                digest.add(QByteArrayView(other).sliced(at).first(std::min(piece, other.size() - at)));
            QCOMPARE(digest.result(), ContentDigest::of(other));
        }
        XmlDocument document;
        loadDocumentContent(document, other, nullptr);
        QCOMPARE(ContentDigest::of(document), ContentDigest::of(document.xmlText()));
    }

    // The 100000 items make the serialised text larger than 3 MiB, which needs more than one
    // chunk. The callback must fire more than four times with percentages that never fall,
    // starting above 0 and ending at 100. The file must equal the stamped text deflated at once
    // with compressLevel9.
    void saveReportsProgress() {
        QByteArray items;
        for (int i = 0; i < 100000; ++i)
            items += "<item title=\"r" + QByteArray::number(i) + "\">text " + QByteArray::number(i * 7919) +
                     "</item>";
        XmlDocument document;
        loadDocumentContent(
            document, "<helpcontents><section title='a'>" + items + "</section></helpcontents>", nullptr);
        QTemporaryDir dir;
        QList<int> reported;
        saveDocumentFile(document, dir.filePath("a.scv"), QString(),
                         [&reported](int percent) { reported << percent; });
        const QByteArray xml = document.xmlText();

        QVERIFY2(xml.size() > 3 * (1 << 20), "more than one chunk to compress");
        QVERIFY2(reported.size() > 4, qPrintable(QString::number(reported.size())));
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        QVERIFY(reported.constFirst() > 0);
        QCOMPARE(reported.constLast(), 100);
        QCOMPARE(fileBytes(dir.filePath("a.scv")), compressLevel9(xml));
    }

    // Streams of zeros at deflate's strongest ratio; past 64 MiB the stream is measured before it is kept.
    void inflateLimit_data() {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("refusal");  // what the message says, or empty when the stream inflates
        const qint64 small = 10000, large = 300000;
        // 2580001 bytes exceed 1 MiB (1048576), and the refusal names the limit in MiB.
        QTest::newRow("bomb over a small limit") << small << qint64(1 << 20) << "more than 1 MiB";
        // A limit of exactly 2580001 passes. One byte less, 2580000, refuses the stream, and the
        // message gives the limit in bytes because it is not a whole number of MiB.
        QTest::newRow("exactly the limit") << small << 1 + 258 * small << QString();
        QTest::newRow("one byte over") << small << 258 * small << "more than 2580000 bytes";
        // 77400001 bytes lie past 64 MiB, so this stream is measured first. It passes under
        // DefaultInflateLimit and is refused under 70 MiB, which is 73400320 bytes.
        QTest::newRow("measured, under the limit") << large << qint64(DefaultInflateLimit) << QString();
        QTest::newRow("measured, over the limit") << large << (qint64(70) << 20) << "more than 70 MiB";
    }
    // On success the output must be exactly the expected run of zeros. Every refusal must be
    // TooLarge, and its reason must contain the row's text and the name of the environment
    // variable that sets the limit.
    void inflateLimit() {
        QFETCH(qint64, copies);
        QFETCH(qint64, limit);
        QFETCH(QString, refusal);
        const QByteArray stream = testing::zeroBomb(copies);
        try {
            const QByteArray inflated = DecompressStream(stream, limit);
            QVERIFY(refusal.isEmpty());
            QCOMPARE(inflated.size(), 1 + 258 * copies);
            QVERIFY(inflated.count('\0') == inflated.size());
        } catch (const DocumentError& error) {
            QCOMPARE(error.kind(), Kind::TooLarge);
            QVERIFY2(!refusal.isEmpty() && error.reason().contains(refusal), qPrintable(error.reason()));
            QVERIFY2(error.reason().contains(InflateLimitVariable), qPrintable(error.reason()));
        }
    }

    // Sizes are powers of 1024, with K, M or G in either case and blanks around the value allowed:
    // " 3m " gives 3 << 20 = 3145728. A missing value, text, zero, a negative size and a size that
    // overflows qint64 all fall back to DefaultInflateLimit.
    void inflateLimitSetting_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("unset") << QByteArray() << qint64(DefaultInflateLimit);
        QTest::newRow("bytes") << QByteArray("2048") << qint64(2048);
        QTest::newRow("kibibytes") << QByteArray("4K") << qint64(4096);
        QTest::newRow("mebibytes, lower case") << QByteArray(" 3m ") << (qint64(3) << 20);
        QTest::newRow("gibibytes") << QByteArray("8G") << (qint64(8) << 30);
        QTest::newRow("not a size") << QByteArray("lots") << qint64(DefaultInflateLimit);
        QTest::newRow("zero") << QByteArray("0") << qint64(DefaultInflateLimit);
        QTest::newRow("negative") << QByteArray("-5M") << qint64(DefaultInflateLimit);
        QTest::newRow("overflowing") << QByteArray("99999999999999999G") << qint64(DefaultInflateLimit);
    }
    void inflateLimitSetting() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, limit);
        // inflateLimit() reads the variable each time it is called, so setting it just before the
        // check is enough; clearing it afterwards gives later tests the default.
        qputenv(InflateLimitVariable, value);
        QCOMPARE(qint64(scrivora::inflateLimit()), limit);
        qunsetenv(InflateLimitVariable);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, as no widgets are needed.
QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
