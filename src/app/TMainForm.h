#pragma once

#include "app/DocumentState.h"
#include "app/MainFormWidgets.h"
#include "app/TreeVisibility.h"
#include "dialogs/UserDialogs.h"
#include "language/LanguageFile.h"
#include "settings/TConfig.h"

#include "editor/EditCommands.h"
#include "editor/EditingModeSwitch.h"
#include "editor/EditorZoom.h"
#include "editor/LinkOpener.h"
#include "editor/WordWrapSwitch.h"

#include <QMainWindow>

namespace scrivora {

class HelpWindow;
class RecordTreeItem;
class TDialogSettings;
class TSearchForm;

// The main window: owns the controls, the open document and the settings, and hands every command to
// the class of its subsystem.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `arguments` are the command line without the program name; the first names a document to open.
    TMainForm(UserDialogs& dialogs, const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The search window is made after the main window; Esc hides it.
    void setSearchForm(TSearchForm* searchForm) { searchForm_ = searchForm; }

    // Document commands.
    void OpenDocumentFile(const QString& fileName);
    bool LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt);
    void SaveDocument(bool saveAs);
    bool IsDocumentChanged() const;
    void mnu_NewDocumentClick();
    void mnu_OpenClick();
    void mnu_SaveClick();
    void mnu_SaveAsClick();
    void mnu_CloseFileClick();
    void mnu_ConvertFileToNewFormatClick();

    // Window lifecycle.
    bool FormCloseQuery();
    void WMDropFiles(const QStringList& fileNames);
    void TrayIconClick();
    void mnu_ExitClick();
    void mnu_tray_ExitClick();

    // Records: the store into the record being left, and the showing of the selected one.
    void TreeView1Changing(bool allowChange);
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
    void TreeView1Edited(RecordTreeItem* Node, const QString& S);
    // Shows the record at the zoom chosen in the zoom list.
    void ZoomViewRTFCloseUp();
    // How clicked links are opened; the desktop's default handler unless replaced.
    void setLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }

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

    // What the subsystems work on.
    const MainFormWidgets& widgets() const { return widgets_; }
    DocumentState& document() { return document_; }
    const DocumentState& document() const { return document_; }
    UserDialogs& dialogs() { return dialogs_; }
    const QString& baseCaption() const { return baseCaption_; }
    FileDialogRequest openDialogRequest() const;
    FileDialogRequest saveDialogRequest() const;
    // Empties the tree, the editor and the document state, and shows the caption of no document.
    void showNoDocument();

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
    void connectSettingsAndHelpCommands();
    void chooseInterfaceLanguage();
    void reportLanguageFailure(const QString& lang, const QString& reason);
    void showManual(const QString& anchor);
    void openFromCommandLine(const QStringList& arguments);
    void connectCommands();
    void connectRecordCommands();
    void connectTreeCommands();
    void showTreePopupMenu(const QPoint& position);
    void connectEditorCommands();
    void connectViewCommands();
    void hideToTray();
    void hideSearchForm();
    EditingModeSwitch editingModeSwitch();
    EditorZoom editorZoom();
    WordWrapSwitch wordWrapSwitch();
    TreeVisibility treeVisibility();
    EditCommands editCommands();

    UserDialogs& dialogs_;
    MainFormWidgets widgets_;
    DocumentState document_;
    LanguageFile XMLlang_;
    bool languageLoaded_ = false;
    TConfig Config_;
    HelpWindow* helpWindow_ = nullptr;
    QString baseCaption_;
    FileDialogRequest OpenDialog_;
    FileDialogRequest SaveDialog_;
    TSearchForm* searchForm_ = nullptr;
    LinkOpener linkOpener_ = openLinkWithDesktop;
};

}  // namespace scrivora
