// The search reads a record's text with the core's extraction rather than through an editor. A word the
// search finds must be found again when the record is shown and marked, so the two texts must agree:
// only the separators between paragraphs, list items and table cells may differ, and pictures, which
// the editor holds as an object character, are no text.
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "editor/RecordEditor.h"
#include "rtf/RtfPlainText.h"

#include <QDir>
#include <QTextBlock>
#include <QTextList>
#include <QRegularExpression>
#include <QtTest>

using namespace scrivora;

namespace {

// Each run of separators becomes one line end; the ends of the text lose theirs.
QString comparable(QString text) {
    text.remove(QChar::ObjectReplacementCharacter);
    static const QRegularExpression separators(QStringLiteral("[\\t\\n\\r\\x{2028}\\x{2029}\\x{000B}]+"));
    text.replace(separators, QStringLiteral("\n"));
    static const QRegularExpression ends(QStringLiteral("^\\n+|\\n+$"));
    return text.remove(ends);
}

// With each list item's label, as the editor draws it in the margin: a reader sees it as text.
QString editorText(const QByteArray& bytes) {
    RecordEditor editor;
    editor.setRecordBytes(bytes);
    QStringList paragraphs;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        QString label;
        if (const QTextList* list = block.textList()) {
            const int style = list->format().style();
            const bool bullet = style <= QTextListFormat::ListDisc && style >= QTextListFormat::ListSquare;
            label = (bullet ? QStringLiteral("\u2022") : list->itemText(block)) + u' ';
        }
        paragraphs << label + block.text();
    }
    return paragraphs.join(u'\n');
}

void addRecordsOf(const QString& fileName) {
    XmlDocument document;
    loadDocumentContent(document, readDocumentFile(fileName).content, nullptr);
    for (const DocumentNode& node : buildNodeList(document.documentElement())) {
        if (!node.isRecord || isEncryptedRecord(node.element)) continue;
        const QByteArray bytes = recordBytes(FindContentInXMLData(document, node.element));
        if (!bytes.isEmpty())
            QTest::addRow("%s: %s", qPrintable(QFileInfo(fileName).fileName()), qPrintable(node.title))
                << bytes;
    }
}

}  // namespace

class TestSearchText : public QObject {
    Q_OBJECT

private slots:
    void extractionShowsWhatTheEditorShows_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QDir fixtures(QStringLiteral(SCRIVORA_TEST_DATA "/rtf"));
        for (const QString& name : fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
            QFile file(fixtures.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
        addRecordsOf(QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv"));
        QTest::newRow("plain-text record")
            << recordBytes(QStringLiteral("Первая строка\r\nвторая\rтретья\n"));
    }
    void extractionShowsWhatTheEditorShows() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(comparable(rtf::plainText(bytes)), comparable(editorText(bytes)));
    }
};

QTEST_MAIN(TestSearchText)
#include "tst_searchtext.moc"
