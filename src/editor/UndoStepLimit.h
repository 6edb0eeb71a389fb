#pragma once

#include <QObject>

class QTextDocument;

namespace scrivora {

// Keeps undo to the last `limit` steps of a document. The document itself keeps every step; this
// counts the steps made, undone and redone, and forgets its count whenever the document forgets its
// steps (a new record loaded).
class UndoStepLimit : public QObject {
    Q_OBJECT

public:
    UndoStepLimit(QTextDocument& document, int limit, QObject* parent);

    bool canUndo() const { return undoSteps_ > 0; }
    bool canRedo() const { return redoSteps_ > 0; }
    void undone();
    void redone();
    void forget();

private:
    void stepAdded();

    int limit_;
    int undoSteps_ = 0;
    int redoSteps_ = 0;
};

}  // namespace scrivora
