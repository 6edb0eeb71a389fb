#pragma once

#include "model/NodePath.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace scrivora {

// Where the user was in a document: the record the editor showed, the open containers and the caret.
// Nodes are named by their places in the document, never by their titles, so that the state file tells
// nothing of what an encrypted document holds.
struct DocumentPlace {
    NodePath shownNode;  // empty: no record was shown
    std::vector<NodePath> expanded;
    int caret = -1;  // -1: no record was shown

    bool operator==(const DocumentPlace&) const = default;
};

struct RecentDocument {
    QString path;            // canonical
    bool encrypted = false;  // encrypted as a whole; its password is never kept
    DocumentPlace place;

    bool operator==(const RecentDocument&) const = default;
};

// What the program remembers from one run to the next, kept in $XDG_STATE_HOME/scrivora/state.ini:
// the documents used last, most recent first, each with the place the user left it at, and the
// window's geometry and the split between tree and editor. A state without a file name is empty.
class SessionState {
public:
    static constexpr int RecentLimit = 10;

    explicit SessionState(QString fileName = QString()) : fileName_(std::move(fileName)) {}
    static QString defaultFile();

    bool isKeptInFile() const { return !fileName_.isEmpty(); }
    const QString& fileName() const { return fileName_; }
    // Replaces what is held by the file's content; a missing or unreadable file holds nothing, and an
    // entry that makes no sense is left out.
    void load();
    // False when the file cannot be written. Its folder is readable by the user alone: the names of
    // the documents are nobody else's business.
    bool save() const;

    const QList<RecentDocument>& recent() const { return recent_; }
    // `document` moves to the front of the recent documents, the oldest beyond the limit drop out.
    void remember(RecentDocument document);
    void forget(const QString& path);
    void clearRecent() { recent_.clear(); }
    // The entry of `path` (any spelling of it), or null.
    const RecentDocument* find(const QString& path) const;

    QByteArray windowGeometry;
    QList<int> splitterSizes;

    // The same file found however its name is spelt: through links, "..", a relative name.
    static QString canonicalPath(const QString& path);

private:
    QString fileName_;
    QList<RecentDocument> recent_;
};

}  // namespace scrivora
