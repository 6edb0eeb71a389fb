// The daily loop on the demo document: read and edit three records (one of them encrypted), tag one,
// save, open the file again and find every record as it was left.
#include "document/NodeAccess.h"
#include "document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "record_fixture.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include <functional>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Queued with dialogs.type() before each click that reaches the encrypted record, because each
// scripted reply is used only once.
const QString DemoPassword = QStringLiteral("demo");

// The shipped example is only read from here; the test edits a copy made in the harness's folder.
QString demoDocument() {
    return QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv");
}

// Searches every level for an exact title. The result is nullptr unless exactly one node matches,
// so a duplicated title gives nullptr rather than an arbitrary node.
TreeNode findNode(const RecordTree& tree, const QString& title) {
    const QModelIndexList found = tree.rows().match(tree.rows().index(0, 0), Qt::DisplayRole, title, -1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? tree.nodeOf(RecordTreeModel::elementOf(found.first())) : nullptr;
}

// Every element of the document, one line each: its path of titles, its attributes in order and its
// text.
QStringList documentRecords(pugi::xml_node element, const QString& path = QString()) {
    // A line starts with the parent's path and this element's name. Children receive only the part
    // before the first space, so the root gives "/helpcontents ..." and its children's lines start
    // with "/helpcontents/".
    QString line = path + QLatin1Char('/') + QString::fromUtf8(element.name());
    for (const pugi::xml_attribute attribute : element.attributes())
        line += QStringLiteral(" %1=\"%2\"")
                    .arg(QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value()));
    // Only a first child that is not an element counts as the element's text; text that follows
    // child elements is not listed.
    const pugi::xml_node first = element.first_child();
    if (first && first.type() != pugi::node_element)
        line += QStringLiteral(" | ") + QString::fromUtf8(first.value());
    QStringList lines{line};
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element)
            lines += documentRecords(child, line.section(QLatin1Char(' '), 0, 0));
    return lines;
}

// Returns an empty string for a line without a title, such as the root element's line.
QString titleIn(const QString& line) {
    static const QRegularExpression title(QStringLiteral(" title=\"([^\"]*)\""));
    return title.match(line).captured(1);
}

// Types `words` at the end of the shown record and gives them `format`, as the formatting commands do.
void appendFormatted(RecordHarness& harness, const QString& words, const QTextCharFormat& format) {
    // The cursor is assumed to end right after the typed words, so moving left by their length
    // with KeepAnchor selects exactly them before the format is merged.
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    harness.typeInEditor(words);
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(words.size()));
    cursor.mergeCharFormat(format);
}

// The format of `words` where the shown record holds them; an invalid format when it does not.
QTextCharFormat formatOf(const RecordEditor& editor, const QString& words) {
    // A cursor's charFormat is the format of the character before its position, so the position
    // one past the match start reads the first matched character.
    const QTextCursor found = editor.document()->find(words);
    if (found.isNull()) return {};
    QTextCursor inside(editor.document());
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat();
}

// Each of these formats sets one property only, so mergeCharFormat leaves the rest of the text's
// format as it was.
QTextCharFormat bold() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat italic() {
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

QTextCharFormat underlined() {
    QTextCharFormat format;
    format.setFontUnderline(true);
    return format;
}

}  // namespace

class TestDemoDocument : public QObject {
    Q_OBJECT

private slots:
    void editSaveAndReopen();
};

void TestDemoDocument::editSaveAndReopen() {
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName = harness.path(QStringLiteral("demo.scv"));
    // Works on a copy, so saving never touches the example file.
    QVERIFY(QFile::copy(demoDocument(), fileName));
    QVERIFY(harness.openDocument(fileName));
    const RecordTree& tree = *harness.widgets().TreeView1;
    // Snapshot taken before any edit, to find later which elements the save changed.
    const QStringList before = documentRecords(harness.form().document().XMLData.documentElement());

    harness.clickAndEdit(findNode(tree, QStringLiteral("Добро пожаловать")));
    appendFormatted(harness, QStringLiteral(" Жирное дополнение."), bold());

    harness.clickAndEdit(findNode(tree, QStringLiteral("Signals and slots")));
    appendFormatted(harness, QStringLiteral(" Italic addition."), italic());
    // The tag is typed with surrounding spaces; after reopening, the field is expected to hold the
    // trimmed word.
    harness.typeTag(2, QStringLiteral("  сигналы "));

    // The reply is queued before the click, because the password prompt opens while the record is
    // being shown.
    harness.dialogs.type(DemoPassword);
    harness.clickAndEdit(findNode(tree, QStringLiteral("Подарки")));
    appendFormatted(harness, QStringLiteral(" Подчёркнутый подарок."), underlined());
    // Leaves the encrypted record before the save, with its edits still in the editor.
    harness.click(findNode(tree, QStringLiteral("Список покупок")));
    harness.form().mnu_SaveClick();

    const QStringList saved = documentRecords(harness.form().document().XMLData.documentElement());
    // Equal sizes mean no element was added or removed, so index i pairs the same element in both
    // snapshots.
    QCOMPARE(saved.size(), before.size());
    QStringList changed;
    for (qsizetype i = 0; i < saved.size(); ++i)
        if (saved.at(i) != before.at(i)) changed << titleIn(saved.at(i));
    // The leading empty title is the root element's line, changed by its update date; the three
    // titled lines are the edited records.
    QCOMPARE(changed, (QStringList{"", "Добро пожаловать", "Signals and slots", "Подарки"}));
    QVERIFY(saved.at(0).contains(QStringLiteral("update_date=")));
    QVERIFY(harness.dialogs.scriptFinished());
    // A document open in one window is offered read-only to the next: the first lets it go.
    harness.form().mnu_CloseFileClick();

    // A second harness opens the saved file as a new session would, after the first window has
    // closed it.
    RecordHarness reopened;
    QVERIFY(reopened.showForm());
    QVERIFY(reopened.openDocument(fileName));
    // The whole reopened document, attributes and text included, must equal what the first window
    // saved.
    QCOMPARE(documentRecords(reopened.form().document().XMLData.documentElement()), saved);
    const RecordTree& again = *reopened.widgets().TreeView1;
    const RecordEditor& editor = *reopened.widgets().RichEdit_Content;

    reopened.click(findNode(again, QStringLiteral("Добро пожаловать")));
    // formatOf() gives an invalid format when the words are missing, and its normal weight then
    // fails this comparison.
    QCOMPARE(formatOf(editor, QStringLiteral("Жирное дополнение.")).fontWeight(), int(QFont::Bold));
    reopened.click(findNode(again, QStringLiteral("Signals and slots")));
    QVERIFY(formatOf(editor, QStringLiteral("Italic addition.")).fontItalic());
    QCOMPARE(reopened.widgets().PanelTags->field(2)->text(), QStringLiteral("сигналы"));
    // The password has to be scripted again, since the new harness has its own dialog script.
    reopened.dialogs.type(DemoPassword);
    reopened.click(findNode(again, QStringLiteral("Подарки")));
    QVERIFY(formatOf(editor, QStringLiteral("Подчёркнутый подарок.")).fontUnderline());
    // Checks that the decrypted record still starts with its original text, not only the added
    // words.
    QVERIFY(editor.toPlainText().startsWith(QStringLiteral("Подарки к Новому году")));
    QVERIFY(reopened.dialogs.scriptFinished());
}

QTEST_MAIN(TestDemoDocument)
#include "tst_demodocument.moc"
