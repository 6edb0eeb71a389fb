#pragma once

#include "records/TreeNode.h"
#include "window/SessionState.h"

#include <QList>
#include <QStringList>

#include <functional>

class QTextEdit;

namespace scrivora {

class RecordTree;
class XmlDocument;

// A place told by the titles from the top down (see TitlePath): what survives the document being read
// again, which makes every node anew.
struct TitledPlace {
    QStringList shownNode;
    QList<QStringList> expanded;
    int caret = -1;
};

// The place the user is at in the open document, as the tree and the editor show it: which record is
// shown, which containers are open, where the caret is.
class TreePlace {
public:
    TreePlace(RecordTree& tree, QTextEdit& editor) : tree_(tree), editor_(editor) {}

    // `shown` is the node whose record the editor shows, or null.
    DocumentPlace capture(TreeNode shown) const;
    // Opens exactly the containers of `place` that still exist, selects its record and has `show`
    // show it, then puts the caret back, at the end of the text when the text got shorter. In a
    // document changed since, a place that leads to no node of the tree opens or shows nothing.
    void restore(const XmlDocument& document, const DocumentPlace& place, const std::function<void()>& show);
    TitledPlace captureTitles(TreeNode shown) const;
    // As restore, where the titles still lead.
    void restore(const TitledPlace& place, const std::function<void()>& show);

private:
    void open(TreeNode shown, const QList<TreeNode>& expanded, int caret,
              const std::function<void()>& show);
    TreeNode nodeAt(const XmlDocument& document, const NodePath& path) const;
    void restoreCaret(int position);
    static bool isVisible(TreeNode node);

    RecordTree& tree_;
    QTextEdit& editor_;
};

}  // namespace scrivora
