// Links from one record to another: made from the Edit menu, kept through renames, moves and a save,
// followed by a click as a switch of records, and listed back from their target.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "document/NodeAccess.h"
#include "document/RecordLink.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordLinkDialog.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "rtf/RtfPlainText.h"
#include "search/SearchIndexFeed.h"
#include "search/TSearchForm.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Reads the title attribute of the node's element as UTF-8; an element without a title gives an
// empty string.
QString titleOf(TreeNode node) {
    return QString::fromUtf8(node->element().attribute("title").value());
}

// The addresses of the links in the editor, in order.
QStringList editorLinks(const RecordEditor& editor) {
    // Walks every block and every fragment of the editor's document. Each anchor fragment adds
    // "href=text", so a link to uid u shown over the title a41 reads "scrivora:record/u=a41".
    QStringList links;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().charFormat().anchorHref() + '=' + it.fragment().text();
    return links;
}

// Plays the user of the link dialog: types `filter` and takes the node it leaves selected.
void chooseInLinkDialog(MainFormHarness& harness, const QString& filter) {
    // Arms a handler for the next dialog that opens; filter is captured by value so it outlives
    // this call. The cast assumes that dialog is a RecordLinkDialog, so arm it only right before a
    // command that opens one. Accepting after the filter is set takes whatever node the filter
    // leaves selected.
    harness.dialogs.onDialog = [filter](QDialog& dialog) {
        auto& links = static_cast<RecordLinkDialog&>(dialog);
        links.filterField()->setText(filter);
        dialog.accept();
    };
}

// Removes every update_date attribute together with its leading space, so two saves of the same
// content compare equal apart from the stamp.
QByteArray withoutSaveDate(const QByteArray& xml) {
    return QString::fromUtf8(xml)
        .remove(QRegularExpression(QStringLiteral(" update_date=\"[^\"]*\"")))
        .toUtf8();
}

// Looks the path up in the tree and reads that element's content from the form's XMLData, not from
// the editor. It therefore shows only what has been stored, as plain text.
QString recordTextOf(const MainFormHarness& harness, const QString& path) {
    const pugi::xml_node element = nodeAt(*harness.widgets().TreeView1, path)->element();
    return rtf::plainText(recordBytes(FindContentInXMLData(harness.form().document().XMLData, element)));
}

// A record text with one link field to each uid.
QString linkingRtf(const QStringList& uids) {
    // Fields follow the order of uids: {"t10", "t1"} gives a field to scrivora:record/t10 and then
    // one to scrivora:record/t1, each showing "here". An empty list gives just "{\rtf1\ansi see
    // }".
    QString rtf = QStringLiteral("{\\rtf1\\ansi see ");
    for (const QString& uid : uids)
        rtf += QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"scrivora:record/%1\"}}{\\fldrslt{here}}} ")
                   .arg(uid);
    return rtf + u'}';
}

// a41 (uid "t1") is linked from a11 and a12, b1 (uid "t10") from a12 alone; the encrypted record's
// stored text happens to hold a link to a41 as it is, and the plain-text record T only names it.
QByteArray linkedDocumentXml() {
    // The RTF is HTML-escaped because it goes into element text, where its quotes would otherwise
    // break the XML. %1 is used twice, for a11 and for sealed. The expected lists below never
    // include sealed or T, so neither an encrypted record's stored text nor a bare address in
    // plain text counts as a link.
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents>"
                "<section title=\"A\"><item title=\"a11\">%1</item><item title=\"a12\">%2</item>"
                "<item title=\"a41\" uid=\"t1\">target</item><item title=\"lone\" uid=\"t2\">alone</item>"
                "<item title=\"sealed\" crypt=\"true\">%1</item></section>"
                "<section title=\"B\"><item title=\"b1\" uid=\"t10\">target</item>"
                "<item title=\"T\">scrivora:record/t1 as plain text</item></section></helpcontents>")
                .arg(linkingRtf({"t1"}).toHtmlEscaped(), linkingRtf({"t10", "t1"}).toHtmlEscaped()))
        .toUtf8();
}

}  // namespace

// Each slot builds its own harness and document, so nothing carries over from one test to the
// next.
class TestRecordLinks : public QObject {
    Q_OBJECT

private slots:
    void linkSurvivesRenameMoveAndSave();
    void linkToDeletedRecordIsReported();
    void cancelledLinkLeavesDocumentAsSaved();
    void linksToRecordListsExactlyTheLinkingOnes_data();
    void linksToRecordListsExactlyTheLinkingOnes();
};

void TestRecordLinks::linkSurvivesRenameMoveAndSave() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordTree& tree = *w.TreeView1;
    clickNode(harness, QStringLiteral("A/A1/a11"));
    // Puts a11 in editing mode, because the link goes into its text.
    harness.form().mnu_LockClick();
    // The filter is typed as A41, yet the link checked below must lead to a41.
    chooseInLinkDialog(harness, QStringLiteral("A41"));
    w.mnu_LinkToRecord->trigger();
    TreeNode target = nodeAt(tree, QStringLiteral("A/A4/a41"));
    // The link command gives the target a uid, so it must be non-empty here.
    const QString uid = RecordLink::uidOf(target->element());
    QVERIFY(!uid.isEmpty());
    // Exactly one link, pointing at that uid and showing the target's title.
    QCOMPARE(editorLinks(*w.RichEdit_Content), QStringList{"scrivora:record/" + uid + "=a41"});

    // Renamed and moved to the top level, then saved and opened afresh.
    harness.form().TreeView1Edited(target, QStringLiteral("Цель"));
    tree.setCurrentItem(target);
    harness.form().mnu_tree_MoveUpLevelClick();
    QVERIFY(nodeAt(tree, QStringLiteral("A/Цель")));
    // Shows a11 again, so the saved state has a11 as the record on screen.
    clickNode(harness, QStringLiteral("A/A1/a11"));
    QVERIFY(harness.form().SaveDocument(false));
    const QString file = harness.form().document().currentFileName;
    harness.form().mnu_CloseFileClick();
    // The dialog transcript is printed if reopening fails, to show which prompt stopped it.
    QVERIFY2(harness.openDocument(file), qPrintable(harness.dialogs.transcript().join('\n')));

    clickNode(harness, QStringLiteral("A/A1/a11"));
    harness.form().mnu_LockClick();
    // This edit is left pending on purpose: the click below must store it before switching
    // records, which is checked further down.
    w.RichEdit_Content->textCursor().insertText(QStringLiteral("Правка перед переходом "));
    // The link survived the save and the reopen.
    QCOMPARE(editorLinks(*w.RichEdit_Content).size(), 1);
    // Emits the editor's link signal directly, as a left click on that address.
    emit w.RichEdit_Content->linkClicked(QStringLiteral("scrivora:record/") + uid, Qt::LeftButton);

    TreeNode shown = harness.form().document().currentNode;
    QVERIFY(shown);
    // The link leads to the renamed, moved record. The tree selection and the editor follow it.
    QCOMPARE(pathOf(shown), QStringLiteral("A/Цель"));
    QCOMPARE(tree.currentItem(), shown);
    QCOMPARE(w.RichEdit_Content->toPlainText(), QStringLiteral("text a41"));
    // Leaving a11 by a link stores its pending edit, just as a switch made from the tree does.
    QVERIFY(
        recordTextOf(harness, QStringLiteral("A/A1/a11")).contains(QStringLiteral("Правка перед переходом")));
    // A record address is handled inside the form and is never handed to the external link opener.
    QVERIFY(harness.openedLinks.isEmpty());
    QVERIFY2(harness.dialogs.transcript().isEmpty(), qPrintable(harness.dialogs.transcript().join('\n')));
}

void TestRecordLinks::linkToDeletedRecordIsReported() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    clickNode(harness, QStringLiteral("A/A1/a11"));
    harness.form().mnu_LockClick();
    chooseInLinkDialog(harness, QStringLiteral("b1"));
    // The same command, this time triggered through mnu_rtf_LinkToRecord instead of
    // mnu_LinkToRecord.
    w.mnu_rtf_LinkToRecord->trigger();
    const QString uid = RecordLink::uidOf(nodeAt(*w.TreeView1, QStringLiteral("B/b1"))->element());
    QVERIFY(!uid.isEmpty());
    w.TreeView1->setCurrentItem(nodeAt(*w.TreeView1, QStringLiteral("B/b1")));
    // The delete asks for confirmation, so the Yes answer has to be queued before the call.
    harness.dialogs.answer(Answer::Yes);
    harness.form().mnu_tree_DeleteElementClick();
    QVERIFY(!nodeAt(*w.TreeView1, QStringLiteral("B/b1")));
    clickNode(harness, QStringLiteral("A/A1/a11"));
    // Clears the transcript so that messageTexts below holds only what the link click produced.
    harness.dialogs.forgetTranscript();

    TreeNode before = harness.form().document().currentNode;
    emit w.RichEdit_Content->linkClicked(QStringLiteral("scrivora:record/") + uid, Qt::LeftButton);
    // A link to a deleted record shows the sRecordLinkMissing message. It leaves the shown record,
    // the tree selection and the external opener untouched.
    QCOMPARE(harness.dialogs.messageTexts().value(0), Messages::text(QStringLiteral("sRecordLinkMissing")));
    QCOMPARE(harness.form().document().currentNode, before);
    QCOMPARE(w.TreeView1->currentItem(), before);
    QVERIFY(harness.openedLinks.isEmpty());
}

// A document without links is written as it was read: no command gives a uid unless a link is made.
void TestRecordLinks::cancelledLinkLeavesDocumentAsSaved() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const QString file = harness.form().document().currentFileName;
    // The file's bytes exactly as opened, before any command has run.
    const QByteArray opened = savedXml(file);
    clickNode(harness, QStringLiteral("A/A1/a11"));
    harness.form().mnu_LockClick();
    // Types a filter and then cancels, so no link is made.
    harness.dialogs.onDialog = [](QDialog& dialog) {
        static_cast<RecordLinkDialog&>(dialog).filterField()->setText(QStringLiteral("a4"));
        dialog.reject();
    };
    harness.widgets().mnu_LinkToRecord->trigger();
    // Also asks for the links to a11. Doing so must not give a11 a uid to search for.
    harness.widgets().mnu_rtf_LinksToRecord->trigger();
    // Leaving a11 after the cancelled dialog must not mark the document changed.
    clickNode(harness, QStringLiteral("B/b1"));
    QVERIFY(!harness.form().IsDocumentChanged());
    QVERIFY(harness.form().SaveDocument(false));
    // Saving stamps update_date, so that attribute is removed from both sides before comparing.
    QCOMPARE(withoutSaveDate(savedXml(file)), withoutSaveDate(opened));
}

// Each row gives a target path, which menu asks for its links (editor or tree), and the titles
// expected in the results, in list order.
void TestRecordLinks::linksToRecordListsExactlyTheLinkingOnes_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fromEditor");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("two records link to it, from the tree") << "A/a41" << false << QStringList{"a11", "a12"};
    QTest::newRow("two records link to it, from the editor") << "A/a41" << true << QStringList{"a11", "a12"};
    // b1's uid t10 begins with a41's uid t1. Only a12 links to t10; a11 links to t1 alone and must
    // not be listed.
    QTest::newRow("uid that is another's prefix") << "B/b1" << false << QStringList{"a12"};
    // lone has a uid (t2) but nothing links to it, so the list is empty and a message is shown.
    QTest::newRow("uid that nothing links to") << "A/lone" << true << QStringList();
    // a11 has no uid attribute at all, so nothing can link to it.
    QTest::newRow("record without a uid") << "A/a11" << false << QStringList();
}

void TestRecordLinks::linksToRecordListsExactlyTheLinkingOnes() {
    QFETCH(QString, target);
    QFETCH(bool, fromEditor);
    QFETCH(QStringList, found);
    MainFormHarness harness;
    // The form is built without a document, so the search form can be wired up before anything
    // opens.
    TMainForm& form = harness.makeForm();
    SearchIndexFeed index(form.document());
    TSearchForm search(form.document(), *harness.widgets().TreeView1, index);
    form.setSearchForm(&search);
    // Connects resultChosen to showSearchResult, so a chosen result switches the shown record.
    connect(&search, &TSearchForm::resultChosen, &form, &TMainForm::showSearchResult);
    QVERIFY(
        harness.openDocument(writeDocument(harness.path(QStringLiteral("links.scv")), linkedDocumentXml())));
    // From the editor the record is shown first. From the tree it is only selected.
    if (fromEditor) {
        clickNode(harness, target);
        harness.widgets().mnu_rtf_LinksToRecord->trigger();
    } else {
        harness.widgets().TreeView1->setCurrentItem(nodeAt(*harness.widgets().TreeView1, target));
        harness.widgets().mnu_tree_LinksToRecord->trigger();
    }
    QStringList listed;
    // Collects the result texts in list order. The comparison is ordered, so a11 must come before
    // a12.
    for (int i = 0; i < search.Results_ListBox->count(); ++i)
        listed << search.Results_ListBox->item(i)->text();
    QCOMPARE(listed, found);
    // The search window appears only when something is found. Otherwise the single
    // sNoLinksToRecord message is the only message shown.
    QCOMPARE(search.isVisible(), !found.isEmpty());
    const QStringList expectedMessages =
        found.isEmpty() ? QStringList{Messages::text(QStringLiteral("sNoLinksToRecord"))} : QStringList();
    QCOMPARE(harness.dialogs.messageTexts(), expectedMessages);
    if (found.isEmpty()) return;
    // The title names the target's last path section; "A/a41".section('/', -1) gives "a41".
    QCOMPARE(search.windowTitle(), QStringLiteral("Ссылки на запись «%1»").arg(target.section('/', -1)));

    // A click on a result shows that record.
    search.Results_ListBox->setCurrentRow(search.Results_ListBox->count() - 1);
    search.Results_ListBoxClick();
    QVERIFY(harness.form().document().currentNode);
    QCOMPARE(titleOf(harness.form().document().currentNode), found.last());
}

QTEST_MAIN(TestRecordLinks)
#include "tst_recordlinks.moc"
