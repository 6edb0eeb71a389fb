#pragma once

#include "filemenu/DocumentCommands.h"
#include "filemenu/SessionKeeper.h"
#include "window/DocumentState.h"
#include "window/DocumentWindow.h"
#include "window/MainFormWidgets.h"
#include "records/TreeVisibility.h"
#include "dialogs/UserDialogs.h"
#include "language/LanguageFile.h"
#include "settings/TConfig.h"

#include "editor/ContentInsertion.h"
#include "editor/EditCommands.h"
#include "editor/EditingModeSwitch.h"
#include "editor/CharacterFormatCommands.h"
#include "editor/EditorZoom.h"
#include "editor/LinkOpener.h"
#include "editor/ParagraphCommands.h"
#include "editor/WordWrapSwitch.h"
#include "encryption/RecordEncryption.h"
#include "records/RecordSwitcher.h"
#include "records/TreeCommandNode.h"

#include <QMainWindow>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QTextEdit;

namespace scrivora {

class DiskChangeBar;
class DiskWatch;
class DocumentSafetyNet;
class FileEncryption;
class HelpWindow;
class RecoveryKeeper;
class DocumentImport;
class TreeNode;
class TDialogSettings;
class TSearchForm;
class UndoFollowsFocus;

// The main window: owns the controls, the open document and the settings, and hands every command to
// the class of its subsystem.
class TMainForm : public QMainWindow, public DocumentWindow {
    Q_OBJECT
    friend class MainFormConnections;

public:
    // `arguments` are the command line without the program name; the first names a document to open.
    // `stateFile` keeps the recent documents, the place in each and the window's layout from one run to
    // the next; without it nothing is remembered.
    TMainForm(UserDialogs& dialogs, const QStringList& arguments, const QString& stateFile = QString(),
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The search window is made after the main window; Esc hides it.
    void setSearchForm(TSearchForm* searchForm) { searchForm_ = searchForm; }

    // Document commands.
    void OpenDocumentFile(const QString& fileName);
    bool LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) override;
    bool SaveDocument(bool saveAs) override;
    bool IsDocumentChanged() const override;
    void mnu_NewDocumentClick();
    void mnu_OpenClick();
    void mnu_SaveClick();
    void mnu_SaveAsClick();
    void mnu_CloseFileClick();
    void mnu_ConvertFileToNewFormatClick();
    void mnu_MergeDocumentClick();
    // Lists the document's backups; the chosen one replaces the document (after the save question) as
    // a changed document bound to the document's file.
    void mnu_RestoreFromBackupClick();

    // Window lifecycle.
    // With no document open once the program has started, the newest recovery copy that no open of
    // its document asked about is offered: of a document not reopened at start, or of a new one.
    void offerRecoveryAtStart();
    bool FormCloseQuery();
    void WMDropFiles(const QStringList& fileNames);
    void TrayIconClick();
    void mnu_ExitClick();
    void mnu_tray_ExitClick();

    // Records: the store into the record being left, and the showing of the selected one.
    // False when the record being left could not be stored: the selection must stay on it.
    bool TreeView1Changing(bool allowChange);
    void TreeView1Click();
    // Switches the editor between editing and read-only mode.
    void mnu_LockClick();
    // Status panel 0 follows the caret while the editor is in editing mode.
    void ShowCaretPosition();

    // Tag panel.
    void mnu_PanelTagsClick();
    void HidePanelTagsClick();

    // Encryption of the shown record.
    void mnu_tree_CryptRecordClick();
    void mnu_tree_ChangePasswordRecordClick();
    void mnu_tree_DeCryptRecordClick();

    // Encryption of the whole document.
    void mnu_CryptFileClick();
    void mnu_ChangePasswordFileClick();
    void mnu_DeCryptFileClick();

    // Record search and replace in the shown record.
    void mnu_SearchClick();
    // Marks every occurrence of `SearchText` in `RichEdit`; the marks alone do not make the record count
    // as changed. Always true.
    bool SearchForText_AndSelect(QTextEdit* RichEdit, const QString& SearchText);
    // Shows the node at `nodeIndex` of the tree's top-down order as a click would and, unless
    // `markText` is null, marks `markText` in it. Nothing happens when no node has that index.
    void showSearchResult(int nodeIndex, const QString& markText);
    void mnu_ReplaceCurrentRecordClick();
    void ReplaceButtonClick();

    // Tree editing and moving.
    void mnu_tree_AddElementClick();
    void mnu_tree_AddInsideElementClick();
    void mnu_tree_EditNameElementClick();
    void mnu_tree_InsertDateTimeClick();
    void mnu_tree_DeleteElementClick();
    void mnu_tree_MoveUpClick();
    void mnu_tree_MoveDownClick();
    void mnu_tree_MoveUpLevelClick();
    void mnu_tree_MoveDownLevelClick();
    void mnu_tree_ExpandAllClick();
    void mnu_tree_CollapseAllClick();
    void TreeView1Edited(TreeNode Node, const QString& S);
    // Undo and redo act on the document's steps while the tree has the focus, else on the editor.
    void mnu_UndoClick();
    void mnu_RedoClick();
    // Shows the record at the zoom chosen in the zoom list.
    void ZoomViewRTFCloseUp();
    // How clicked links are opened; the desktop's default handler unless replaced.
    void setLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }
    // Whether the desktop shows tray icons; asked each time the window is minimised.
    void setTrayCheck(std::function<bool()> check) { trayAvailable_ = std::move(check); }
    // The folder of the program, where file dialogs start when it is writable.
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Inserting content, printing and export.
    void TableInsertButtonClick();
    void TableInsertClick(int columns);
    void mnu_InsertHyperLinkOnTextClick();
    void mnu_LinkToFileClick();
    // Links between records: insert one, follow a clicked one, list those that lead to a record.
    void mnu_LinkToRecordClick();
    void followRecordLink(const QString& uid);
    void showLinksTo(TreeNode node);
    void mnu_ImportFileClick();
    void mnu_PasteNoneFormatClick();
    void mnu_PrintTopicClick();
    void mnu_ExportToRTFClick();
    // The whole document, the selected node's subtree or the shown record in another program's format.
    void mnu_ExportClick();
    void mnu_ImportClick();
    void showImported(pugi::xml_node container);
    DocumentImport& documentImport() { return *import_; }

    // Settings and language.
    void ReadSettings();
    void SaveSettings();
    void LoadLanguage(const QString& lang);
    bool isLanguageLoaded() const { return languageLoaded_; }
    QString GetLangDataString(const QString& id, const QString& prop) const;
    const TConfig& config() const { return Config_; }
    // A fresh settings dialog working on Config; saving it writes the settings and applies the font.
    TDialogSettings* makeDialogSettings();

    // Tools and Help menus.
    void mnu_SettingsClick();
    void mnu_ReferenceClick();
    void mnu_GoSiteAuthorClick();
    void mnu_AboutClick();
    HelpWindow* helpWindow() const { return helpWindow_; }
    RecoveryKeeper& recovery();
    DiskChangeBar& diskChangeBar() { return *diskBar_; }
    DiskWatch& diskWatch();

    // What the subsystems work on.
    const MainFormWidgets& widgets() const { return widgets_; }
    DocumentState& document() { return document_; }
    const DocumentState& document() const { return document_; }
    UserDialogs& dialogs() { return dialogs_; }
    const QString& baseCaption() const override { return baseCaption_; }
    FileDialogRequest openDialogRequest() const override;
    FileDialogRequest saveDialogRequest() const;
    // The save dialog of the RTF export, with the title and filter the language file left it.
    const FileDialogRequest& exportDialog() const { return SaveDialog_Topic_; }
    void showNoDocument() override;
    // A document opened read-only says so after its name.
    void showCaption(const QString& caption) override;

signals:
    // The window accepted its closing; the program ends with it.
    void windowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void applyConfiguredFont();
    void chooseInterfaceLanguage();
    void startSpelling();
    void reportLanguageFailure(const QString& lang, const QString& reason);
    void showManual(const QString& anchor);
    void openFromCommandLine(const QStringList& words);
    void showTreePopupMenu(const QPoint& position);
    FileEncryption fileEncryption();
    RecordEncryption recordEncryption();
    TreeCommandParts treeCommandParts();
    void hideToTray();
    void hideSearchForm();
    EditingModeSwitch editingModeSwitch();
    RecordSwitcher recordSwitcher();
    DocumentCommands documentCommands();
    SessionKeeper sessionKeeper();
    EditorZoom editorZoom();
    WordWrapSwitch wordWrapSwitch();
    TreeVisibility treeVisibility();
    EditCommands editCommands();
    CharacterFormatCommands characterFormatCommands();
    ParagraphCommands paragraphCommands();
    // The formatting tool bars follow the text at the caret.
    void RichEdit_ContentSelectionChange();
    ContentInsertion contentInsertion();

    UserDialogs& dialogs_;
    MainFormWidgets widgets_;
    DocumentState document_;
    SessionState session_;
    LanguageFile XMLlang_;
    bool languageLoaded_ = false;
    TConfig Config_;
    HelpWindow* helpWindow_ = nullptr;
    DiskChangeBar* diskBar_ = nullptr;
    DocumentSafetyNet* safety_ = nullptr;
    DocumentImport* import_ = nullptr;
    QString baseCaption_;
    FileDialogRequest OpenDialog_;
    FileDialogRequest SaveDialog_;
    FileDialogRequest SaveDialog_Topic_;
    TSearchForm* searchForm_ = nullptr;
    UndoFollowsFocus* undoFocus_ = nullptr;
    LinkOpener linkOpener_ = openLinkWithDesktop;
    std::function<bool()> trayAvailable_ = &QSystemTrayIcon::isSystemTrayAvailable;
    QString programFolder_;
    QString triedAtStart_;  // what the start tried to open: named on the command line, or the last one
};

}  // namespace scrivora
