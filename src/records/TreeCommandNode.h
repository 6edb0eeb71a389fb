#pragma once

namespace scrivora {

class DocumentModel;
class RecordTree;
class TreeNode;
class UserDialogs;

// What the tree's commands work with: the document's model, the tree and the dialogs.
struct TreeCommandParts {
    DocumentModel& model;
    RecordTree& tree;
    UserDialogs& dialogs;
};

// The node a tree command works on: the selected node while a document is open, else null.
TreeNode treeCommandNode(const TreeCommandParts& parts);

}  // namespace scrivora
