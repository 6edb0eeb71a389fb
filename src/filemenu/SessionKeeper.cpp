/*
 * Links the window's document life cycle to SessionState and its state file. documentOpened puts
 * the opened document at the head of the recent list. documentClosing and windowClosing capture
 * the place in the tree and editor before the state is written. restoreWindow and documentToReopen
 * read the stored state back at start. All of them depend on the session being kept in a file,
 * checked either directly or through rememberOpenDocument.
 */
#include "filemenu/SessionKeeper.h"

#include "records/RecordTree.h"
#include "records/TreePlace.h"
#include "settings/StartOptions.h"
#include "window/DocumentState.h"

#include <QFileInfo>
#include <QSplitter>
#include <QTextEdit>
#include <QWidget>

namespace scrivora {

void SessionKeeper::documentOpened() {
    const QString& fileName = parts_.document.currentFileName;
    // A document with no file name could not be found again next time.
    if (!parts_.session.isKeptInFile() || fileName.isEmpty()) return;
    const RecentDocument* known = parts_.session.find(fileName);
    // A document met for the first time keeps the levels that opening it opens, also when the program
    // ends without closing it.
    TreePlace treePlace(parts_.tree, parts_.editor);
    // A known document keeps the place it was left at; a new one takes its current place, with no
    // current node.
    const DocumentPlace place = known ? known->place : treePlace.capture(nullptr);
    parts_.session.remember({fileName, !parts_.document.filePassword.isEmpty(), place});
    parts_.session.save();
    // Only a known document is moved to its stored place; a new one already stands where opening
    // left it.
    if (known) treePlace.restore(parts_.document.XMLData, place, parts_.showSelected);
}

void SessionKeeper::documentClosing() {
    rememberOpenDocument();
    parts_.session.save();
}

void SessionKeeper::windowClosing(const QWidget& window, const QSplitter& splitter) {
    if (!parts_.session.isKeptInFile()) return;
    rememberOpenDocument();
    // Geometry and splitter sizes are stored with the document's place and written in the same
    // save.
    parts_.session.windowGeometry = window.saveGeometry();
    parts_.session.splitterSizes = splitter.sizes();
    parts_.session.save();
}

void SessionKeeper::restoreWindow(QWidget& window, QSplitter& splitter) const {
    if (!parts_.session.windowGeometry.isEmpty()) window.restoreGeometry(parts_.session.windowGeometry);
    // Sizes are applied only when the counts match: three saved sizes against a splitter of two
    // panes leave the default layout.
    if (parts_.session.splitterSizes.size() == splitter.count())
        splitter.setSizes(parts_.session.splitterSizes);
}

std::optional<RecentDocument> SessionKeeper::documentToReopen() const {
    if (!parts_.session.isKeptInFile() || parts_.session.recent().isEmpty()) return std::nullopt;
    if (!StartOptions::read().reopenLastDocument) return std::nullopt;
    // documentOpened puts each opened document first, so the first entry is the one used last.
    const RecentDocument& last = parts_.session.recent().first();
    // A file no longer there gives nothing, and the program starts without a document.
    if (!QFileInfo(last.path).isFile()) return std::nullopt;
    return last;
}

// A document never saved has no file to come back to.
void SessionKeeper::rememberOpenDocument() {
    const DocumentState& document = parts_.document;
    if (!parts_.session.isKeptInFile() || !document.isOpen() || document.currentFileName.isEmpty()) return;
    // The current node is passed so that the record selected now is the place stored.
    const DocumentPlace place = TreePlace(parts_.tree, parts_.editor).capture(document.currentNode);
    parts_.session.remember({document.currentFileName, !document.filePassword.isEmpty(), place});
}

}  // namespace scrivora
