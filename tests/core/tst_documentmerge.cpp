// Merging versions of a document: three-way against a base, two-way as the union, node by node.
#include "app/document_files_fixture.h"
#include "core/hostile_documents_fixture.h"
#include "core/merge_fixture.h"
#include "crypto/Cipher.h"
#include "crypto/RecordCipher.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "merge/DocumentMerge.h"
#include "merge/DocumentVersion.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace scrivora;
using testing::documentOf;
using testing::xmlTextOf;

namespace {

const QDateTime kNow(QDate(2024, 5, 6), QTime(7, 8, 9));

// A section titled `title` holding `records`: each "title=text", or an element as it is written.
QByteArray section(const QByteArrayList& records, const QByteArray& title = "S") {
    // Each record is split at its first '=': "a=A" becomes an item titled a with text A, and later
    // '=' signs stay in the text, as the link records need. A record starting with '<' is inserted
    // as written.
    QByteArray xml = "<section title='" + title + "'>";
    for (const QByteArray& record : records) {
        const qsizetype equals = record.indexOf('=');
        xml += record.startsWith('<')
                   ? record
                   : "<item title='" + record.left(equals) + "'>" + record.mid(equals + 1) + "</item>";
    }
    return xml + "</section>";
}

// The copy of theirs that a conflict adds beside ours' node.
QByteArray conflictCopy(const QByteArray& title, const QByteArray& text, const QByteArray& attributes = {}) {
    // The copy's title carries the merge time, then come any attributes theirs' node had, and
    // tag1='conflict' last; the "tags beyond eight" row writes its copy by hand because there the
    // mark lands in tag5.
    return "<item title='" + title + " (conflict: 06.05.2024 07:08:09)'" + attributes + " tag1='conflict'>" +
           text + "</item>";
}

// Shared bases: two records in one section, a subsection P holding a and b beside c, and two
// sections S and T.
const QByteArray kTwo = section({"a=A", "b=B"});
const QByteArray kNested =
    section({"<subsection title='P'><item title='a'>A</item><item title='b'>B</item></subsection>", "c=C"});
const QByteArray kTwoSections = section({"a=A"}) + section({"t=T"}, "T");

// Formats the counts as added/changed/deleted/conflicts, for example "1/0/0/1", so a row states
// all four in one string.
QString counts(const MergeCounts& counts) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(counts.added)
        .arg(counts.changed)
        .arg(counts.deleted)
        .arg(counts.conflicts);
}

}  // namespace

// dir_ is one temporary folder shared by all slots; files written there by one test may be
// overwritten by the next, and the folder goes when the test object is destroyed.
class TestDocumentMerge : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each case a tiny triple; an empty base is a two-way merge. `changes` is what the merge did to
    // ours, `counts` added/changed/deleted/conflicts.
    void cases_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("counts");
        // Ours put c between a and b and theirs appended d; the result keeps c in ours' place and
        // puts d after b, as theirs has it, counted as one addition.
        QTest::newRow("add/add elsewhere")
            << kTwo << section({"a=A", "c=C", "b=B"}) << section({"a=A", "b=B", "d=D"})
            << section({"a=A", "c=C", "b=B", "d=D"}) << "d:added"
            << "1/0/0/0";
        QTest::newRow("added first") << kTwo << kTwo << section({"d=D", "a=A", "b=B"})
                                     << section({"d=D", "a=A", "b=B"}) << "d:added"
                                     << "1/0/0/0";
        // Theirs deleted b, which ours left as in the base, so b goes; ours' own addition c stays.
        QTest::newRow("add/delete") << kTwo << section({"a=A", "c=C", "b=B"}) << section({"a=A"})
                                    << section({"a=A", "c=C"}) << "b:deleted"
                                    << "0/0/1/0";
        // Ours' deletion of a stands silently when theirs left a alone; in the next row theirs
        // edited a, so the edited a returns and is counted as added.
        QTest::newRow("deleted on our side, unchanged on theirs")
            << kTwo << section({"b=B"}) << kTwo << section({"b=B"}) << ""
            << "0/0/0/0";
        QTest::newRow("deleted on our side, changed on theirs")
            << kTwo << section({"b=B"}) << section({"a=A2", "b=B"}) << section({"a=A2", "b=B"}) << "a:added"
            << "1/0/0/0";
        QTest::newRow("edit/edit alike")
            << kTwo << section({"a=A2", "b=B"}) << section({"a=A2", "b=B"}) << section({"a=A2", "b=B"}) << ""
            << "0/0/0/0";
        // Both edited a differently: ours' text stays, and theirs' text follows it in a copy
        // titled with the merge time and marked conflict.
        QTest::newRow("edit/edit same record")
            << kTwo << section({"a=A1", "b=B"}) << section({"a=A2", "b=B"})
            << section({"a=A1", conflictCopy("a", "A2"), "b=B"}) << "a:conflict"
            << "0/0/0/1";
        // The copy takes theirs' text but not the uid, so u1 stays unique to ours' record.
        QTest::newRow("edit/edit a linked record: the copy takes no uid")
            << section({"<item title='a' uid='u1'>A</item>", "b=B"})
            << section({"<item title='a' uid='u1'>A1</item>", "b=B"})
            << section({"<item title='a' uid='u1'>A2</item>", "b=B"})
            << section({"<item title='a' uid='u1'>A1</item>", conflictCopy("a", "A2"), "b=B"}) << "a:conflict"
            << "0/0/0/1";
        // An identity is no content: two uids of one record become ours', and theirs' links follow.
        const QByteArray linkTo = "see \"scrivora:record/";
        // Ours gave a the uid u1 and theirs u2, with theirs' new record c linking to u2. The
        // result keeps u1 and rewrites c's link to u1, so every link points at a uid the result
        // holds.
        QTest::newRow("each side gave the record a uid")
            << kTwo << section({"<item title='a' uid='u1'>A</item>", "b=" + linkTo + "u1\""})
            << section({"<item title='a' uid='u2'>A</item>", "b=B", "c=" + linkTo + "u2\""})
            << section({"<item title='a' uid='u1'>A</item>", "b=" + linkTo + "u1\"", "c=" + linkTo + "u1\""})
            << "c:added"
            << "1/0/0/0";
        // The texts differ as well, so a conflicts, and the link inside the conflict copy's text
        // is rewritten to u1 too.
        QTest::newRow("each side gave the record a uid and another text")
            << kTwo << section({"<item title='a' uid='u1'>A1</item>", "b=B"})
            << section(
                   {"<item title='a' uid='u2'>A2 " + linkTo + "u2\"</item>", "b=B", "c=" + linkTo + "u2\""})
            << section({"<item title='a' uid='u1'>A1</item>", conflictCopy("a", "A2 " + linkTo + "u1\""),
                        "b=B", "c=" + linkTo + "u1\""})
            << "a:conflict c:added"
            << "1/0/0/1";
        // Ours edited a without a uid while theirs edited it and gave it u2. Ours' node takes u2
        // (reported as attributes), theirs' text goes to the conflict copy, and c's link to u2
        // still finds ours' node.
        QTest::newRow("theirs gave an edited record a uid: ours' version takes it")
            << kTwo << section({"a=A1", "b=B"})
            << section({"<item title='a' uid='u2'>A2</item>", "b=B", "c=" + linkTo + "u2\""})
            << section({"<item title='a' uid='u2'>A1</item>", conflictCopy("a", "A2"), "b=B",
                        "c=" + linkTo + "u2\""})
            << "a:attributes,conflict c:added"
            << "1/0/0/1";
        // Two-way, with a uid on one side only: it is taken as a changed attribute rather than a
        // conflict.
        QTest::newRow("two-way: a uid on one side only")
            << QByteArray() << kTwo << section({"<item title='a' uid='u2'>A</item>", "b=B"})
            << section({"<item title='a' uid='u2'>A</item>", "b=B"}) << "a:attributes"
            << "0/1/0/0";
        // Among equal titles a node is found by its content, not by its count.
        const QByteArray notes = section({"Note=first", "Note=second"});
        // Ours deleted the first Note and edited the second; theirs edited the second. Matching by
        // content pairs theirs' unchanged first Note with ours' deletion, so it stays deleted,
        // while the two edits of the second conflict. The copy lands before ours' node and is
        // reported as added, conflict and unpaired.
        QTest::newRow("equal titles: ours deleted one and edited the other, theirs edited it")
            << notes << section({"Note=second by us"}) << section({"Note=first", "Note=second by them"})
            << section({conflictCopy("Note", "second by them"), "Note=second by us"})
            << "Note (conflict: 06.05.2024 07:08:09):added,conflict,unpaired"
            << "0/0/0/1";
        // Theirs' edit of the Note that ours deleted brings it back in first place, counted as one
        // addition.
        QTest::newRow("equal titles: ours deleted the first, theirs edited it")
            << notes << section({"Note=second"}) << section({"Note=first by them", "Note=second"})
            << section({"Note=first by them", "Note=second"}) << "Note:added"
            << "1/0/0/0";
        // With no base, theirs' single Note matches ours' second by content, so nothing changes.
        QTest::newRow("two-way: equal titles, one of them alike")
            << QByteArray() << notes << section({"Note=second"}) << notes << ""
            << "0/0/0/0";
        // A document needs a section: the merge never writes one that does not open.
        QTest::newRow("each side deleted another section")
            << kTwoSections << section({"t=T"}, "T") << section({"a=A"})
            << QByteArray("<section title='T' tag1='conflict'><item title='t'>T</item></section>")
            << "T:conflict,kept"
            << "0/0/0/1";
        QTest::newRow("both sides reordered alike")
            << section({"a=A", "b=B", "c=C"}) << section({"c=C", "a=A", "b=B"})
            << section({"c=C", "a=A", "b=B"}) << section({"c=C", "a=A", "b=B"}) << ""
            << "0/0/0/0";
        // When the orders differ, ours' order is kept and reported as S:order, which counts toward
        // none of the four numbers.
        QTest::newRow("both sides reordered differently: ours' order, told")
            << section({"a=A", "b=B", "c=C"}) << section({"b=B", "a=A", "c=C"})
            << section({"a=A", "c=C", "b=B"}) << section({"b=B", "a=A", "c=C"}) << "S:order"
            << "0/0/0/0";
        // Edits to different records combine; only theirs' edit to b changes ours.
        QTest::newRow("edit/edit different records")
            << kTwo << section({"a=A1", "b=B"}) << section({"a=A", "b=B2"}) << section({"a=A1", "b=B2"})
            << "b:text"
            << "0/1/0/0";
        // Ours' rename and theirs' edit of the same record combine on a2, reported as a text
        // change.
        QTest::newRow("rename/edit") << kTwo << section({"a2=A", "b=B"}) << section({"a=A2", "b=B"})
                                     << section({"a2=A2", "b=B"}) << "a2:text"
                                     << "0/1/0/0";
        // Theirs moved b before a and renamed a to a3; both apply to ours, whose text A1 stays,
        // giving two changes.
        QTest::newRow("edit/rename and reorder")
            << kTwo << section({"a=A1", "b=B"}) << section({"b=B", "a3=A"}) << section({"b=B", "a3=A1"})
            << "b:moved a3:renamed"
            << "0/2/0/0";
        // Two renames of one record conflict: ours' x stays and the copy carries theirs' title y.
        QTest::newRow("rename/rename differently")
            << kTwo << section({"x=A", "b=B"}) << section({"y=A", "b=B"})
            << section({"x=A", conflictCopy("y", "A"), "b=B"}) << "x:conflict"
            << "0/0/0/1";
        // Ours moved a into T and theirs edited a; the edit follows a to its new place.
        QTest::newRow("move/edit") << kTwoSections << section({}) + section({"t=T", "a=A"}, "T")
                                   << section({"a=A2"}) + section({"t=T"}, "T")
                                   << section({}) + section({"t=T", "a=A2"}, "T") << "a:text"
                                   << "0/1/0/0";
        QTest::newRow("edit/move") << kTwoSections << section({"a=A1"}) + section({"t=T"}, "T")
                                   << section({}) + section({"a=A", "t=T"}, "T")
                                   << section({}) + section({"a=A1", "t=T"}, "T") << "a:moved"
                                   << "0/1/0/0";
        // Theirs' reordering applies while ours' edit of a stays, reported as b moved.
        QTest::newRow("edit/reorder") << kTwo << section({"a=A1", "b=B"}) << section({"b=B", "a=A"})
                                      << section({"b=B", "a=A1"}) << "b:moved"
                                      << "0/1/0/0";
        // Both subsections are left open so that a row can close them after nesting one inside the
        // other.
        const QByteArray x = "<subsection title='X'><item title='x'>x</item>";
        const QByteArray y = "<subsection title='Y'><item title='y'>y</item>";
        // Ours put X inside Y and theirs put Y inside X; both at once would put each inside the
        // other, so ours' nesting stays and nothing is reported.
        QTest::newRow("containers moved into each other")
            << section({x + "</subsection>", y + "</subsection>"})
            << section({y + x + "</subsection></subsection>"})
            << section({x + y + "</subsection></subsection>"})
            << section({y + x + "</subsection></subsection>"}) << ""
            << "0/0/0/0";
        // In the base a has tag t. Ours kept t and added x; theirs replaced t with y. The result
        // drops t, which theirs removed, and holds x and y, numbered from tag1.
        QTest::newRow("tags/tags") << section({"<item title='a' tag1='t'>A</item>"})
                                   << section({"<item title='a' tag1='t' tag2='x'>A</item>"})
                                   << section({"<item title='a' tag1='y'>A</item>"})
                                   << section({"<item title='a' tag1='x' tag2='y'>A</item>"}) << "a:tags"
                                   << "0/1/0/0";
        // Ours' five tags and theirs' four make nine together, more than the eight the row's name
        // allows. Instead of joining them, ours' node stays and theirs' goes to a conflict copy
        // whose mark takes the next free slot, tag5.
        QTest::newRow("tags beyond eight")
            << section({"a=A"})
            << section({"<item title='a' tag1='1' tag2='2' tag3='3' tag4='4' tag5='5'>A</item>"})
            << section({"<item title='a' tag1='6' tag2='7' tag3='8' tag4='9'>A</item>"})
            << section({"<item title='a' tag1='1' tag2='2' tag3='3' tag4='4' tag5='5'>A</item>",
                        "<item title='a (conflict: 06.05.2024 07:08:09)' tag1='6' tag2='7' tag3='8' tag4='9' "
                        "tag5='conflict'>A</item>"})
            << "a:conflict"
            << "0/0/0/1";
        // Ours set a later date and edited the text, while theirs set an earlier date and added a
        // tag. The later date stays with ours' text and theirs' tag, and only the tags are
        // reported.
        QTest::newRow("the later date with the other changes")
            << section({"<item title='a' date='01.01.2024 10:00:00'>A</item>"})
            << section({"<item title='a' date='03.01.2024 10:00:00'>A1</item>"})
            << section({"<item title='a' date='02.01.2024 10:00:00' tag1='t'>A</item>"})
            << section({"<item title='a' date='03.01.2024 10:00:00' tag1='t'>A1</item>"}) << "a:tags"
            << "0/1/0/0";
        const QByteArray sealed = "<item title='e' crypt='true'>QUJD</item>";
        // Ciphertext is compared as stored text: theirs' changed ciphertext replaces ours'
        // unchanged one and is reported as text.
        QTest::newRow("encrypted record unchanged/changed")
            << section({sealed}) << section({sealed}) << section({"<item title='e' crypt='true'>REVG</item>"})
            << section({"<item title='e' crypt='true'>REVG</item>"}) << "e:text"
            << "0/1/0/0";
        // Both ciphertexts changed, so they conflict; the copy keeps crypt='true' through
        // conflictCopy's attributes.
        QTest::newRow("encrypted record changed on both sides")
            << section({sealed}) << section({"<item title='e' crypt='true'>R0hJ</item>"})
            << section({"<item title='e' crypt='true'>REVG</item>"})
            << section(
                   {"<item title='e' crypt='true'>R0hJ</item>", conflictCopy("e", "REVG", " crypt='true'")})
            << "e:conflict"
            << "0/0/0/1";
        // Ours deleted P and theirs edited a inside it. P returns holding only the edited a, while
        // b, which theirs left alone, stays deleted; P and a are each counted as added.
        QTest::newRow("deleted container with an edited child")
            << kNested << section({"c=C"})
            << section(
                   {"<subsection title='P'><item title='a'>A2</item><item title='b'>B</item></subsection>",
                    "c=C"})
            << section({"<subsection title='P'><item title='a'>A2</item></subsection>", "c=C"})
            << "P:added a:added"
            << "2/0/0/0";
        // Theirs deleted P, which ours left alone, so P and both of its records go, counted as
        // three deletions.
        QTest::newRow("container deleted on theirs")
            << kNested << kNested << section({"c=C"}) << section({"c=C"}) << "P:deleted a:deleted b:deleted"
            << "0/0/3/0";
        // Among records of one title, ours edited the second and theirs the first; both edits
        // land, reported once as a:text and counted as one change.
        QTest::newRow("duplicate titles") << section({"a=1", "a=2"}) << section({"a=1", "a=2o"})
                                          << section({"a=1t", "a=2"}) << section({"a=1t", "a=2o"}) << "a:text"
                                          << "0/1/0/0";
        // A record both sides added alike appears once, and nothing is reported.
        QTest::newRow("the same record added on both sides")
            << kTwo << section({"a=A", "b=B", "n=N"}) << section({"a=A", "b=B", "n=N"})
            << section({"a=A", "b=B", "n=N"}) << ""
            << "0/0/0/0";
        // With no base nothing counts as deleted: theirs' c is added after a, as theirs has it,
        // and ours' b stays.
        QTest::newRow("two-way: the union")
            << QByteArray() << kTwo << section({"a=A", "c=C"}) << section({"a=A", "c=C", "b=B"}) << "c:added"
            << "1/0/0/0";
        // Two-way, a record that differs becomes a conflict; b, missing from theirs, is kept.
        QTest::newRow("two-way: differing records")
            << QByteArray() << kTwo << section({"a=A2"}) << section({"a=A", conflictCopy("a", "A2"), "b=B"})
            << "a:conflict"
            << "0/0/0/1";
        // Two-way, differing tags are joined rather than conflicting: ours' x first, then theirs'
        // y.
        QTest::newRow("two-way: tags joined")
            << QByteArray() << section({"<item title='a' tag1='x'>A</item>"})
            << section({"<item title='a' tag1='y'>A</item>"})
            << section({"<item title='a' tag1='x' tag2='y'>A</item>"}) << "a:tags"
            << "0/1/0/0";
    }
    // Each row compares the serialised result, the described changes and the four counts.
    void cases() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(QByteArray, expected);
        QFETCH(QString, changes);
        QFETCH(QString, counts);
        // An empty base becomes a null pointer, which makes mergeDocuments merge two ways.
        const auto baseDocument = base.isEmpty() ? nullptr : documentOf(base);
        // Kept: the changes point into ours.
        const auto oursDocument = documentOf(ours);
        // Passing kNow fixes the time written into conflict copy titles, so the expected text does
        // not depend on when the test runs.
        const MergeResult result =
            mergeDocuments(baseDocument.get(), *oursDocument, *documentOf(theirs), {kNow});
        // The expected text goes through xmlTextOf, so quoting and layout match the result's
        // serialisation; comparing QStrings shows a readable difference on failure.
        QCOMPARE(QString::fromUtf8(result.document->xmlText()), QString::fromUtf8(xmlTextOf(expected)));
        QCOMPARE(testing::describeChanges(result.changes), changes);
        QCOMPARE(::counts(result.counts), counts);
    }

    // A deep tree that one side deleted or added: no step of the merge may go as deep as the tree on the
    // stack.
    void deepTrees_data() {
        QTest::addColumn<int>("baseDepth");
        QTest::addColumn<int>("theirsDepth");
        QTest::newRow("deleted") << 200000 << 1;
        QTest::newRow("added") << 1 << 200000;
    }
    void deepTrees() {
        QFETCH(int, baseDepth);
        QFETCH(int, theirsDepth);
        const auto parsed = [](int depth) {
            auto document = std::make_unique<XmlDocument>();
            loadDocumentContent(*document, testing::deepDocumentXml(depth), nullptr);
            return document;
        };
        const auto base = parsed(baseDepth);
        const auto theirs = parsed(theirsDepth);
        // Base is passed again as ours, so ours is unchanged and the result must be exactly
        // theirs. Each row goes 200000 levels deep, deleted in one row and added in the other.
        const MergeResult result = mergeDocuments(base.get(), *base, *theirs);
        QVERIFY(result.document->xmlText() == theirs->xmlText());
    }

    // Unchanged versions give the file back as it was, byte for byte, whatever the document holds.
    void identityByteForByte_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("password");
        // Covers comments before, between and after elements, an untitled group, dates, records
        // that share a title, an enciphered and an empty record, CDATA and text left after the
        // last record.
        const QByteArray varied =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- before --><helpcontents update_date=\"02.07.2015 "
            "10:00:00\">"
            "<section title=\"S\" tag1=\"t\"><group><item title=\"in an untitled element\">x</item></group>"
            "<subsection title=\"P\"><item title=\"a\" date=\"01.07.2015 10:00\">{\\rtf1 a\\par}</item>"
            "<item title=\"a\">duplicate</item><item title=\"e\" crypt=\"true\">QUJDRA==</item><item "
            "title=\"empty\"/>"
            "<item title=\"c\"><![CDATA[<b>&]]></item><!-- between --><item title=\"after\">y</item>tail"
            "</subsection></section></helpcontents><!-- after -->";
        QTest::newRow("template") << newDocumentTemplate(false) << QString();
        QTest::newRow("varied") << varied << QString();
        QTest::newRow("encrypted document") << varied << QStringLiteral("пароль");
    }
    // The document is written once and opened again through DocumentVersion with its password,
    // then merged with itself both three-way, with itself as base, and two-way. No change may be
    // reported, and rewriting the result with mergedPassword's choice, ours' when there is no
    // base, must give the very same bytes.
    void identityByteForByte() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, password);
        XmlDocument document;
        loadDocumentContent(document, xml, nullptr);
        const QString saved = dir_.filePath("saved.scv");
        writeDocumentFile(document, saved, password);
        const QByteArray bytes = testing::fileBytes(saved);
        const QStringList passwords{password};
        const DocumentVersion version(saved, passwords);
        for (const XmlDocument* base : {&version.document(), static_cast<const XmlDocument*>(nullptr)}) {
            const MergeResult result = mergeDocuments(base, version.document(), version.document());
            QCOMPARE(result.changes.size(), size_t(0));
            const QString merged = dir_.filePath("merged.scv");
            writeDocumentFile(*result.document, merged, mergedPassword(nullptr, version, version));
            QVERIFY2(testing::fileBytes(merged) == bytes, base ? "three-way" : "two-way");
        }
    }

    // Records are compared as stored: the merge takes theirs' ciphertext without any record password.
    void encryptedRecordsNeedNoPassword() {
        // Both texts are enciphered under the same record password, which the merge itself is
        // never given.
        const QByteArray before = EncryptWithPassword(u"секрет", "{\\rtf1 old\\par}");
        const QByteArray after = EncryptWithPassword(u"секрет", "{\\rtf1 new\\par}");
        const auto record = [](const QByteArray& text, const QByteArray& tags) {
            return "<section title='S'><item title='e' crypt='true'" + tags + ">" + text +
                   "</item></section>";
        };
        // Ours added tag1='x' but kept the old ciphertext; theirs changed only the ciphertext. The
        // result must carry ours' tag and theirs' ciphertext, so both changes merge without
        // anything being deciphered.
        const MergeResult result =
            mergeDocuments(documentOf(record(before, "")).get(), *documentOf(record(before, " tag1='x'")),
                           *documentOf(record(after, "")));
        // find_node walks the merged tree and returns the item titled e.
        const pugi::xml_node merged = result.document->dom().find_node(
            [](pugi::xml_node node) { return std::strcmp(node.attribute("title").value(), "e") == 0; });
        QCOMPARE(merged.attribute("tag1").value(), "x");
        // decipherRecordText gives an empty optional when deciphering fails, so the check that it
        // is set comes first, then the check that the text is theirs' new one.
        const std::optional<QByteArray> plain = decipherRecordText(
            QStringLiteral("секрет"), FindContentInXMLData(*result.document, merged).toLatin1());
        QVERIFY(plain);
        QCOMPARE(*plain, QByteArray("{\\rtf1 new\\par}"));
    }

    // Whole documents are opened with whichever password fits, and the result is enciphered again.
    void encryptedDocumentsMergeDeciphered() {
        // Base and ours are enciphered under "old" and theirs under "new"; base and ours are
        // written with the same text-making helper.
        const QString base = testing::writeDocument(dir_.filePath("base.scv"), xmlTextOf(kTwo), "old");
        const QString ours = testing::writeDocument(
            dir_.filePath("ours.scv"),
            xmlTextOf("<section title='S'><item title='a'>A1</item><item title='b'>B</item></section>"),
            "old");
        const QString theirs = testing::writeDocument(
            dir_.filePath("theirs.scv"),
            xmlTextOf("<section title='S'><item title='a'>A</item><item title='b'>B2</item></section>"),
            "new");
        // DocumentVersion tries the listed passwords and keeps the one that opens the file;
        // password() reports it, here "old" for ours.
        const QStringList passwords{"wrong", "new", "old"};
        const DocumentVersion baseVersion(base, passwords);
        const DocumentVersion oursVersion(ours, passwords);
        const DocumentVersion theirsVersion(theirs, passwords);
        QCOMPARE(oursVersion.password(), QStringLiteral("old"));
        const MergeResult result =
            mergeDocuments(&baseVersion.document(), oursVersion.document(), theirsVersion.document());
        const QString merged = dir_.filePath("merged.scv");
        // Only theirs changed the password: the result takes theirs'.
        writeDocumentFile(*result.document, merged, mergedPassword(&baseVersion, oursVersion, theirsVersion));
        // The merged file must open with "new" and hold ours' edit of a and theirs' edit of b.
        QCOMPARE(
            testing::savedXml(merged, "new"),
            xmlTextOf("<section title='S'><item title='a'>A1</item><item title='b'>B2</item></section>"));
        // Opened with only "old", the merged file stays locked, which shows that it is enciphered
        // under a different password.
        QVERIFY(DocumentVersion(merged, {"old"}).locked());
    }

    // The rule the rows pin down: when ours kept the base password, the result takes theirs';
    // otherwise ours' wins, even when both changed it. A plain document is written with an empty
    // password, so enciphering or making plain is a change like any other.
    void resultPassword_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << "p"
                                   << "p"
                                   << "p"
                                   << "p";
        QTest::newRow("ours changed it") << "p"
                                         << "q"
                                         << "p"
                                         << "q";
        QTest::newRow("theirs changed it") << "p"
                                           << "p"
                                           << "q"
                                           << "q";
        QTest::newRow("both changed it") << "p"
                                         << "q"
                                         << "r"
                                         << "q";
        QTest::newRow("theirs enciphered it") << ""
                                              << ""
                                              << "q"
                                              << "q";
        QTest::newRow("theirs made it plain") << "p"
                                              << "p"
                                              << ""
                                              << "";
    }
    // With no base there is nothing to compare against, so the second check expects ours' password
    // in every row.
    void resultPassword() {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(QString, expected);
        // Each version is kTwo written under the given password and opened with that password
        // alone.
        const auto version = [this](const QString& name, const QString& password) {
            return std::make_unique<DocumentVersion>(
                testing::writeDocument(dir_.filePath(name), xmlTextOf(kTwo), password),
                QStringList{password});
        };
        const auto baseVersion = version("b.scv", base);
        QCOMPARE(mergedPassword(baseVersion.get(), *version("o.scv", ours), *version("t.scv", theirs)),
                 expected);
        QCOMPARE(mergedPassword(nullptr, *version("o.scv", ours), *version("t.scv", theirs)), ours);
    }
};

// QTEST_MAIN creates the application object that the test class's slots run under.
QTEST_MAIN(TestDocumentMerge)
#include "tst_documentmerge.moc"
