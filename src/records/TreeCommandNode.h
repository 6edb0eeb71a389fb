#pragma once

#include <QString>

namespace scrivora {

class RecordTreeItem;
class TMainForm;

// The node a tree command works on: the selected node while a document is open, else null.
RecordTreeItem* treeCommandNode(const TMainForm& form);

// The same node when it is linked to a document element. A node without a link yields null after the
// message `missingLinkId` told the user so.
RecordTreeItem* linkedTreeCommandNode(TMainForm& form, const QString& missingLinkId);

}  // namespace scrivora
