/*
 * Builds the tree test document and checks that a RecordTree mirrors an XmlDocument. treeTestXml()
 * supplies the document and openTreeTestDocument() writes it into the harness's folder, opens it
 * and shows the window. treeMirrorMismatch() flattens the tree depth-first with collectNodes() and
 * compares it, entry by entry, with buildNodeList() of the document element, so both sides must
 * use the same pre-order and give each parent as an index into its own list. nodeAt() and pathOf()
 * convert between "/"-separated title paths and nodes, and clickNode() relies on nodeAt() to find
 * what it selects.
 */
#include "tree_document_fixture.h"

#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "document_files_fixture.h"
#include "main_form_fixture.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"

#include <QTest>

#include <vector>

namespace scrivora::testing {

namespace {

// One tree node in flattened pre-order; `parent` is the index of its parent's entry in the same
// vector, or -1 for a top-level node.
struct TreeNodeEntry {
    TreeNode node;
    int parent;
};

// The node takes its index before its children are pushed, so each child records that index as its
// parent: A gets 0, its child A1 gets 1 with parent 0, and A1's child a11 gets 2 with parent 1.
void collectNodes(TreeNode item, int parent, std::vector<TreeNodeEntry>& nodes) {
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({item, parent});
    for (int i = 0; i < item->childCount(); ++i) collectNodes(item->child(i), index, nodes);
}

// A record that holds other elements opens and closes like a folder once it was opened.
bool hasExpectedPicture(const TreeNode& node) {
    // An expanded node must show the open folder whatever its record flag. A collapsed container
    // must show the closed folder, and a collapsed record shows the record picture, or the closed
    // folder only when it has children.
    if (node.isExpanded()) return node.picture() == TreePicture::OpenFolder;
    if (!node.isRecord()) return node.picture() == TreePicture::ClosedFolder;
    return node.picture() == TreePicture::Record ||
           (node.childCount() > 0 && node.picture() == TreePicture::ClosedFolder);
}

// Checks run in a fixed order and only the first failing property is reported, prefixed with the
// node's title path.
QString nodeMismatch(const TreeNodeEntry& shown, const DocumentNode& expected) {
    const TreeNode& node = shown.node;
    const QString where = pathOf(node) + QStringLiteral(": ");
    if (node.text(0) != expected.title) return where + QStringLiteral("element titled ") + expected.title;
    if (node.element() != expected.element) return where + QStringLiteral("linked to another element");
    if (shown.parent != expected.parent) return where + QStringLiteral("under another parent");
    if (node.isRecord() != expected.isRecord) return where + QStringLiteral("record flag differs");
    if (!hasExpectedPicture(node)) return where + QStringLiteral("wrong picture");
    // A node with no icon set has the same cache key as a default QIcon, and that counts as a
    // missing icon.
    if (node.icon(0).cacheKey() == QIcon().cacheKey()) return where + QStringLiteral("no icon");
    return {};
}

}  // namespace

// The titles and nesting here follow treeTestXml(), so a change to one needs the same change to
// the other.
QString treeTestOutline() {
    return QStringLiteral("A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0");
}

// QVERIFY2 returns only from this helper, so a caller that goes on after it must check for itself
// whether the test has already failed.
void verifyTreeMirrorsDocument(const MainFormHarness& harness) {
    const QString mismatch =
        treeMirrorMismatch(*harness.widgets().TreeView1, harness.form().document().XMLData);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// It holds containers with many, one and no children, records beside containers, a record on the
// top level (T) and an empty last section (C).
QByteArray treeTestXml() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<helpcontents>"
        "<section title=\"A\">"
        "<subsection title=\"A1\">"
        "<item title=\"a11\">text a11</item>"
        "<item title=\"a12\">text a12</item>"
        "<subsection title=\"A13\"><item title=\"a131\">text a131</item></subsection>"
        "</subsection>"
        "<subsection title=\"A2\"/>"
        "<item title=\"a3\">text a3</item>"
        "<subsection title=\"A4\"><item title=\"a41\">text a41</item></subsection>"
        "</section>"
        "<section title=\"B\"><item title=\"b1\">text b1</item></section>"
        "<item title=\"T\">text T</item>"
        "<section title=\"C\"/>"
        "</helpcontents>");
}

// A failed QVERIFY returns from this helper early, before the window is shown. Waiting for
// exposure lets label editing work on the shown tree.
void openTreeTestDocument(MainFormHarness& harness) {
    TMainForm& form = harness.makeForm();
    QVERIFY(harness.openDocument(writeDocument(harness.path(QStringLiteral("tree.scv")), treeTestXml())));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// Pairs are compared up to the shorter list first, so a wrong node is reported before a count
// difference. If the tree holds one extra node after all matching ones, the result reads like "16
// nodes for 15 titled elements".
QString treeMirrorMismatch(const RecordTree& tree, const XmlDocument& document) {
    std::vector<TreeNodeEntry> shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) collectNodes(tree.topLevelItem(i), -1, shown);
    const std::vector<DocumentNode> expected = buildNodeList(document.documentElement());
    for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        const QString mismatch = nodeMismatch(shown[i], expected[i]);
        if (!mismatch.isEmpty()) return mismatch;
    }
    if (shown.size() != expected.size())
        return QStringLiteral("%1 nodes for %2 titled elements").arg(shown.size()).arg(expected.size());
    return {};
}

// Each title is looked up among the children of the previous match, or among the top-level items
// for the first title. The first sibling with that title wins, so duplicate titles resolve to the
// earliest one, and any title that is not found gives nullptr.
TreeNode nodeAt(const RecordTree& tree, const QString& path) {
    TreeNode found = nullptr;
    for (const QString& title : path.split(QLatin1Char('/'))) {
        const int count = found ? found->childCount() : tree.topLevelItemCount();
        TreeNode parent = found;
        found = nullptr;
        for (int i = 0; i < count && !found; ++i) {
            TreeNode candidate = parent ? parent->child(i) : tree.topLevelItem(i);
            if (candidate->text(0) == title) found = candidate;
        }
        if (!found) return nullptr;
    }
    return found;
}

// A title that itself contains "/" gives a path that nodeAt() cannot follow back to the node.
QString pathOf(TreeNode node) {
    QStringList titles;
    for (TreeNode item = node; item; item = item->parent()) titles.prepend(item->text(0));
    return titles.join(QLatin1Char('/'));
}

// The handler is called directly after setCurrentItem, with no mouse event. A path that is not
// found fails the running test before anything is selected.
void clickNode(MainFormHarness& harness, const QString& path) {
    RecordTree& tree = *harness.widgets().TreeView1;
    TreeNode node = nodeAt(tree, path);
    QVERIFY2(node, qPrintable(path));
    tree.setCurrentItem(node);
    harness.form().TreeView1Click();
}

}  // namespace scrivora::testing
