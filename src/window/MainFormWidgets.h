/*
 * Gathers pointers to the main window's widgets, menus and actions into one value that can be
 * passed to free functions such as lockEditor. Every pointer starts as null, and those functions
 * dereference them without checking, so a member must be set before a function that reads it is
 * called. FormatControls is the only member held by value, which is why its header is the only one
 * included.
 */
#pragma once

#include "editor/FormatControls.h"

#include <array>

// The struct holds only pointers, so declarations are enough. Code that calls through a member
// includes the full header itself, as EditorLock.cpp does.
class QAction;
class QComboBox;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QWidget;

namespace scrivora {

// The program's own classes are declared the same way, for the same reason.
class PanelStatusBar;
class RecordEditor;
class RecordTree;
class TagPanel;

// The controls of the main window, named as the rest of the program knows them.
struct MainFormWidgets {
    QWidget* Panel1 = nullptr;
    RecordTree* TreeView1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel2 = nullptr;
    TagPanel* PanelTags = nullptr;
    // lockEditor reads isReadOnly through this pointer.
    RecordEditor* RichEdit_Content = nullptr;
    // lockEditor passes StatusBar1, mnu_Lock and LockButton to EditingModeSwitch by reference,
    // together with the editor.
    PanelStatusBar* StatusBar1 = nullptr;

    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QToolButton* HideShowButton = nullptr;
    QToolButton* NewDocumentButton = nullptr;
    QToolButton* OpenFileButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* UndoButton = nullptr;
    QToolButton* RedoButton = nullptr;
    QToolButton* CutButton = nullptr;
    QToolButton* CopyButton = nullptr;
    QToolButton* PasteButton = nullptr;
    // Dereferenced by lockEditor together with mnu_Lock.
    QToolButton* LockButton = nullptr;
    QToolButton* WordWrapButton = nullptr;
    QComboBox* ZoomViewRTF = nullptr;
    // The character formatting controls of ToolBar2 and the paragraph buttons of ToolBar3.
    FormatControls formatting;

    QAction* mnu_Search = nullptr;
    QAction* mnu_ReplaceCurrentRecord = nullptr;
    QToolButton* ReplaceButton = nullptr;

    QMenu* mnu_File = nullptr;
    QAction* mnu_NewDocument = nullptr;
    QAction* mnu_Open = nullptr;
    QMenu* mnu_RecentDocuments = nullptr;
    QAction* mnu_ClearRecentDocuments = nullptr;
    QAction* mnu_Save = nullptr;
    QAction* mnu_SaveAs = nullptr;
    QAction* mnu_CloseFile = nullptr;
    QAction* mnu_RestoreFromBackup = nullptr;
    QAction* mnu_ConvertFileToNewFormat = nullptr;
    QAction* mnu_MergeDocument = nullptr;
    QAction* mnu_ExportToRTF = nullptr;
    QAction* mnu_Export = nullptr;
    QAction* mnu_Import = nullptr;
    QAction* mnu_CryptFile = nullptr;
    QAction* mnu_ChangePasswordFile = nullptr;
    QAction* mnu_DeCryptFile = nullptr;
    QAction* mnu_PrintTopic = nullptr;
    QAction* mnu_Exit = nullptr;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Undo = nullptr;
    QAction* mnu_Redo = nullptr;
    QAction* mnu_Copy = nullptr;
    QAction* mnu_Cut = nullptr;
    QAction* mnu_Paste = nullptr;
    QMenu* mnu_View = nullptr;
    QAction* mnu_HideShowTree = nullptr;
    // Dereferenced by lockEditor together with LockButton.
    QAction* mnu_Lock = nullptr;
    QAction* mnu_PanelTags = nullptr;
    QMenu* mnu_Format = nullptr;
    QAction* mnu_Font = nullptr;
    QAction* mnu_ParagraphSettings = nullptr;

    QMenu* PopupMenu_TreeView = nullptr;
    QAction* mnu_tree_CryptRecord = nullptr;
    QAction* mnu_tree_ChangePasswordRecord = nullptr;
    QAction* mnu_tree_DeCryptRecord = nullptr;

    QAction* mnu_tree_AddElement = nullptr;
    QAction* mnu_tree_AddInsideElement = nullptr;
    QAction* mnu_tree_EditNameElement = nullptr;
    QAction* mnu_tree_InsertDateTime = nullptr;
    QAction* mnu_tree_DeleteElement = nullptr;
    QAction* mnu_tree_MoveUp = nullptr;
    QAction* mnu_tree_MoveDown = nullptr;
    QAction* mnu_tree_MoveUpLevel = nullptr;
    QAction* mnu_tree_MoveDownLevel = nullptr;
    QAction* mnu_tree_ExpandAll = nullptr;
    QAction* mnu_tree_CollapseAll = nullptr;
    QAction* mnu_tree_LinksToRecord = nullptr;
    QAction* mnu_WordWrap = nullptr;

    QMenu* PopupMenu_RichEdit = nullptr;
    QAction* mnu_rtf_Copy = nullptr;
    QAction* mnu_rtf_Cut = nullptr;
    QAction* mnu_rtf_Paste = nullptr;
    QAction* mnu_rtf_Undo = nullptr;
    QAction* mnu_rtf_Redo = nullptr;
    QAction* mnu_rtf_SelectAll = nullptr;
    QAction* mnu_rtf_Font = nullptr;
    QAction* mnu_rtf_ParagraphSettings = nullptr;

    // Inserting content and printing. The table items run from 2 to 10 columns: [0] is 2x10.
    QToolButton* TableInsertButton = nullptr;
    QMenu* PopupMenu_TableInsert = nullptr;
    // The braces start all nine as null. Item i has i + 2 columns, so [8] has 10.
    std::array<QAction*, 9> TableInsertItems{};
    QMenu* mnu_InsertTable = nullptr;
    // Indexed in the same way as TableInsertItems.
    std::array<QAction*, 9> mnu_InsertTableItems{};
    QToolButton* InsertHyperLinkButton = nullptr;
    QAction* mnu_InsertHyperLinkOnText = nullptr;
    QToolButton* LinkToFileButton = nullptr;
    QAction* mnu_LinkToFile = nullptr;
    // Links between the records of the document.
    QAction* mnu_LinkToRecord = nullptr;
    QAction* mnu_rtf_LinkToRecord = nullptr;
    QAction* mnu_rtf_LinksToRecord = nullptr;
    QToolButton* ImportFileButton = nullptr;
    QAction* mnu_ImportFile = nullptr;
    QAction* mnu_PasteNoneFormat = nullptr;
    QAction* mnu_rtf_PasteNoneFormat = nullptr;
    QToolButton* PrintButton = nullptr;
    QAction* mnu_rtf_Print = nullptr;
    QAction* mnu_rtf_ExportToRTF = nullptr;

    // Tools and Help menus.
    QMenu* mnu_Options = nullptr;
    QAction* mnu_Settings = nullptr;
    QAction* mnu_SpellCheck = nullptr;
    QMenu* mnu_SpellDictionaries = nullptr;
    QToolButton* OptionButton = nullptr;
    QMenu* mnu_Help = nullptr;
    QAction* mnu_Reference = nullptr;
    QAction* mnu_GoSiteAuthor = nullptr;
    QAction* mnu_About = nullptr;

    QSystemTrayIcon* TrayIcon = nullptr;
    QMenu* TrayPopupMenu = nullptr;
    QAction* mnu_tray_Exit = nullptr;
};

}  // namespace scrivora
