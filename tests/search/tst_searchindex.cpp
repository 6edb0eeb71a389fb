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

namespace {

QString rtf(const QString& words) {
    return storedRecordText("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Tahoma;}}\\pard\\f0 " +
                            recordBytes(words) + "\\par}");
}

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
    return xml.toUtf8();
}

pugi::xml_node byTitle(const XmlDocument& document, const char* title) {
    return document.documentElement().find_node(
        [title](pugi::xml_node node) { return QByteArray(node.attribute("title").value()) == title; });
}

// Every element of the document and what an index made afresh holds of it, compared with `index`.
void compareWithFreshIndex(const XmlDocument& document, TextIndex& index) {
    index.completeNow();
    TextIndex fresh(document);
    fresh.rebuild();
    fresh.completeNow();
    int elements = 0;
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
    QVERIFY(elements >= 7);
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

Q_DECLARE_METATYPE(Command)

class TestSearchIndex : public QObject {
    Q_OBJECT

private slots:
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
                element.first_child().set_value(rtf("Новый текст о кошках").toUtf8().constData());
            });
        });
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
        QObject::connect(&model, &DocumentModel::nodeInserted, &index, &TextIndex::refresh);
        QObject::connect(&model, &DocumentModel::nodeRemoving, &index, &TextIndex::forget);
        QObject::connect(&model, &DocumentModel::nodeChanged, &index, &TextIndex::refreshNode);
        index.rebuild();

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
        index.rebuild({byTitle(document, "Собаки")});
        QVERIFY(!index.isComplete());
        QVERIFY(completed.wait(5000));
        QVERIFY(index.isComplete());
        QCOMPARE(index.entry(byTitle(document, "Собаки"))->text.foldedString().trimmed(), QStringLiteral("про собак"));
        compareWithFreshIndex(document, index);
    }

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
        index.setShownText(byTitle(document, "Кошки"), QStringLiteral("Про кошек, не сохранено"));
        QVERIFY(index.entry(secret)->text.isEmpty());
        QCOMPARE(index.entry(byTitle(document, "Кошки"))->text.original(), QStringLiteral("Про кошек, не сохранено"));
    }
};

QTEST_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
