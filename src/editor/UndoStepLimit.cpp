/*
 * Follows the document's undo signals to count the steps that can still be undone or redone. When
 * the document reports that nothing is left to undo or redo, the matching count is reset.
 */
#include "editor/UndoStepLimit.h"

#include <QTextDocument>

#include <algorithm>

namespace scrivora {

UndoStepLimit::UndoStepLimit(QTextDocument& document, int limit, QObject* parent)
    : QObject(parent), limit_(limit) {
    connect(&document, &QTextDocument::undoCommandAdded, this, &UndoStepLimit::stepAdded);
    connect(&document, &QTextDocument::undoAvailable, this, [this](bool available) {
        if (!available) undoSteps_ = 0;
    });
    connect(&document, &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available) redoSteps_ = 0;
    });
}

void UndoStepLimit::stepAdded() {
    // With a limit of 3, a fourth step leaves the count at 3, so only the latest three steps stay
    // reachable.
    undoSteps_ = std::min(undoSteps_ + 1, limit_);
    redoSteps_ = 0;
}

void UndoStepLimit::undone() {
    --undoSteps_;
    ++redoSteps_;
}

void UndoStepLimit::redone() {
    --redoSteps_;
    ++undoSteps_;
}

void UndoStepLimit::forget() {
    undoSteps_ = 0;
    redoSteps_ = 0;
}

}  // namespace scrivora
