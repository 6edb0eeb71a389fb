// Which nodes the record search finds: fields, letter case, blanks, tags, encrypted and plain records.
#include "crypto/Cipher.h"
#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "search/RecordSearch.h"

#include <QtTest>

using namespace scrivora;

// Registering std::vector<int> lets it serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The words go into the first paragraph. The second paragraph is a bold "second" followed by "
// paragraph", so that phrase crosses a \b0 control word. Every record built here contains it,
// which is why that search finds nodes 1 and 6 but not the encrypted node 2.
QByteArray rtf(const QString& words) {
    return "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Tahoma;}}\\pard\\f0 " +
           recordBytes(words) + "\\par\\pard \\b second\\b0  paragraph\\par}";
}

// The stored bytes pass through storedRecordText and are HTML-escaped, so they can sit as element
// text inside the XML string.
QString item(const QString& title, const QString& attributes, const QByteArray& stored) {
    return QStringLiteral("<item title=\"%1\" %2>%3</item>")
        .arg(title, attributes, storedRecordText(stored).toHtmlEscaped());
}

// Node indexes: 0 section, 1 record, 2 encrypted record, 3 subsection, 4 plain-text record,
// 5 record without text, 6 tagged record.
QByteArray documentXml() {
    // The subsection title contains "ёжика", so a title search finds node 3. Node 1's tags are
    // tag1, tag2 and tag3, and node 6 skips tag4. The encrypted record uses the password "pw".
    const QString xml =
        QStringLiteral("<helpcontents><section title=\"Раздел Alpha\">") +
        item("Первая запись", "tag1=\"Запись-тег\" tag2=\"Красный\" tag3=\"Синий\"",
             rtf("Первая запись: текст про ЁЖИКА")) +
        item("Секрет", "crypt=\"true\" tag1=\"тайна\"", EncryptWithPassword(u"pw", rtf("скрытый ёжик"))) +
        QStringLiteral("<subsection title=\"Папка ёжика\">") +
        item("Plain", "", "Plain text with Hedgehog\r\nline two") +
        QStringLiteral("<item title=\"Пустая\" tag1=\"метка\"/></subsection>") +
        item("Tags", "tag2=\"red\" tag3=\"blue\" tag5=\"x\"", rtf("nothing")) +
        QStringLiteral("</section></helpcontents>");
    return xml.toUtf8();
}

}  // namespace

class TestRecordSearch : public QObject {
    Q_OBJECT

    XmlDocument document_;
    std::vector<DocumentNode> nodes_;

private slots:
    void initTestCase() {
        loadDocumentContent(document_, documentXml(), nullptr);
        nodes_ = buildNodeList(document_.documentElement());
        // The untitled helpcontents is not listed, so seven nodes remain, matching the indexes in
        // the comment above documentXml.
        QCOMPARE(nodes_.size(), size_t(7));
    }

    // Blanks and control characters are trimmed from both ends, and letters are lowercased,
    // Cyrillic Ё included. A no-break space is kept, and all-blank text becomes empty.
    void normalizesTheSearchText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("blanks and controls around") << "\t Ab C\r\n"
                                                    << "ab c";
        QTest::newRow("Cyrillic") << "ЁЖИК"
                                  << "ёжик";
        QTest::newRow("no-break space is not blank") << "\u00A0x"
                                                     << "\u00A0x";
        QTest::newRow("only blanks") << " \t "
                                     << "";
    }
    void normalizesTheSearchText() {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(RecordSearch::normalizedSearchText(text), normalized);
    }

    void findsNodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");  // t = title, x = text, g = tags
        QTest::addColumn<std::vector<int>>("found");
        QTest::newRow("empty text") << ""
                                    << "txg" << std::vector<int>{};
        QTest::newRow("blank text") << "  \t"
                                    << "txg" << std::vector<int>{};
        QTest::newRow("title, Latin case and blanks") << " ALPHA "
                                                      << "t" << std::vector<int>{0};
        QTest::newRow("title, Cyrillic case") << "ЗАПИСЬ"
                                              << "t" << std::vector<int>{1};
        QTest::newRow("no field checked") << "запись"
                                          << "" << std::vector<int>{};
        QTest::newRow("text, Cyrillic case") << "ёжика"
                                             << "x" << std::vector<int>{1};
        // "ёжик" occurs in node 1's text as ЁЖИКА, in the encrypted node 2, and in node 3's title.
        // A text-only search returns only node 1.
        QTest::newRow("text never finds containers or encrypted records") << "ёжик"
                                                                          << "x" << std::vector<int>{1};
        // Node 1 matches by text and node 3 by title, and the results follow tree order rather
        // than field order.
        QTest::newRow("tree order whatever field matched") << "ёжик"
                                                           << "tx" << std::vector<int>{1, 3};
        // "запись" matches node 1's title, text and tag1, yet node 1 appears only once.
        QTest::newRow("one result per node") << "запись"
                                             << "txg" << std::vector<int>{1};
        QTest::newRow("text across a formatting change") << "second paragraph"
                                                         << "x" << std::vector<int>{1, 6};
        QTest::newRow("plain-text record") << "hedgehog"
                                           << "x" << std::vector<int>{4};
        QTest::newRow("plain-text record, second line") << "line two"
                                                        << "x" << std::vector<int>{4};
        QTest::newRow("RTF markup is not text") << "fonttbl"
                                                << "x" << std::vector<int>{};
        QTest::newRow("encrypted record by title") << "секрет"
                                                   << "t" << std::vector<int>{2};
        QTest::newRow("encrypted record by tag") << "ТАЙНА"
                                                 << "g" << std::vector<int>{2};
        QTest::newRow("encrypted text is not searched") << "скрытый"
                                                        << "txg" << std::vector<int>{};
        QTest::newRow("tags across a space") << "red blue"
                                             << "g" << std::vector<int>{6};
        // The tags join in order with single spaces, and the missing tag4 adds an empty string:
        // "blue", " ", "", " ", "x" gives "blue  x".
        QTest::newRow("missing tag counts as empty") << "blue  x"
                                                     << "g" << std::vector<int>{6};
        QTest::newRow("tags across two neighbours") << "красный синий"
                                                    << "g" << std::vector<int>{1};
    }
    void findsNodes() {
        QFETCH(QString, text);
        QFETCH(QString, fields);
        QFETCH(std::vector<int>, found);
        // The three flags follow the column comment's order: title, text, tags.
        const SearchFields chosen{fields.contains('t'), fields.contains('x'), fields.contains('g')};
        QCOMPARE(RecordSearch(document_, chosen).find(nodes_, text), found);
    }

    // A closed document finds nothing even when given nodes built from another document.
    void findsNothingWithoutDocument() {
        XmlDocument closed;
        QVERIFY(RecordSearch(closed, SearchFields{true, true, true}).find(nodes_, "запись").empty());
    }
};

QTEST_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
