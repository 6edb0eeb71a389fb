// Comparing two versions of a document node by node, and the line diff of a record's text.
#include "core/merge_fixture.h"
#include "merge/DocumentDiff.h"
#include "merge/LineDiff.h"

#include <QtTest>

using namespace scrivora;
using testing::documentOf;

namespace {

// Shared fixture: one section S holding records a and b with texts A and B.
const QByteArray kTwo = "<section title='S'><item title='a'>A</item><item title='b'>B</item></section>";

// Renders changes as mark plus text joined by '|', for example Same "a" becomes " a" and Removed
// "c" becomes "-c".
QString shown(const std::vector<LineChange>& lines) {
    QStringList text;
    for (const LineChange& line : lines) {
        // Any kind other than Same or Removed is shown as '+'.
        const char mark = line.kind == LineChange::Kind::Same      ? ' '
                          : line.kind == LineChange::Kind::Removed ? '-'
                                                                   : '+';
        text << QLatin1Char(mark) + line.text;
    }
    return text.join(u'|');
}

}  // namespace

class TestDocumentDiff : public QObject {
    Q_OBJECT

private slots:
    void nodes_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("changes");
        // An empty expectation means compareDocuments reports no change at all.
        QTest::newRow("same") << kTwo << kTwo << "";
        QTest::newRow("added and deleted")
            << kTwo
            << QByteArray("<section title='S'><item title='a'>A</item><item title='c'>C</item></section>")
            << "b:deleted c:added";
        QTest::newRow("renamed")
            << kTwo
            << QByteArray("<section title='S'><item title='a2'>A</item><item title='b'>B</item></section>")
            << "a2:renamed";
        // A new title together with new text is not tied to the old record, so it comes out as a
        // deletion and an addition.
        QTest::newRow("renamed and edited is another record")
            << kTwo
            << QByteArray("<section title='S'><item title='x'>X</item><item title='b'>B</item></section>")
            << "a:deleted x:added";
        QTest::newRow("moved to another parent")
            << QByteArray("<section title='S'><item title='a'>A</item></section><section title='T'/>")
            << QByteArray("<section title='S'/><section title='T'><item title='a'>A</item></section>")
            << "a:moved";
        // Swapping two siblings is reported as a single move of b, not two moves.
        QTest::newRow("moved among siblings")
            << kTwo
            << QByteArray("<section title='S'><item title='b'>B</item><item title='a'>A</item></section>")
            << "b:moved";
        // The date change is reported as attributes, the new tag1 as tags and A2 as text, all on
        // the one record.
        QTest::newRow("text, tags and date")
            << QByteArray("<section title='S'><item title='a' date='01.01.2024 10:00:00'>A</item></section>")
            << QByteArray(
                   "<section title='S'><item title='a' date='02.01.2024 10:00:00' "
                   "tag1='t'>A2</item></section>")
            << "a:text,tags,attributes";
        // Differing ciphertext is reported as a text change only, without decrypting.
        QTest::newRow("encrypted record enciphered anew")
            << QByteArray("<section title='S'><item title='e' crypt='true'>QUJD</item></section>")
            << QByteArray("<section title='S'><item title='e' crypt='true'>REVG</item></section>")
            << "e:text";
        // The group has no title, so its change is reported with an empty name before the colon.
        QTest::newRow("in an untitled element")
            << QByteArray("<section title='S'><group>x</group></section>")
            << QByteArray("<section title='S'><group>y</group></section>") << ":text";
        QTest::newRow("duplicate titles by position")
            << QByteArray("<section title='S'><item title='a'>1</item><item title='a'>2</item></section>")
            << QByteArray("<section title='S'><item title='a'>1</item><item title='a'>2b</item></section>")
            << "a:text";
        // Paired as a merge pairs them: by content, not by count; what cannot be told apart is deleted
        // and added rather than guessed.
        const QByteArray notes =
            "<section title='S'><item title='Note'>first</item><item title='Note'>second</item></section>";
        QTest::newRow("equal titles: the first deleted")
            << notes << QByteArray("<section title='S'><item title='Note'>second</item></section>")
            << "Note:deleted";
        // Neither old Note matches "second, edited" exactly, so both are deleted and the edited
        // one is added.
        QTest::newRow("equal titles: one deleted, the other edited")
            << notes << QByteArray("<section title='S'><item title='Note'>second, edited</item></section>")
            << "Note:deleted Note:deleted Note:added";
    }
    void nodes() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, changes);
        // describeChanges gives space-separated "title:kinds" entries, the form the rows above
        // expect.
        QCOMPARE(testing::describeChanges(compareDocuments(*documentOf(before), *documentOf(after))),
                 changes);
    }

    void saveTimeIsNoDifference() {
        // The second argument adds attributes to the root; only update_date differs between these
        // two documents.
        const auto saved = documentOf(kTwo, " update_date='01.01.2024 10:00:00'");
        const auto savedAgain = documentOf(kTwo, " update_date='01.01.2030 10:00:00'");
        QVERIFY(compareDocuments(*saved, *savedAgain).empty());
        // A root title counts as a rename even though the save time also changed.
        const auto renamedRoot = documentOf(kTwo, " title='Notes' update_date='01.01.2030 10:00:00'");
        QCOMPARE(testing::describeChanges(compareDocuments(*saved, *renamedRoot)),
                 QStringLiteral("Notes:renamed"));
    }

    void lines_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same") << QStringList{"a", "b"} << QStringList{"a", "b"} << " a| b";
        QTest::newRow("one line changed")
            << QStringList{"a", "quick fox", "c"} << QStringList{"a", "slow fox", "c"}
            << " a|-quick fox|+slow fox| c";
        QTest::newRow("added first, removed last")
            << QStringList{"a", "b", "c"} << QStringList{"new", "a", "b"} << "+new| a| b|-c";
        // Trace: x removed, a kept, y replaced by z, b kept, w added at the end.
        QTest::newRow("kept lines between changes")
            << QStringList{"x", "a", "y", "b"} << QStringList{"a", "z", "b", "w"} << "-x| a|-y|+z| b|+w";
        // An empty side gives only additions or only removals.
        QTest::newRow("from nothing") << QStringList{} << QStringList{"a"} << "+a";
        QTest::newRow("to nothing") << QStringList{"a"} << QStringList{} << "-a";
    }
    void lines() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, expected);
        QCOMPARE(shown(diffLines(before, after)), expected);
    }

    // Texts too large to search line by line are given as replaced, in the same order, quickly.
    void hugeTextsAreReplacedWhole() {
        QStringList before;
        QStringList after;
        for (int i = 0; i < 5000; ++i) {
            before << QStringLiteral("old %1").arg(i);
            after << QStringLiteral("new %1").arg(i);
        }
        // Only the shared first line can match; the 5000 lines after it differ on both sides.
        before.prepend("same");
        after.prepend("same");
        const std::vector<LineChange> lines = diffLines(before, after);
        // 1 kept line + 5000 removed + 5000 added = 10001; indices 1 to 5000 are removals in old
        // order and 5001 to 10000 additions.
        QCOMPARE(lines.size(), size_t(10001));
        QCOMPARE(lines[0].kind, LineChange::Kind::Same);
        QCOMPARE(lines[1].text, QStringLiteral("old 0"));
        QCOMPARE(lines[5000].kind, LineChange::Kind::Removed);
        QCOMPARE(lines[5001].text, QStringLiteral("new 0"));
        QCOMPARE(lines[10000].kind, LineChange::Kind::Added);
    }
};

QTEST_MAIN(TestDocumentDiff)
#include "tst_documentdiff.moc"
