#pragma once

#include "records/TreeNode.h"

#include <QByteArray>
#include <QString>

namespace scrivora {
class RecordTree;

class XmlDocument;
}  // namespace scrivora

namespace scrivora::testing {

class MainFormHarness;

// A document with the shapes that tree commands care about: containers with many, one and no
// children, a record beside containers, a record on the top level and an empty top-level section.
QByteArray treeTestXml();
// The outline (see MainFormHarness) of the tree that treeTestXml() opens to.
QString treeTestOutline();

// Opens treeTestXml() in the harness's window; the window is shown, so that labels can be edited.
void openTreeTestDocument(MainFormHarness& harness);

// Empty when the tree shows exactly the titled elements of `document`, in document order, each node
// linked to its element with the record flag, title and folder picture that go with it; otherwise a
// description of the first difference.
QString treeMirrorMismatch(const RecordTree& tree, const XmlDocument& document);
// Fails the running test with that description unless the window's tree mirrors its document.
void verifyTreeMirrorsDocument(const MainFormHarness& harness);

// The node reached by following the titles of `path`, separated by "/", from the top level.
TreeNode nodeAt(const RecordTree& tree, const QString& path);
// The titles from the top level down to `node`, separated by "/".
QString pathOf(TreeNode node);

// Selects `path` and shows its record, as a click would.
void clickNode(MainFormHarness& harness, const QString& path);

}  // namespace scrivora::testing
