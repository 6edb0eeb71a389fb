#pragma once

#include "window/SessionState.h"

#include <functional>
#include <optional>

class QSplitter;
class QTextEdit;
class QWidget;

namespace scrivora {

struct DocumentState;
class RecordTree;

struct SessionParts {
    SessionState& session;
    DocumentState& document;
    RecordTree& tree;
    QTextEdit& editor;
    // Shows the record selected in the tree, as a click does.
    std::function<void()> showSelected;
};

// Picks up where the user left off: remembers the documents used, the place in each and the window's
// layout in the program's state file, and brings them back. Without a state file it does nothing.
class SessionKeeper {
public:
    explicit SessionKeeper(SessionParts parts) : parts_(std::move(parts)) {}

    // The document that was just opened from its file becomes the most recent one and shows the place
    // it was left at.
    void documentOpened();
    // The open document is about to close: its place is remembered and the state written.
    void documentClosing();
    // The program ends: the open document's place and the window's layout are remembered and written.
    void windowClosing(const QWidget& window, const QSplitter& splitter);
    void restoreWindow(QWidget& window, QSplitter& splitter) const;
    // The document used last, when reopening it at start is wanted and it is still there.
    std::optional<RecentDocument> documentToReopen() const;

private:
    void rememberOpenDocument();

    SessionParts parts_;
};

}  // namespace scrivora
