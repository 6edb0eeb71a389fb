/*
 * Implements the main window. Most commands here build a short-lived helper on the spot from the
 * shared state (document_, widgets_, dialogs_, Config_) and call one method on it, so no helper
 * keeps anything between commands. A few long-lived parts are Qt children of the window: the
 * safety net that opens, saves and recovers documents, the import command, the undo-focus tracker
 * and the disk-change bar. The constructor's order matters: the layout comes before the menus, the
 * table button before its popup, every part before MainFormConnections, and FormCreate last. Tree
 * commands that change the document first store the shown record through TreeView1Changing.
 */
#include "app/TMainForm.h"

#include "BuildOptions.h"
#include "app/DesktopKeys.h"
#include "app/MainFormConnections.h"
#include "app/MainFormLayout.h"
#include "app/MainMenuLayout.h"
#include "config/EditorFont.h"
#include "config/SettingsStore.h"
#include "config/TDialogSettings.h"
#include "dialogs/DialogFolder.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/DroppedFiles.h"
#include "editor/EditingModeSwitch.h"
#include "editor/EditorLinks.h"
#include "editor/EditorSpelling.h"
#include "editor/FontList.h"
#include "editor/FontSizeUpDown.h"
#include "editor/FormatToolBarSync.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"
#include "encryption/FileEncryption.h"
#include "encryption/RecordEncryption.h"
#include "filemenu/DocumentCaption.h"
#include "filemenu/DocumentCommands.h"
#include "filemenu/DocumentImport.h"
#include "filemenu/DocumentLoader.h"
#include "filemenu/TreeExportCommand.h"
#include "filemenu/DocumentSafetyNet.h"
#include "filemenu/DocumentSaver.h"
#include "filemenu/FileConverter.h"
#include "filemenu/RecoveryKeeper.h"
#include "help/HelpWindow.h"
#include "help/TAboutBox.h"
#include "localization/LanguageLoader.h"
#include "localization/Messages.h"
#include "localization/QtTranslation.h"
#include "localization/ShownDates.h"
#include "localization/SystemLanguage.h"
#include "records/RecordLinkInsertion.h"
#include "records/RecordLinkJump.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordSwitcher.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"
#include "records/TreeEditCommands.h"
#include "records/TreeHistoryCommands.h"
#include "records/TreeMenuItems.h"
#include "records/TreeMoveCommands.h"
#include "records/UndoFollowsFocus.h"
#include "search/LinksToRecord.h"
#include "search/OccurrenceMarker.h"
#include "search/RecordReplace.h"
#include "search/SearchResultOpener.h"
#include "search/TSearchForm.h"
#include "settings/ProgramPaths.h"
#include "settings/StartArguments.h"
#include "window/DiskChangeBar.h"
#include "window/PanelStatusBar.h"
#include "window/ProgramIcon.h"

#include "print/RecordExport.h"
#include "print/TPrinterForm.h"
#include "rtf/RtfFragments.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <QToolButton>
#include <memory>

namespace scrivora {

namespace {

// Shared by the open and save dialog requests. LoadLanguage can later replace these requests'
// texts through LanguageLoader.
const QString DocumentFilter = QStringLiteral("Документ Scrivora|*.scv");
const QString DocumentSuffix = QStringLiteral("scv");

}  // namespace

// OpenDialog_ and SaveDialog_ start with an empty initial folder. openDialogRequest and
// saveDialogRequest fill the folder in on a copy each time one is asked for.
TMainForm::TMainForm(UserDialogs& dialogs, const QStringList& arguments, const QString& stateFile,
                     QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      session_(stateFile),
      OpenDialog_{QStringLiteral("Открыть документ справочника"), DocumentFilter, DocumentSuffix, QString()},
      SaveDialog_{QStringLiteral("Сохранить документ справочника"), DocumentFilter, DocumentSuffix,
                  QString()},
      SaveDialog_Topic_(RecordExport::designedDialog()) {
    setObjectName(QStringLiteral("MainForm"));
    programFolder_ = QCoreApplication::applicationDirPath();
    setWindowTitle(QStringLiteral("Скривора"));
    setWindowIcon(programIcon());
    // A default size only; restoreWindow in FormCreate may replace it with the saved one.
    resize(1100, 720);
    buildMainFormLayout(*this, widgets_);
    buildMainMenu(*this, widgets_);
    buildEditorPopupMenu(*this, widgets_);
    // Comes after setWindowIcon, because the tray icon copies the window's icon when it is
    // created.
    buildTrayIcon(*this, widgets_);
    buildTreePopupMenu(*this, widgets_);
    // Comes after buildMainFormLayout, which creates the TableInsertButton that this popup
    // attaches to.
    buildTableInsertPopupMenu(*this, widgets_);
    diskBar_ = new DiskChangeBar(widgets_.Panel2);
    // Puts the bar above everything else in Panel2. The static_cast requires Panel2's layout to be
    // a QVBoxLayout.
    static_cast<QVBoxLayout*>(widgets_.Panel2->layout())->insertWidget(0, diskBar_);
    // The callbacks give the safety net three things: whether a language file is loaded, a way to
    // store the shown record with allowChange false, and a way to show the selected record.
    safety_ =
        new DocumentSafetyNet({*this, *this, document_, dialogs_, *widgets_.TreeView1,
                               *widgets_.RichEdit_Content, *diskBar_, [this] { return isLanguageLoaded(); },
                               [this] { return TreeView1Changing(false); }, [this] { TreeView1Click(); }},
                              SafetyOptions::read(), this);
    widgets_.TreeView1->follow(document_.model);
    // Both lambdas are called each time they are needed, so the import always gets the current
    // selection and a dialog folder that follows the open file.
    import_ = new DocumentImport(
        document_.model, dialogs_, *widgets_.StatusBar1,
        [this] { return widgets_.TreeView1->selectedElement(); },
        [this] { return openDialogRequest(); }, this);
    connect(import_, &DocumentImport::imported, this, &TMainForm::showImported);
    undoFocus_ = new UndoFollowsFocus(widgets_, document_.model.undoStack(), this);
    // Runs only after every part it may connect (safety_, import_, undoFocus_, the menus and the
    // tray) has been created.
    MainFormConnections(*this).connectAll();
    DesktopKeys(*this, widgets_).install();
    FormCreate(arguments);
}

// Taking the window down ends a label edit still open in the tree, which confirms it; by then the
// document is gone, so the tree must no longer reach the window.
TMainForm::~TMainForm() {
    widgets_.TreeView1->disconnect(this);
    // Clears the message language only if it still points at this window's XMLlang_, which is
    // destroyed with the window; any other language that was set stays as it is.
    if (Messages::language() == &XMLlang_) Messages::setLanguage(nullptr);
    Messages::restoreFormats();
}

void TMainForm::FormCreate(const QStringList& arguments) {
    widgets_.WordWrapButton->setChecked(false);
    widgets_.ZoomViewRTF->setCurrentIndex(ZoomLevels::NormalLevel);
    // The tree gets TreeVisibility::ShownWidth and the editor gets the rest of the current width.
    // At the 1100 set in the constructor, the editor gets 1100 minus ShownWidth.
    widgets_.Splitter1->setSizes({TreeVisibility::ShownWidth, width() - TreeVisibility::ShownWidth});
    session_.load();
    // The session must be loaded first. The window and splitter geometry it holds may override the
    // size and sizes set just above.
    sessionKeeper().restoreWindow(*this, *widgets_.Splitter1);
    document_.contentDigest.clear();
    FillFontList(*widgets_.formatting.ComboBox_ListFonts);
    recordSwitcher().showNoRecord();
    // The order is fixed: settings are read, then the font is applied from them, then the language
    // is chosen, and spelling starts last because it reads languageLoaded_.
    ReadSettings();
    applyConfiguredFont();
    chooseInterfaceLanguage();
    startSpelling();
    // Whatever the language file made of the caption, every document caption starts with it.
    baseCaption_ = windowTitle();
    setAcceptDrops(true);
    // Comes last, once the caption, settings and language are in place for the document it may
    // open.
    openFromCommandLine(arguments);
}

// ---- Document commands ----

void TMainForm::OpenDocumentFile(const QString& fileName) {
    documentCommands().OpenDocumentFile(fileName);
}

// The document is recorded in the session only when the safety net reports that it opened.
bool TMainForm::LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) {
    const bool opened = safety_->open(XMLFile, crypt);
    if (opened) sessionKeeper().documentOpened();
    return opened;
}

void TMainForm::mnu_RestoreFromBackupClick() {
    safety_->restoreFromBackup();
}

void TMainForm::offerRecoveryAtStart() {
    safety_->offerCopyAtStart(triedAtStart_);
}

RecoveryKeeper& TMainForm::recovery() {
    return safety_->recovery();
}

DiskWatch& TMainForm::diskWatch() {
    return safety_->diskWatch();
}

// Builds a DocumentSaver for this call with the base caption, a fresh save-dialog request, the
// language flag and a callback that lets the safety net merge the file on disk. Only a successful
// save is reported back to the safety net.
bool TMainForm::SaveDocument(bool saveAs) {
    const bool saved = DocumentSaver(document_, dialogs_, widgets_,
                                     {*this, baseCaption_, saveDialogRequest(), isLanguageLoaded(),
                                      [this] { return safety_->mergeFileOnDisk(); }})
                           .SaveDocument(saveAs);
    if (saved) safety_->documentSaved();
    return saved;
}

bool TMainForm::IsDocumentChanged() const {
    // The editor's digest writes its whole text: only asked for when the document itself is unchanged.
    return document_.isChanged([this] { return widgets_.RichEdit_Content->contentDigest(); });
}

void TMainForm::mnu_NewDocumentClick() {
    documentCommands().mnu_NewDocumentClick();
}

void TMainForm::mnu_OpenClick() {
    documentCommands().mnu_OpenClick();
}

void TMainForm::mnu_SaveClick() {
    SaveDocument(false);
}

void TMainForm::mnu_SaveAsClick() {
    SaveDocument(true);
}

void TMainForm::mnu_CloseFileClick() {
    documentCommands().mnu_CloseFileClick();
}

void TMainForm::mnu_ConvertFileToNewFormatClick() {
    FileConverter(dialogs_, *this, openDialogRequest()).mnu_ConvertFileToNewFormatClick();
}

void TMainForm::mnu_MergeDocumentClick() {
    safety_->mergeChosenDocument();
}

// Returns a new value on each call, over the same document, dialogs and tree.
DocumentCommands TMainForm::documentCommands() {
    return DocumentCommands(*this, document_, dialogs_, *widgets_.TreeView1);
}

// Without a document named on the command line, the one used last comes back as it was left.
void TMainForm::openFromCommandLine(const QStringList& words) {
    const StartArguments arguments = StartArguments::parse(words);
    // A request for a new document takes precedence over a file name, and a file name takes
    // precedence over reopening the last document.
    if (arguments.newDocument) {
        documentCommands().mnu_NewDocumentClick();
    } else if (!arguments.file.isEmpty()) {
        // If the named path is not a regular file, start-up ends with no document, and the
        // last-used document is not reopened either.
        if (!QFileInfo(arguments.file).isFile()) return;
        // Kept so that offerRecoveryAtStart can hand this path to the safety net's
        // offerCopyAtStart.
        triedAtStart_ = arguments.file;
        documentCommands().openAskingHow(triedAtStart_);
    } else if (const auto last = sessionKeeper().documentToReopen()) {
        triedAtStart_ = last->path;
        documentCommands().openAs(last->path, last->encrypted);
    }
}

SessionKeeper TMainForm::sessionKeeper() {
    return SessionKeeper(
        {session_, document_, *widgets_.TreeView1, *widgets_.RichEdit_Content, [this] { TreeView1Click(); }});
}

FileDialogRequest TMainForm::openDialogRequest() const {
    // Works on a copy, so the stored request keeps its empty folder. The folder is derived anew
    // each time from the program folder and the current file name.
    FileDialogRequest request = OpenDialog_;
    request.initialFolder = DialogFolder::initial(programFolder_, document_.currentFileName);
    return request;
}

FileDialogRequest TMainForm::saveDialogRequest() const {
    FileDialogRequest request = SaveDialog_;
    request.initialFolder = DialogFolder::initial(programFolder_, document_.currentFileName);
    return request;
}

// Whatever the document held was saved or let go by now: its recovery copy goes with it.
void TMainForm::showNoDocument() {
    // The session is told about the closing only when a document is actually open.
    if (document_.isOpen()) sessionKeeper().documentClosing();
    safety_->documentLetGo();
    // The document goes first: nothing may reach its elements through the tree while it is cleared.
    document_.forgetDocument();
    widgets_.TreeView1->clear();
    widgets_.TreeView1->setEnabled(false);
    recordSwitcher().showNoRecord();
    setWindowTitle(baseCaption_);
}

void TMainForm::showCaption(const QString& caption) {
    // In read-only mode the localized sReadOnlyCaption text is appended to the caption; otherwise
    // the caption is used as given.
    setWindowTitle(document_.readOnly ? caption + Messages::text(QStringLiteral("sReadOnlyCaption")) : caption);
}

// ---- Window lifecycle ----

bool TMainForm::FormCloseQuery() {
    return documentCommands().FormCloseQuery();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // If the close query is refused, ignoring the event keeps the window open and skips every step
    // below.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    widgets_.TrayIcon->hide();
    sessionKeeper().windowClosing(*this, *widgets_.Splitter1);
    safety_->documentLetGo();
    event->accept();
    // Emitted only after the close has been accepted and the session and safety net have been
    // updated.
    emit windowClosed();
}

void TMainForm::mnu_ExitClick() {
    // Goes through closeEvent like any other close, so the document's close query still applies.
    // The tray's exit command below does the same.
    close();
}

void TMainForm::mnu_tray_ExitClick() {
    close();
}

// Only the first dropped file counts, and only a document named with the exact extension ".scv".
void TMainForm::WMDropFiles(const QStringList& fileNames) {
    const QString document = DroppedFiles::documentToOpen(fileNames);
    if (!document.isEmpty()) OpenDocumentFile(document);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; which files actually count is decided on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    WMDropFiles(DroppedFiles::localFiles(*event->mimeData()));
}

// Minimising hides the window into the tray instead; the taskbar button goes with it. Without a tray
// (many desktops have none) a hidden window could never be brought back, so it is minimised as usual.
void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The hide is queued with a zero-delay single shot, so it runs after the state change
    // currently being handled has finished.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && trayAvailable_())
        QTimer::singleShot(0, this, &TMainForm::hideToTray);
}

void TMainForm::hideToTray() {
    // Clears the minimised flag before hiding, so that show() in TrayIconClick brings the window
    // back in its normal state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    widgets_.TrayIcon->show();
}

void TMainForm::TrayIconClick() {
    // Reverses hideToTray: the tray icon goes, and the window is shown, raised and activated.
    widgets_.TrayIcon->hide();
    show();
    raise();
    activateWindow();
}

void TMainForm::hideSearchForm() {
    // searchForm_ stays null until setSearchForm is called.
    if (searchForm_) searchForm_->hide();
}

// ---- Records and editing mode ----

bool TMainForm::TreeView1Changing(bool allowChange) {
    // With allowChange true, tree commands proceed only if the shown record's edits can be stored.
    return recordSwitcher().CommitCurrentRecord(allowChange);
}

void TMainForm::TreeView1Click() {
    recordSwitcher().ShowSelectedRecord();
}

RecordSwitcher TMainForm::recordSwitcher() {
    return RecordSwitcher(document_, dialogs_, widgets_);
}

void TMainForm::mnu_LockClick() {
    editingModeSwitch().mnu_LockClick();
}

void TMainForm::ShowCaretPosition() {
    if (!widgets_.RichEdit_Content->isReadOnly())
        RecordStatusPanels(*widgets_.StatusBar1).ShowCaretPosition(*widgets_.RichEdit_Content);
}

// ---- Tree editing and moving ----

// Each command that changes the document stores the shown record's edits first, as a step of their own,
// so that undoing the command never takes them away; where they cannot be stored, it does not run.
void TMainForm::mnu_tree_AddElementClick() {
    if (TreeView1Changing(true)) TreeEditCommands(treeCommandParts()).mnu_tree_AddElementClick();
}

void TMainForm::mnu_tree_AddInsideElementClick() {
    if (TreeView1Changing(true)) TreeEditCommands(treeCommandParts()).mnu_tree_AddInsideElementClick();
}

void TMainForm::mnu_tree_EditNameElementClick() {
    // Renaming runs without storing the shown record first, unlike the commands that add, delete
    // or move nodes.
    TreeEditCommands(treeCommandParts()).mnu_tree_EditNameElementClick();
}

void TMainForm::mnu_tree_InsertDateTimeClick() {
    if (TreeView1Changing(true)) TreeEditCommands(treeCommandParts()).mnu_tree_InsertDateTimeClick();
}

void TMainForm::mnu_tree_DeleteElementClick() {
    if (TreeView1Changing(true)) TreeEditCommands(treeCommandParts()).mnu_tree_DeleteElementClick();
}

void TMainForm::mnu_tree_MoveUpClick() {
    if (TreeView1Changing(true)) TreeMoveCommands(treeCommandParts()).mnu_tree_MoveUpClick();
}

void TMainForm::mnu_tree_MoveDownClick() {
    if (TreeView1Changing(true)) TreeMoveCommands(treeCommandParts()).mnu_tree_MoveDownClick();
}

void TMainForm::mnu_tree_MoveUpLevelClick() {
    if (TreeView1Changing(true)) TreeMoveCommands(treeCommandParts()).mnu_tree_MoveUpLevelClick();
}

void TMainForm::mnu_tree_MoveDownLevelClick() {
    if (TreeView1Changing(true)) TreeMoveCommands(treeCommandParts()).mnu_tree_MoveDownLevelClick();
}

void TMainForm::mnu_tree_ExpandAllClick() {
    // Expanding and collapsing the tree leaves the document unchanged, so nothing is stored first.
    TreeEditCommands(treeCommandParts()).mnu_tree_ExpandAllClick();
}

void TMainForm::mnu_tree_CollapseAllClick() {
    TreeEditCommands(treeCommandParts()).mnu_tree_CollapseAllClick();
}

void TMainForm::TreeView1Edited(TreeNode Node, const QString& S) {
    TreeEditCommands(treeCommandParts()).TreeView1Edited(Node, S);
}

EditingModeSwitch TMainForm::editingModeSwitch() {
    return EditingModeSwitch(*widgets_.RichEdit_Content, *widgets_.StatusBar1, *widgets_.mnu_Lock,
                             *widgets_.LockButton, [this] { return recordSwitcher().storeBeforeReadOnly(); });
}

// ---- Tag panel ----

// The menu item is a check item: triggering it flips the check, and the panel follows the check.
void TMainForm::mnu_PanelTagsClick() {
    widgets_.mnu_PanelTags->trigger();
}

void TMainForm::HidePanelTagsClick() {
    widgets_.mnu_PanelTags->setChecked(false);
}

// ---- Record encryption ----

// The menu's commands act on the selected node and the shown record: a right-click on another node
// shows it first, as a click does. When the record being left cannot be stored, the menu stays shut.
// The shown record is not shown again, which would ask an encrypted record's password once more.
void TMainForm::showTreePopupMenu(const QPoint& position) {
    RecordTree& tree = *widgets_.TreeView1;
    // A right-click on empty space skips these checks and opens the menu for the current
    // selection.
    if (TreeNode node = tree.itemAt(position)) {
        // The press of a right-click has moved the selection, unless the record being left refused.
        if (tree.currentItem() != node) return;
        if (node != document_.currentNode) TreeView1Click();
    }
    // The position arrives in viewport coordinates and is mapped to screen coordinates for popup.
    widgets_.PopupMenu_TreeView->popup(tree.viewport()->mapToGlobal(position));
}

RecordEncryption TMainForm::recordEncryption() {
    return RecordEncryption(document_, dialogs_, *widgets_.RichEdit_Content, *widgets_.StatusBar1);
}

TreeCommandParts TMainForm::treeCommandParts() {
    return {document_.model, *widgets_.TreeView1, dialogs_};
}

void TMainForm::mnu_tree_CryptRecordClick() {
    recordEncryption().mnu_tree_CryptRecordClick();
}

void TMainForm::mnu_tree_ChangePasswordRecordClick() {
    recordEncryption().mnu_tree_ChangePasswordRecordClick();
}

void TMainForm::mnu_tree_DeCryptRecordClick() {
    recordEncryption().mnu_tree_DeCryptRecordClick();
}

// ---- Whole-document encryption ----

FileEncryption TMainForm::fileEncryption() {
    // The first callback stores the shown record without allowing a change; the second saves the
    // document under its current name.
    return FileEncryption(dialogs_, document_,
                          {[this] { TreeView1Changing(false); }, [this] { SaveDocument(false); }});
}

void TMainForm::mnu_CryptFileClick() {
    fileEncryption().mnu_CryptFileClick();
}

void TMainForm::mnu_ChangePasswordFileClick() {
    fileEncryption().mnu_ChangePasswordFileClick();
}

void TMainForm::mnu_DeCryptFileClick() {
    fileEncryption().mnu_DeCryptFileClick();
}

// ---- Search and replace ----

// The window keeps its text, options and results from the last time.
void TMainForm::mnu_SearchClick() {
    // Without a search window the command does nothing.
    if (!searchForm_) return;
    searchForm_->show();
    searchForm_->raise();
    searchForm_->activateWindow();
}

// Marks every occurrence in the given editor and returns true whatever was found.
bool TMainForm::SearchForText_AndSelect(QTextEdit* RichEdit, const QString& SearchText) {
    OccurrenceMarker(*RichEdit).markAll(SearchText);
    return true;
}

// Nothing happens with no document open, or when SearchResultOpener cannot select the node at
// nodeIndex. A null markText shows the record without marking anything; an empty but non-null one
// is still passed on to be marked.
void TMainForm::showSearchResult(int nodeIndex, const QString& markText) {
    if (!document_.isOpen() || !SearchResultOpener(*widgets_.TreeView1).selectNode(nodeIndex)) return;
    TreeView1Click();
    if (!markText.isNull()) SearchForText_AndSelect(widgets_.RichEdit_Content, markText);
}

void TMainForm::mnu_ReplaceCurrentRecordClick() {
    ReplaceButtonClick();
}

void TMainForm::ReplaceButtonClick() {
    RecordReplace(*widgets_.RichEdit_Content, dialogs_).ReplaceButtonClick();
}

// ---- Editor view and edit commands ----

void TMainForm::ZoomViewRTFCloseUp() {
    editorZoom().ZoomViewRTFCloseUp();
}

EditorZoom TMainForm::editorZoom() {
    return EditorZoom(*widgets_.ZoomViewRTF, *widgets_.RichEdit_Content);
}

WordWrapSwitch TMainForm::wordWrapSwitch() {
    return WordWrapSwitch(*widgets_.RichEdit_Content, *widgets_.mnu_WordWrap, *widgets_.WordWrapButton);
}

TreeVisibility TMainForm::treeVisibility() {
    return TreeVisibility(*widgets_.Panel1, *widgets_.Splitter1, *widgets_.mnu_HideShowTree,
                          *widgets_.HideShowButton);
}

void TMainForm::mnu_UndoClick() {
    // Undo follows focus: when the tree has focus it undoes the tree's history, otherwise the
    // editor's.
    if (undoFocus_->treeHasFocus())
        TreeHistoryCommands(document_, recordSwitcher(), *widgets_.TreeView1).undo();
    else
        editCommands().mnu_UndoClick();
}

void TMainForm::mnu_RedoClick() {
    if (undoFocus_->treeHasFocus())
        TreeHistoryCommands(document_, recordSwitcher(), *widgets_.TreeView1).redo();
    else
        editCommands().mnu_RedoClick();
}

EditCommands TMainForm::editCommands() {
    return EditCommands(*widgets_.RichEdit_Content);
}

// ---- Character and paragraph formatting ----

CharacterFormatCommands TMainForm::characterFormatCommands() {
    return CharacterFormatCommands(*widgets_.RichEdit_Content, widgets_.formatting, dialogs_);
}

ParagraphCommands TMainForm::paragraphCommands() {
    return ParagraphCommands(*widgets_.RichEdit_Content, widgets_.formatting, dialogs_);
}

void TMainForm::RichEdit_ContentSelectionChange() {
    FormatToolBarSync(*widgets_.RichEdit_Content, widgets_.formatting).RichEdit_ContentSelectionChange();
}

// ---- Inserting content, printing and export ----

ContentInsertion TMainForm::contentInsertion() {
    // Inserted content uses the configured font name and size from Config_.
    return ContentInsertion(*widgets_.RichEdit_Content, dialogs_, openDialogRequest(),
                            QFont(Config_.CurrentFontName, Config_.CurrentFontSize));
}

void TMainForm::TableInsertButtonClick() {
    // The button's body inserts the largest table, rtf::MaxTableColumns columns wide.
    TableInsertClick(rtf::MaxTableColumns);
}

void TMainForm::TableInsertClick(int columns) {
    contentInsertion().TableInsertClick(columns);
}

void TMainForm::mnu_InsertHyperLinkOnTextClick() {
    contentInsertion().mnu_InsertHyperLinkOnTextClick();
}

void TMainForm::mnu_LinkToFileClick() {
    contentInsertion().mnu_LinkToFileClick();
}

void TMainForm::mnu_LinkToRecordClick() {
    RecordLinkInsertion(document_.model, *widgets_.RichEdit_Content, contentInsertion(), dialogs_)
        .mnu_LinkToRecordClick();
}

void TMainForm::followRecordLink(const QString& uid) {
    // The callback shows the record once RecordLinkJump has selected the linked node.
    RecordLinkJump(document_.XMLData, *widgets_.TreeView1, dialogs_, [this] {
        TreeView1Click();
    }).follow(uid);
}

void TMainForm::showLinksTo(TreeNode node) {
    // Like the search command, this needs the search window and does nothing without it.
    if (searchForm_) LinksToRecord(*widgets_.TreeView1, *searchForm_, dialogs_).show(node);
}

void TMainForm::mnu_ImportFileClick() {
    contentInsertion().mnu_ImportFileClick();
}

void TMainForm::mnu_PasteNoneFormatClick() {
    contentInsertion().mnu_PasteNoneFormatClick();
}

// A window of its own for each use; it takes a copy of the record.
void TMainForm::mnu_PrintTopicClick() {
    const RecordEditor& editor = *widgets_.RichEdit_Content;
    // Nothing is printed with no document open, an empty editor or no record shown.
    if (!document_.isOpen() || editor.document()->isEmpty() || !document_.currentNode) return;
    auto* preview = new TPrinterForm(dialogs_, editor.recordBytes(), document_.currentNode->text(0),
                                     configuredEditorFont(Config_), this);
    preview->show();
}

void TMainForm::mnu_ImportClick() {
    import_->mnu_ImportClick();
}

// What came in is shown open, as a node just added is: the user sees where it went.
void TMainForm::showImported(pugi::xml_node container) {
    const TreeNode node = widgets_.TreeView1->nodeOf(container);
    if (!node) return;
    widgets_.TreeView1->setCurrentItem(node);
    // setCurrentItem can be refused when the record being left cannot be stored. In that case the
    // selection stays where it was and nothing is expanded or shown.
    if (widgets_.TreeView1->currentItem() != node) return;
    node->setExpanded(true);
    widgets_.TreeView1->scrollToItem(node);
    TreeView1Click();
}

void TMainForm::mnu_ExportToRTFClick() {
    TreeNode node = document_.currentNode;
    // The record's title is passed only when a record is shown; otherwise std::nullopt.
    RecordExport(*widgets_.RichEdit_Content, node ? std::optional(node->text(0)) : std::nullopt, dialogs_,
                 SaveDialog_Topic_)
        .mnu_ExportToRTFClick();
}

void TMainForm::mnu_ExportClick() {
    // Exports with both the selected tree element and the shown record's element. The callback
    // stores the shown record without allowing a change.
    TreeExportCommand({document_, dialogs_, *this, *widgets_.StatusBar1, [this] { return TreeView1Changing(false); },
                       widgets_.TreeView1->selectedElement(), document_.currentNode.element()})
        .mnu_ExportClick();
}

// ---- Settings and language ----

void TMainForm::ReadSettings() {
    // Replaces Config_ as a whole with what the store reads from the settings file.
    Config_ = SettingsStore(dialogs_, ProgramPaths::current().settingsFile()).read();
}

void TMainForm::SaveSettings() {
    SettingsStore(dialogs_, ProgramPaths::current().settingsFile()).save(Config_);
}

void TMainForm::applyConfiguredFont() {
    selectFontName(*widgets_.formatting.ComboBox_ListFonts, Config_.CurrentFontName);
    widgets_.formatting.UpDownFontSize->setPosition(Config_.CurrentFontSize);
    widgets_.RichEdit_Content->setFont(configuredEditorFont(Config_));
}

// The built-in texts are Russian: no language file is loaded for "russian". A name from the settings
// is taken as written, so "Russian" there is looked for as a file. Qt's own dialogs and buttons follow
// the texts in force: Russian unless a file was loaded.
void TMainForm::chooseInterfaceLanguage() {
    const QString language = Config_.DefaultOSLanguage ? systemLanguageName() : Config_.CurrentLanguage;
    // For example, with DefaultOSLanguage set and a system language of "german", this loads the
    // "german" file. If that load fails, the Qt translation and the shown dates fall back as if no
    // file had been loaded.
    if (language != QStringLiteral("russian")) LoadLanguage(language);
    installQtTranslation(languageLoaded_ ? language : QStringLiteral("russian"));
    ShownDates::setInterfaceLanguage(languageLoaded_ ? language : QString());
}

void TMainForm::startSpelling() {
    // Spelling gets an empty language name when no language file is loaded.
    const QString language = Config_.DefaultOSLanguage ? systemLanguageName() : Config_.CurrentLanguage;
    new EditorSpelling(*widgets_.RichEdit_Content,
                       {*widgets_.PopupMenu_RichEdit, *widgets_.mnu_SpellCheck, *widgets_.mnu_SpellDictionaries},
                       dialogs_, languageLoaded_ ? language : QString());
}

// A file that fails part-way stays applied as far as it went; from then on every message is built in.
void TMainForm::LoadLanguage(const QString& lang) {
    const QString fileName = ProgramPaths::current().languageFile(lang);
    // An empty file name from ProgramPaths means there is no file for this language: nothing is
    // loaded and no message is shown.
    if (fileName.isEmpty()) return;
    try {
        XMLlang_ = LanguageFile::parse(readWholeFile(fileName));
        languageLoaded_ = true;
        // The language is put into force before LanguageLoader applies the texts to the window and
        // the three dialog requests; the true flag marks the two save dialogs.
        Messages::setLanguage(&XMLlang_);
        LanguageLoader(*this, {{QStringLiteral("OpenDialog"), &OpenDialog_, false},
                               {QStringLiteral("SaveDialog"), &SaveDialog_, true},
                               {QStringLiteral("SaveDialog_Topic"), &SaveDialog_Topic_, true}})
            .apply(XMLlang_);
    } catch (const LanguageFileError& error) {
        reportLanguageFailure(lang, error.text());
    } catch (const DocumentError& error) {
        reportLanguageFailure(lang, error.reason());
    }
}

void TMainForm::reportLanguageFailure(const QString& lang, const QString& reason) {
    // The pointer in Messages is cleared before XMLlang_ is replaced, so Messages never refers to
    // the discarded data.
    Messages::setLanguage(nullptr);
    XMLlang_ = LanguageFile();
    languageLoaded_ = false;
    // The Russian text is used only when the failed language is "russian". chooseInterfaceLanguage
    // never loads that name, so a failure during start-up always shows the English text. "\r"
    // breaks each text into two lines.
    const QString text =
        lang == QLatin1String("russian")
            ? QStringLiteral(
                  "Ошибка при открытии файла локализации программы: файл поврежден или имеет неверный "
                  "формат представления данных.\rОригинал сообщения при вызове исключения: \"")
            : QStringLiteral(
                  "Error when opening the file of localization of the program: the file is damaged or "
                  "has the incorrect format of data view.\rThe original of the message by the "
                  "exception challenge: \"");
    dialogs_.showMessage(MessageKind::Error, text + reason + QStringLiteral("\"."));
}

QString TMainForm::GetLangDataString(const QString& id, const QString& prop) const {
    // Returns an empty string whenever no language file is loaded.
    return languageLoaded_ ? XMLlang_.lookUp(id, prop) : QString();
}

// ---- Tools and Help menus ----

TDialogSettings* TMainForm::makeDialogSettings() {
    // The callback saves Config_ and reads it back, so Config_ holds exactly what the store
    // returns. It then reapplies the font and refreshes the recovery options. The dialog is
    // parented to this window.
    return new TDialogSettings(
        Config_, dialogs_, FileTypeRegistration::forCurrentUser(),
        [this] {
            SaveSettings();
            ReadSettings();
            applyConfiguredFont();
            safety_->recovery().setOptions(SafetyOptions::read());
        },
        this);
}

void TMainForm::mnu_SettingsClick() {
    // Each use builds a fresh dialog over the current Config_, and the unique_ptr deletes it once
    // exec returns.
    std::unique_ptr<TDialogSettings> dialog(makeDialogSettings());
    dialog->exec();
}

void TMainForm::mnu_AboutClick() {
    TAboutBox box(dialogs_, this);
    box.exec();
}

void TMainForm::mnu_ReferenceClick() {
    showManual(QString());
}

void TMainForm::showManual(const QString& anchor) {
    // The manual file depends on whether a language file is loaded. With none found, nothing is
    // shown; the help window is created on first use and reused afterwards.
    const QString manual = chooseManualFile(languageLoaded_);
    if (manual.isEmpty()) return;
    if (!helpWindow_) helpWindow_ = new HelpWindow(this);
    helpWindow_->showManual(manual, anchor);
}

// Without a configured address the manual's page about the project stands in, so the command never
// points at a dead address.
void TMainForm::mnu_GoSiteAuthorClick() {
    const QString address = QStringLiteral(SCRIVORA_AUTHOR_URL);
    if (!address.isEmpty()) {
        // The address comes from the SCRIVORA_AUTHOR_URL build option and is opened through
        // linkOpener_.
        linkOpener_(QUrl(address));
        return;
    }
    showManual(QStringLiteral("about"));
}

}  // namespace scrivora
