#include "filemenu/DocumentSafetyNet.h"

#include "editor/RecordEditor.h"
#include "filemenu/BackupChooser.h"
#include "filemenu/ChosenBackup.h"
#include "filemenu/DiskWatch.h"
#include "filemenu/DocumentCaption.h"
#include "filemenu/DocumentCommands.h"
#include "filemenu/DocumentMergeCommand.h"
#include "filemenu/MergeBase.h"
#include "filemenu/RecoveryKeeper.h"
#include "filemenu/RecoveryOffer.h"
#include "records/RecordTree.h"
#include "records/TreePlace.h"
#include "safety/ConflictCopies.h"
#include "safety/DocumentLock.h"
#include "window/DiskChangeBar.h"
#include "window/DocumentState.h"
#include "window/DocumentWindow.h"

#include <QApplication>
#include <QUndoStack>

namespace scrivora {

DocumentSafetyNet::DocumentSafetyNet(SafetyNetParts parts, const SafetyOptions& options, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    recovery_ = new RecoveryKeeper(parts_.document, parts_.editor, options, RecoveryStore(), this);
    diskWatch_ = new DiskWatch(parts_.document, this);
    connect(&parts_.document.model.undoStack(), &QUndoStack::indexChanged, recovery_,
            &RecoveryKeeper::documentChanged);
    connect(&parts_.editor, &QTextEdit::textChanged, recovery_, &RecoveryKeeper::documentChanged);
    connect(diskWatch_, &DiskWatch::changedOnDisk, this, &DocumentSafetyNet::changedOnDisk);
    DiskChangeBar& bar = parts_.bar;
    connect(&bar, &DiskChangeBar::reloadRequested, this, &DocumentSafetyNet::reloadFromDisk);
    connect(&bar, &DiskChangeBar::saveCopyRequested, this, [this] { parts_.window.SaveDocument(true); });
    connect(&bar, &DiskChangeBar::mergeRequested, this, &DocumentSafetyNet::mergeFromBar);
    connect(&bar, &DiskChangeBar::openCopyRequested, this, &DocumentSafetyNet::openConflictCopy);
}

DocumentSafetyNet::~DocumentSafetyNet() = default;

// The lock is taken first, so that a document open in another window is not offered the recovery
// copy that window keeps.
bool DocumentSafetyNet::open(const QString& XMLFile, bool crypt) {
    std::optional<DocumentOpenLock::Taken> lock = DocumentOpenLock::Taken{};
    if (XMLFile != NewDocumentTemplateName) lock = DocumentOpenLock::take(XMLFile, parts_.dialogs);
    if (!lock) return false;
    DocumentLoader load = loader(!lock->openElsewhere);
    if (!load.LoadListInTreeViewFromXMLFile(XMLFile, crypt)) return false;
    const std::optional<RecoveryOffer::Restore>& restored = load.restoredCopy();
    if (restored && !restored->merge) recovery_->adoptCopy(restored->copy);
    settleOpened(std::move(*lock), true);
    if (restored && restored->merge) mergeRecoveryCopy(restored->copy);
    return true;
}

// The copy stays until the merged document's own copy replaces it: a merge that does not happen (its
// password not given) leaves it for another time. Its base is the version the copy's window read, or
// a backup of the version it started from.
void DocumentSafetyNet::mergeRecoveryCopy(const RecoveryCopy& copy) {
    const QString base =
        !copy.baseFile.isEmpty()
            ? copy.baseFile
            : MergeBase::backupOf(parts_.document.currentFileName, {copy.startedFrom}).value_or(QString());
    if (merge(copy.file, base)) recovery_->adoptCopy(copy);
}

// A document restored from its recovery copy or a backup opens changed: its recovery copy is written at
// once, as the keeper's own.
void DocumentSafetyNet::settleOpened(DocumentOpenLock::Taken lock, bool reportConflicts) {
    lock_ = std::move(lock.lock);
    parts_.document.readOnly = lock.readOnly;
    if (!parts_.document.model.isAtSavedState()) recovery_->writeNow();
    followFile(reportConflicts);
}

// A saved document's copy is offered by the open of the document itself.
void DocumentSafetyNet::offerCopyAtStart(const QString& triedAtStart) {
    if (parts_.document.isOpen()) return;
    RecoveryOffer offer(parts_.dialogs);
    const std::optional<RecoveryCopy> copy = offer.newestPending(triedAtStart);
    if (!copy) return;
    if (!copy->documentPath.isEmpty()) {
        if (const std::optional<bool> enciphered = offer.isEnciphered(*copy))
            DocumentCommands(parts_.window, parts_.document, parts_.dialogs, parts_.tree)
                .openAs(copy->documentPath, *enciphered);
        return;
    }
    std::optional<QByteArray> content = offer.takeNewDocument(*copy);
    if (!content || !loader().openNewDocumentCopy(std::move(*content))) return;
    recovery_->adoptCopy(*copy);
    settleOpened({}, false);
    parts_.window.showCaption(newDocumentCaption(parts_.window.baseCaption()));
}

void DocumentSafetyNet::restoreFromBackup() {
    DocumentState& document = parts_.document;
    if (document.currentFileName.isEmpty()) return;
    const QString fileName = document.currentFileName;
    const SecretText password = document.filePassword;
    const std::optional<QString> chosen =
        BackupChooser::choose(parts_.dialogs, fileName, password, &parts_.host);
    if (!chosen) return;
    std::optional<ChosenBackup> backup = ChosenBackup::ask(*chosen, password, parts_.dialogs, parts_.host);
    if (!backup ||
        !DocumentCommands(parts_.window, document, parts_.dialogs, parts_.tree).closeOpenDocument())
        return;
    std::optional<DocumentOpenLock::Taken> lock = DocumentOpenLock::take(fileName, parts_.dialogs);
    if (!lock || !loader(false).openBackup(std::move(*backup), fileName, password)) return;
    settleOpened(std::move(*lock), false);
    showCaption();
}

// A new document's first save binds it to a file: from now on other windows are told it is open here.
// A window that holds that file already keeps it; this one goes on without the lock then.
void DocumentSafetyNet::documentSaved() {
    recovery_->documentSettled();
    if (!lock_ && !parts_.document.readOnly) {
        auto lock = std::make_unique<DocumentLock>(parts_.document.currentFileName);
        if (lock->lock() == DocumentLock::Result::Locked) lock_ = std::move(lock);
    }
    followFile(false);
}

void DocumentSafetyNet::documentLetGo() {
    recovery_->documentSettled();
    // Another window may open the document now without the question.
    lock_.reset();
    diskWatch_->follow(QString());
    parts_.bar.hide();
}

// A title being typed is a change the document does not know of yet, and a question open over the
// window may hold a node that reading again would take away: both get the bar instead.
void DocumentSafetyNet::changedOnDisk() {
    const bool busy = parts_.tree.isEditingLabel() || QApplication::activeModalWidget();
    if (!busy && !parts_.window.IsDocumentChanged()) {
        reloadFromDisk();
        return;
    }
    barVersions_ = {parts_.document.currentFileName};
    parts_.bar.showChangedOnDisk();
}

// Reading again lets go of the document, and with it of its lock and read-only state: they are the
// same document's, so they stay.
void DocumentSafetyNet::reloadFromDisk() {
    std::unique_ptr<DocumentLock> lock = std::move(lock_);
    const bool readOnly = parts_.document.readOnly;
    bool reloaded = false;
    keepingPlace([this, &reloaded] {
        reloaded = loader(false).reloadFromDisk();
        return reloaded;
    });
    if (!reloaded) return;
    lock_ = std::move(lock);
    parts_.document.readOnly = readOnly;
    showCaption();
    followFile(false);
}

bool DocumentSafetyNet::mergeFileOnDisk() {
    return merge(parts_.document.currentFileName);
}

void DocumentSafetyNet::mergeChosenDocument() {
    keepingPlace([this] {
        return DocumentMergeCommand(parts_.document, parts_.dialogs, parts_.window.openDialogRequest(),
                                    parts_.storeShownRecord)
            .mnu_MergeDocumentClick();
    });
}

void DocumentSafetyNet::mergeFromBar() {
    parts_.bar.hide();
    for (const QString& fileName : std::exchange(barVersions_, {})) merge(fileName);
}

bool DocumentSafetyNet::merge(const QString& fileName, const QString& baseFile) {
    bool merged = false;
    keepingPlace([&] {
        merged = DocumentMergeCommand(parts_.document, parts_.dialogs, parts_.window.openDialogRequest(),
                                      parts_.storeShownRecord)
                     .mergeWith(fileName, baseFile);
        return merged;
    });
    return merged;
}

// A conflict copy is a version of the same document: it opens as the document did, plain or encrypted.
void DocumentSafetyNet::openConflictCopy(const QString& path) {
    DocumentCommands commands(parts_.window, parts_.document, parts_.dialogs, parts_.tree);
    const bool encrypted = !parts_.document.filePassword.isEmpty();
    if (commands.closeOpenDocument()) commands.openAs(path, encrypted);
}

DocumentLoader DocumentSafetyNet::loader(bool offerRecovery) const {
    return DocumentLoader({parts_.window, parts_.host, parts_.document, parts_.dialogs, parts_.tree,
                           parts_.englishTemplate(), offerRecovery});
}

void DocumentSafetyNet::followFile(bool reportConflicts) {
    const QString& fileName = parts_.document.currentFileName;
    diskWatch_->follow(fileName);
    if (!reportConflicts || fileName.isEmpty()) return;
    barVersions_.clear();
    for (const ConflictCopy& copy : ConflictCopies::beside(fileName)) barVersions_ << copy.path;
    if (!barVersions_.isEmpty()) parts_.bar.showConflictCopies(barVersions_);
}

void DocumentSafetyNet::showCaption() {
    const DocumentState& document = parts_.document;
    parts_.window.showCaption(documentCaption(parts_.window.baseCaption(), document.currentFileName,
                                              !document.filePassword.isEmpty()));
}

void DocumentSafetyNet::keepingPlace(const std::function<bool()>& rebuild) {
    TreePlace place(parts_.tree, parts_.editor);
    const TitledPlace before = place.captureTitles(parts_.document.currentNode);
    if (rebuild() && parts_.document.isOpen()) place.restore(before, parts_.showSelected);
}

}  // namespace scrivora
