// The search index against the document it follows: after every command of the document model, and
// after taking it back and doing it again, it holds what indexing the document afresh gives; texts
// made in the background are those made at once; an encrypted record's text is there only while shown.
#include "crypto/Cipher.h"
#include "crypto/SecretText.h"
#include "document/DocumentFile.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "search/IndexSearch.h"
#include "search/TextIndex.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace scrivora;

// Registering MatchOptions with Qt's meta-type system lets it be a column of
// foldedTextMatches_data and be read back with QFETCH.
Q_DECLARE_METATYPE(MatchOptions)

namespace {

// Wraps `words` in a one-paragraph RTF record, putting the words through recordBytes and the whole
// through storedRecordText, so every record text in these tests reaches the document in the same
// stored form.
QString rtf(const QString& words) {
    return storedRecordText("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Tahoma;}}\\pard\\f0 " +
                            recordBytes(words) + "\\par}");
}

// Builds the test document: five items in two sections, one inside a subsection, one carrying a
// tag1 attribute and one marked crypt="true" whose text is encrypted with the password "pw". Each
// text is HTML-escaped because it becomes element text inside the XML literal. The titles are what
// byTitle looks up.
QByteArray documentXml() {
    const QString xml =
        QStringLiteral("<helpcontents><section title=\"Раздел\">"
                       "<item title=\"Ёжики\">%1</item><item title=\"Кошки\" tag1=\"мяу\">%2</item>"
                       "<subsection title=\"Папка\"><item title=\"Вложенная\">%3</item></subsection>"
                       "<item title=\"Секрет\" crypt=\"true\">%4</item></section>"
                       "<section title=\"Второй\"><item title=\"Собаки\">%5</item></section></helpcontents>")
            .arg(rtf("Про ёжиков").toHtmlEscaped(), rtf("Про кошек").toHtmlEscaped(),
                 rtf("Вложенный текст").toHtmlEscaped(),
                 QString::fromLatin1(EncryptWithPassword(u"pw", recordBytes(rtf("тайный ёж")))).toHtmlEscaped(),
                 rtf("Про собак").toHtmlEscaped());
    // The literal holds Cyrillic titles, so it is handed to the loader as UTF-8.
    return xml.toUtf8();
}

// find_node walks the descendants of the root depth-first and returns the first element whose
// title equals `title`, or a null node when none does; the titles in documentXml differ, so each
// name picks one element.
pugi::xml_node byTitle(const XmlDocument& document, const char* title) {
    return document.documentElement().find_node(
        [title](pugi::xml_node node) { return QByteArray(node.attribute("title").value()) == title; });
}

// Every element of the document and what an index made afresh holds of it, compared with `index`.
void compareWithFreshIndex(const XmlDocument& document, TextIndex& index) {
    // The kept index may still have work in the background; it is finished first so that no
    // missing text counts as a difference.
    index.completeNow();
    // A fresh index of the same document, rebuilt and completed at once, is the standard the kept
    // one must equal.
    TextIndex fresh(document);
    fresh.rebuild();
    fresh.completeNow();
    int elements = 0;
    // Recurses through element children only, skipping the text nodes that hold record bodies, and
    // checks that each element has a kept entry whose title, folded text and tags equal the fresh
    // one's. It is a std::function so the lambda can call itself.
    const std::function<void(pugi::xml_node)> compare = [&](pugi::xml_node node) {
        const IndexedNodePtr kept = index.entry(node);
        const IndexedNodePtr made = fresh.entry(node);
        QVERIFY2(kept, node.attribute("title").value());
        QCOMPARE(kept->title.original(), made->title.original());
        QCOMPARE(kept->text.foldedString(), made->text.foldedString());
        QCOMPARE(kept->tags.original(), made->tags.original());
        ++elements;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) compare(child);
    };
    compare(document.documentElement());
    // The document starts with 9 elements; the "remove" row drops the subsection and its one item,
    // 9 - 2 = 7, the fewest any row leaves.
    QVERIFY(elements >= 7);
    // The search results must agree as well: each word runs over both indexes with all three
    // search fields on, and the hit counts are compared. "копия" and "новый" appear only after the
    // rows that bring them in, and "тайный" is in the encrypted text.
    for (const char* word : {"про", "текст", "мяу", "копия", "новый", "тайный"}) {
        std::vector<DocumentNode> nodes = buildNodeList(document.documentElement());
        const auto kept = std::make_shared<const std::vector<IndexedNodePtr>>(index.entries(nodes));
        const auto made = std::make_shared<const std::vector<IndexedNodePtr>>(fresh.entries(nodes));
        const SearchFields all{true, true, true};
        QCOMPARE(IndexSearch::run(kept, word, {}, all).size(), IndexSearch::run(made, word, {}, all).size());
    }
}

using Command = std::function<void(XmlDocument&, DocumentModel&)>;

}  // namespace

// Command must be a registered meta-type to be a column of the data table.
Q_DECLARE_METATYPE(Command)

class TestSearchIndex : public QObject {
    Q_OBJECT

private slots:
    // Each row is one kind of edit made through the model: insert, remove, move, copy, rename, new
    // stored text, and replacing the whole content.
    void commandsKeepTheIndex_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("insert") << Command([](XmlDocument& document, DocumentModel& model) {
            const QString text = rtf("Новый текст");
            model.appendElement(byTitle(document, "Папка"), "item", "Новая", &text);
        });
        QTest::newRow("remove") << Command([](XmlDocument& document, DocumentModel& model) {
            model.removeElement(byTitle(document, "Папка"));
        });
        QTest::newRow("move") << Command([](XmlDocument& document, DocumentModel& model) {
            model.moveToEnd(byTitle(document, "Папка"), byTitle(document, "Второй"));
        });
        QTest::newRow("copy") << Command([](XmlDocument& document, DocumentModel& model) {
            model.copyTo(byTitle(document, "Папка"), byTitle(document, "Второй"), {});
        });
        QTest::newRow("rename") << Command([](XmlDocument& document, DocumentModel& model) {
            model.changeElement(byTitle(document, "Кошки"),
                                [](pugi::xml_node element) { element.attribute("title").set_value("Копия"); });
        });
        QTest::newRow("store text") << Command([](XmlDocument& document, DocumentModel& model) {
            model.changeElement(byTitle(document, "Кошки"), [](pugi::xml_node element) {
                // An item's first child is the text node holding its record, so this sets the
                // stored text inside changeElement.
                element.first_child().set_value(rtf("Новый текст о кошках").toUtf8().constData());
            });
        });
        // A second document, loaded from the same XML with one text changed, replaces the whole
        // content; the document passed in is not touched directly.
        QTest::newRow("merge replacing everything") << Command([](XmlDocument& document, DocumentModel& model) {
            XmlDocument other;
            loadDocumentContent(other, documentXml().replace("Про кошек", "Копия про кошек"), nullptr);
            model.replaceContent(other.documentElement(), "sStepMerge");
            Q_UNUSED(document);
        });
    }

    void commandsKeepTheIndex() {
        QFETCH(Command, command);
        XmlDocument document;
        loadDocumentContent(document, documentXml(), nullptr);
        SecretText password;
        DocumentModel model(document, password);
        TextIndex index(document);
        // These three connections are the only way the index hears of changes, so they are made
        // before anything is edited.
        QObject::connect(&model, &DocumentModel::nodeInserted, &index, &TextIndex::refresh);
        QObject::connect(&model, &DocumentModel::nodeRemoving, &index, &TextIndex::forget);
        QObject::connect(&model, &DocumentModel::nodeChanged, &index, &TextIndex::refreshNode);
        index.rebuild();

        // The kept index must equal a fresh one after the command, after undoing it and after
        // redoing it, so every path through the undo stack has to send the same signals.
        command(document, model);
        compareWithFreshIndex(document, index);
        model.undoStack().undo();
        compareWithFreshIndex(document, index);
        model.undoStack().redo();
        compareWithFreshIndex(document, index);
    }

    // The workers' texts, taken as they come, are the ones made at once; the first asked for come first.
    void backgroundBuildMatchesAtOnce() {
        XmlDocument document;
        loadDocumentContent(document, documentXml(), nullptr);
        TextIndex index(document);
        QSignalSpy completed(&index, &TextIndex::completed);
        // With "Собаки" asked for first, the build is not complete at once; the spy then waits up
        // to 5000 ms for the completed signal from the background.
        index.rebuild({byTitle(document, "Собаки")});
        QVERIFY(!index.isComplete());
        QVERIFY(completed.wait(5000));
        QVERIFY(index.isComplete());
        // The text comes back folded to lower case; trimming drops separators the extraction may
        // leave at the ends.
        QCOMPARE(index.entry(byTitle(document, "Собаки"))->text.foldedString().trimmed(), QStringLiteral("про собак"));
        compareWithFreshIndex(document, index);
    }

    // After a full build without a password, the encrypted record's entry has no text; showing it
    // supplies its text, folded as any other.
    void encryptedTextOnlyWhileShown() {
        XmlDocument document;
        loadDocumentContent(document, documentXml(), nullptr);
        TextIndex index(document);
        index.rebuild();
        index.completeNow();
        const pugi::xml_node secret = byTitle(document, "Секрет");
        QVERIFY(index.entry(secret)->text.isEmpty());
        index.setShownText(secret, QStringLiteral("Тайный ёж"));
        QCOMPARE(index.entry(secret)->text.foldedString(), QStringLiteral("тайный ёж"));
        // Showing another record empties the secret's text again, and that record's entry holds
        // the shown, unsaved text exactly as given.
        index.setShownText(byTitle(document, "Кошки"), QStringLiteral("Про кошек, не сохранено"));
        QVERIFY(index.entry(secret)->text.isEmpty());
        QCOMPARE(index.entry(byTitle(document, "Кошки"))->text.original(), QStringLiteral("Про кошек, не сохранено"));
    }

    // Texts are kept folded in UTF-8 and scanned as bytes: places still count UTF-16 units, words end
    // at letters of any script, and the text as written comes back whole, case and all.
    void foldedTextMatches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<MatchOptions>("options");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        const MatchOptions plain;
        // The flags go, as these named values show: whole word, match case, expression.
        const MatchOptions word{true, false, false};
        const MatchOptions matchCase{false, true, false};
        // "Ёлка" holds no "ёж"; counting Ё=0 л=1 к=2 а=3, space, и=5, space, the match starts at
        // 7.
        QTest::newRow("Ё folds to ё") << "Ёлка и ЁЖ" << "ёж" << plain << 1 << 7;
        QTest::newRow("capital sharp s") << "GROẞE große" << "große" << plain << 2 << 0;
        // The clef takes two UTF-16 units (0 and 1) and the space is 2, so "Кот" starts at 3 even
        // though its byte offset in UTF-8 differs.
        QTest::newRow("place after a surrogate pair") << "𝄞 Кот и кот" << "КОТ" << plain << 2 << 3;
        QTest::newRow("match at the very end") << "про ёжа и ёж" << "ЁЖ" << plain << 2 << 4;
        QTest::newRow("the whole text") << "xyz" << "XYZ" << plain << 1 << 0;
        QTest::newRow("search text longer than the text") << "xy" << "xyz" << plain << 0 << -1;
        // Counting я=0 … т=3, space=4, к=5 … _=8, space=9, only "Кот" at 10 stands alone: "якот"
        // runs on after a letter and the underscore keeps "кот_" from being a whole word.
        QTest::newRow("whole word among Cyrillic") << "якот кот_ Кот" << "кот" << word << 1 << 10;
        QTest::newRow("whole word at the ends") << "кот" << "кот" << word << 1 << 0;
        QTest::newRow("case must match") << "КОТ кот Кот" << "Кот" << matchCase << 1 << 8;
        QTest::newRow("folding that changes length") << "İstanbul İst" << "İst" << matchCase << 2 << 0;
        QTest::newRow("expression reads the text as written") << "Кот кит" << "к.т" << MatchOptions{false, false, true}
                                                               << 2 << 0;
    }

    void foldedTextMatches() {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(MatchOptions, options);
        QFETCH(int, count);
        QFETCH(int, start);
        const FoldedText kept(text);
        QCOMPARE(kept.original(), text);
        // The start is the first occurrence counted in UTF-16 units, -1 when there is none.
        const Occurrences found = TextMatcher(search, options).find(kept);
        QCOMPARE(found.count, count);
        QCOMPARE(found.start, start);
    }

    // The first hits are told before the search returns, and the whole list starts with them, even
    // when the only hit is in the last of many chunks.
    void firstHitsComeEarly_data() {
        QTest::addColumn<int>("hitEvery");
        QTest::newRow("hits everywhere") << 7;
        QTest::newRow("one hit at the end") << 20000;
    }

    // Twenty thousand entries: with hitEvery 7 entries 7, 14, … hit; with 20000 only the last
    // entry does.
    void firstHitsComeEarly() {
        QFETCH(int, hitEvery);
        auto entries = std::make_shared<std::vector<IndexedNodePtr>>();
        for (int i = 1; i <= 20000; ++i) {
            auto node = std::make_shared<IndexedNode>();
            node->text = FoldedText(i % hitEvery == 0 ? QStringLiteral("Искомое %1").arg(i) : QStringLiteral("другое"));
            entries->push_back(node);
        }
        std::vector<SearchHit> first;
        int told = 0;
        // The callback must be called exactly once, with hits that open the final list in the same
        // order.
        const std::vector<SearchHit> all =
            IndexSearch::run(entries, QStringLiteral("искомое"), {}, {true, true, true}, {},
                             [&](const std::vector<SearchHit>& hits) {
                                 first = hits;
                                 ++told;
                             });
        QCOMPARE(told, 1);
        QVERIFY(!first.empty());
        QVERIFY(first.size() <= all.size());
        for (size_t i = 0; i < first.size(); ++i) QCOMPARE(first[i].node, all[i].node);
    }
};

QTEST_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
