/*
 * Builds small one-section test documents and drives a shown main window with mouse clicks and key
 * events. itemXml and rtfText make record content the way the program stores it. openSection
 * writes such a document to the harness folder and opens it through the scripted Open flow.
 * content and attribute read straight from the open document's XML, so a test checks what would be
 * saved rather than what the widgets show.
 */
#include "record_fixture.h"

#include "crypto/Cipher.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"
#include "rtf/RtfPlainText.h"

#include <QLineEdit>
#include <QtTest>

namespace scrivora::testing {

namespace {

// Only an item's content is escaped here; callers pass titles and attributes already in XML form.
QString escapedXml(const QString& text) {
    return text.toHtmlEscaped();
}

// Key by key, Cyrillic included, which QTest::keyClicks does not take.
void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Each character goes as event text with Key_unknown, so a widget that reads the text
        // receives it whatever the keyboard layout.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

QByteArray sectionDocument(const QString& items) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpcontents>"
                           "<section title=\"Раздел\">") +
            items + QStringLiteral("</section></helpcontents>"))
        .toUtf8();
}

QString itemXml(const QString& title, const QString& attributes, const QByteArray& text,
                const QString& password) {
    // An encrypted text goes in as the cipher output read as Latin-1; a plain one goes in its
    // stored record form.
    const QString content = password.isEmpty() ? storedRecordText(text)
                                               : QString::fromLatin1(EncryptWithPassword(password, text));
    return QStringLiteral("<item title=\"%1\" %2>%3</item>").arg(title, attributes, escapedXml(content));
}

QByteArray rtfText(const QString& words) {
    // An RTF header for codepage 1251 with a single Tahoma font, then the words as one paragraph
    // in record bytes.
    return QByteArrayLiteral(
               "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}}\n"
               "\\pard\\f0\\fs20 ") +
           recordBytes(words) + QByteArrayLiteral("\\par\n}\n");
}

QString storedWords(const QString& stored) {
    return rtf::plainText(recordBytes(stored)).trimmed();
}

bool RecordHarness::showForm() {
    TMainForm& window = makeForm();
    window.show();
    // Waits until the window is exposed, because click() needs item rectangles on the screen.
    return QTest::qWaitForWindowExposed(&window);
}

bool RecordHarness::openSection(const QString& items) {
    return showForm() &&
           openDocument(writeDocument(path(QStringLiteral("records.scv")), sectionDocument(items)));
}

TreeNode RecordHarness::section() const {
    return static_cast<TreeNode>(widgets().TreeView1->topLevelItem(0));
}

TreeNode RecordHarness::record(int index) const {
    return static_cast<TreeNode>(section()->child(index));
}

void RecordHarness::click(TreeNode node) {
    RecordTree& tree = *widgets().TreeView1;
    // Every ancestor is expanded and the node scrolled into view, so its visual rectangle lies in
    // the viewport where the click lands.
    for (TreeNode folder = node->parent(); folder; folder = folder->parent())
        folder->setExpanded(true);
    tree.scrollToItem(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

void RecordHarness::clickAndEdit(TreeNode node) {
    click(node);
    form().mnu_LockClick();
}

void RecordHarness::typeInEditor(const QString& text) {
    RecordEditor& editor = *widgets().RichEdit_Content;
    editor.moveCursor(QTextCursor::End);
    typeKeys(&editor, text);
}

void RecordHarness::typeTag(int field, const QString& text) {
    // The tag panel is opened through its menu command when it is hidden, as a user would open it.
    if (!widgets().PanelTags->isVisible()) form().mnu_PanelTagsClick();
    QLineEdit* edit = widgets().PanelTags->field(field);
    edit->selectAll();
    typeKeys(edit, text);
    // Typing nothing leaves the selected text in place, so Delete removes it and empties the
    // field.
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
}

QString RecordHarness::content(TreeNode node) const {
    // Reads the element's content from the document's XML, not from the editor.
    return FindContentInXMLData(form().document().XMLData, node->element());
}

QString RecordHarness::attribute(TreeNode node, const QString& name) const {
    return FindAttributesInXMLData(form().document().XMLData, node->element(), name);
}

}  // namespace scrivora::testing
