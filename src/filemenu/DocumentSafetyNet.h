#pragma once

#include "filemenu/DocumentLoader.h"
#include "filemenu/DocumentOpenLock.h"
#include "safety/SafetyOptions.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace scrivora {

class DiskChangeBar;
class DiskWatch;
class DocumentLock;
class DocumentWindow;
class RecordEditor;
class RecordTree;
class RecoveryKeeper;
class UserDialogs;
struct DocumentState;

// What the safety net works on: the window and the document in it, the tree and editor that show
// it, and the bar above the editor.
struct SafetyNetParts {
    DocumentWindow& window;
    QWidget& host;  // the wait cursor's, and the parent of the backup list
    DocumentState& document;
    UserDialogs& dialogs;
    RecordTree& tree;
    RecordEditor& editor;
    DiskChangeBar& bar;
    // A language file is loaded: a new document is English.
    std::function<bool()> englishTemplate;
    // Stores the editor's text into its record; false when it could not be stored.
    std::function<bool()> storeShownRecord;
    // Shows the record selected in the tree, as a click does.
    std::function<void()> showSelected;
};

// Keeps the open document's work from being lost around its file: the recovery copy of its unsaved
// changes, the lock that tells other program windows it is open here, the watch on its file with the
// bar that tells of another program's changes and of sync conflict copies, its backups, and the
// merges that take in what others wrote.
class DocumentSafetyNet : public QObject {
    Q_OBJECT

public:
    DocumentSafetyNet(SafetyNetParts parts, const SafetyOptions& options, QObject* parent = nullptr);
    ~DocumentSafetyNet() override;

    // Opens a document file (or the template), asking first when another window has it open.
    bool open(const QString& XMLFile, bool crypt);
    // At start, with no document open: the newest recovery copy that no open of its document asked
    // about. A crash may have taken a document the program does not reopen by itself, or a new one
    // never saved. `triedAtStart`: the document the start tried to open, whose copy was asked about.
    void offerCopyAtStart(const QString& triedAtStart);
    // File > Restore from backup: the chosen backup replaces the document (after the save question) as
    // a changed document bound to the document's file, keeping the document's password. The backup is
    // read first: one that does not open leaves the document as it was.
    void restoreFromBackup();
    // The document was written to its file.
    void documentSaved();
    // The document was closed, saved or let go: nothing of it is kept or watched any more.
    void documentLetGo();

    // Another program changed the file: an unchanged document is read again in place; a changed one
    // gets the bar.
    void changedOnDisk();
    // Reads the file again, dropping the unsaved changes, and comes back to the same place.
    void reloadFromDisk();
    // The file as another program left it, merged into the document; false when nothing was merged.
    bool mergeFileOnDisk();
    // File > Merge with another document.
    void mergeChosenDocument();
    // The bar's Merge: the versions it tells of (the changed file, or the conflict copies).
    void mergeFromBar();
    // Opens a conflict copy in place of the document (after the save question).
    void openConflictCopy(const QString& path);

    RecoveryKeeper& recovery() const { return *recovery_; }
    DiskWatch& diskWatch() const { return *diskWatch_; }

private:
    DocumentLoader loader(bool offerRecovery = true) const;
    void settleOpened(DocumentOpenLock::Taken lock, bool reportConflicts);
    // Watches the file of the document just opened or saved, and names its sync conflict copies.
    void followFile(bool reportConflicts);
    void showCaption();
    // Runs `rebuild`, which tells whether it rebuilt the tree, and then opens again what was open where
    // the titles still lead.
    void keepingPlace(const std::function<bool()>& rebuild);
    bool merge(const QString& fileName, const QString& baseFile = QString());
    void mergeRecoveryCopy(const RecoveryCopy& copy);

    SafetyNetParts parts_;
    RecoveryKeeper* recovery_ = nullptr;
    DiskWatch* diskWatch_ = nullptr;
    std::unique_ptr<DocumentLock> lock_;
    QStringList barVersions_;  // the files the bar tells of, for its Merge
};

}  // namespace scrivora
