#pragma once

#include "records/RecordSwitcher.h"

class QUndoStack;

namespace scrivora {

struct DocumentState;
class RecordTree;

// Takes back, or makes again, the document's latest step while the tree has the focus. The shown
// record is stored first, as before any tree command, so that its edits are a step of their own; after
// the step the editor shows the selected record as the document now holds it.
class TreeHistoryCommands {
public:
    TreeHistoryCommands(DocumentState& document, RecordSwitcher switcher, RecordTree& tree)
        : document_(document), switcher_(switcher), tree_(tree) {}

    void undo();
    void redo();

private:
    void run(bool (QUndoStack::*possible)() const, void (QUndoStack::*step)());
    void showAfterStep(const QByteArray& shownBefore);
    QByteArray shownRecordFace() const;

    DocumentState& document_;
    RecordSwitcher switcher_;
    RecordTree& tree_;
};

}  // namespace scrivora
