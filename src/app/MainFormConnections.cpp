/*
 * Connects the main window's menu items, tool buttons, tree and editor signals and key shortcuts
 * to TMainForm handlers. Where a handler is not on the form, a lambda instead fetches or builds a
 * helper object (edit, format, zoom, tree, link commands) and calls one method on it. connectAll
 * runs the two top-level groups, and connectCommands wires the file commands before calling each
 * per-area method in turn. Every connect reads widget pointers from form_.widgets_ at that moment,
 * so the layout must already be built. The form is the context object of every connection, so Qt
 * drops them when the form is destroyed.
 */
#include "app/MainFormConnections.h"

#include "app/TMainForm.h"
#include "editor/EditorLinks.h"
#include "editor/FontSizeUpDown.h"
#include "editor/RecordEditor.h"
#include "filemenu/RecentDocumentsMenu.h"
#include "records/RecordTree.h"
#include "records/TagPanel.h"
#include "records/TreeDropCommand.h"
#include "records/TreeMenuItems.h"
#include "rtf/RtfFragments.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QToolButton>

#include <tuple>

namespace scrivora {

// Each call adds a further set of connections, so calling this twice would run every handler twice
// per click.
void MainFormConnections::connectAll() {
    connectCommands();
    connectTreeCommands();
}

void MainFormConnections::connectCommands() {
    // A pointer rather than the reference, so lambdas can capture the form by value and the
    // connect calls get a context object.
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    QObject::connect(w.mnu_NewDocument, &QAction::triggered, f, &TMainForm::mnu_NewDocumentClick);
    QObject::connect(w.NewDocumentButton, &QToolButton::clicked, f, &TMainForm::mnu_NewDocumentClick);
    QObject::connect(w.mnu_Open, &QAction::triggered, f, &TMainForm::mnu_OpenClick);
    QObject::connect(w.OpenFileButton, &QToolButton::clicked, f, &TMainForm::mnu_OpenClick);
    // The recent-documents menu gets the menu, its clear item, the session and the dialogs, and
    // opens a chosen file through OpenDocumentFile.
    new RecentDocumentsMenu(*w.mnu_RecentDocuments, *w.mnu_ClearRecentDocuments, f->session_, f->dialogs_,
                            [f](const QString& fileName) { f->OpenDocumentFile(fileName); });
    QObject::connect(w.mnu_Save, &QAction::triggered, f, &TMainForm::mnu_SaveClick);
    QObject::connect(w.SaveButton, &QToolButton::clicked, f, &TMainForm::mnu_SaveClick);
    QObject::connect(w.mnu_SaveAs, &QAction::triggered, f, &TMainForm::mnu_SaveAsClick);
    QObject::connect(w.mnu_CloseFile, &QAction::triggered, f, &TMainForm::mnu_CloseFileClick);
    QObject::connect(w.mnu_RestoreFromBackup, &QAction::triggered, f, &TMainForm::mnu_RestoreFromBackupClick);
    QObject::connect(w.mnu_ConvertFileToNewFormat, &QAction::triggered, f,
            &TMainForm::mnu_ConvertFileToNewFormatClick);
    QObject::connect(w.mnu_MergeDocument, &QAction::triggered, f, &TMainForm::mnu_MergeDocumentClick);
    QObject::connect(w.mnu_Exit, &QAction::triggered, f, &TMainForm::mnu_ExitClick);
    QObject::connect(w.mnu_tray_Exit, &QAction::triggered, f, &TMainForm::mnu_tray_ExitClick);
    // Only a single click (Trigger) calls TrayIconClick; a double click, the context-menu request
    // and a middle click do nothing here.
    QObject::connect(w.TrayIcon, &QSystemTrayIcon::activated, f, [f](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) f->TrayIconClick();
    });
    // The per-area groups follow the file commands; their order does not matter except where two
    // handlers share a signal, as in connectFormatCommands.
    connectRecordCommands();
    connectEditorCommands();
    connectViewCommands();
    connectSearchCommands();
    connectFormatCommands();
    connectParagraphCommands();
    connectInsertCommands();
    connectSettingsAndHelpCommands();
    // With the default window context, Escape calls hideSearchForm wherever focus is inside the
    // main window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), f);
    QObject::connect(escape, &QShortcut::activated, f, &TMainForm::hideSearchForm);
}

// The tree's change event stores the record being left before the click shows the new one.
void MainFormConnections::connectRecordCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    // A click whose selection change was refused leaves the selection on the shown record: the
    // clicked node is then not shown.
    QObject::connect(w.TreeView1, &RecordTree::itemClicked, f, [f](const TreeNode& item) {
        if (item == f->widgets_.TreeView1->currentItem()) f->TreeView1Click();
    });
    QObject::connect(w.TreeView1, &RecordTree::currentItemChanged, f, [f] {
        // TreeView1Changing returns false to refuse leaving the shown record. keepSelectionOn then
        // moves the selection back to document_.currentNode, which the itemClicked check above
        // relies on.
        if (!f->TreeView1Changing(true)) f->widgets_.TreeView1->keepSelectionOn(f->document_.currentNode);
    });
    // Releasing a selection key shows the selected record just as a click does.
    QObject::connect(w.TreeView1, &RecordTree::selectionKeyReleased, f, &TMainForm::TreeView1Click);
    // Both signals are used so the caret position display follows plain moves as well as
    // selections.
    QObject::connect(w.RichEdit_Content, &QTextEdit::cursorPositionChanged, f, &TMainForm::ShowCaretPosition);
    QObject::connect(w.RichEdit_Content, &QTextEdit::selectionChanged, f, &TMainForm::ShowCaretPosition);
    // The menu item shows or hides the tag panel directly, while the panel's own hide button goes
    // through the form's handler.
    QObject::connect(w.mnu_PanelTags, &QAction::toggled, w.PanelTags, &QWidget::setVisible);
    QObject::connect(w.PanelTags->hideButton(), &QPushButton::clicked, f, &TMainForm::HidePanelTagsClick);
    // customContextMenuRequested is emitted only under CustomContextMenu, so the policy must be
    // set for the tree popup to appear.
    w.TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w.TreeView1, &QWidget::customContextMenuRequested, f, &TMainForm::showTreePopupMenu);
    QObject::connect(w.mnu_tree_CryptRecord, &QAction::triggered, f, &TMainForm::mnu_tree_CryptRecordClick);
    QObject::connect(w.mnu_tree_ChangePasswordRecord, &QAction::triggered, f,
            &TMainForm::mnu_tree_ChangePasswordRecordClick);
    QObject::connect(w.mnu_tree_DeCryptRecord, &QAction::triggered, f, &TMainForm::mnu_tree_DeCryptRecordClick);
}

void MainFormConnections::connectTreeCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    // Each row pairs a tree menu item with its form handler, so a new tree command needs only one
    // more row here.
    const std::pair<QAction*, void (TMainForm::*)()> commands[] = {
        {w.mnu_tree_AddElement, &TMainForm::mnu_tree_AddElementClick},
        {w.mnu_tree_AddInsideElement, &TMainForm::mnu_tree_AddInsideElementClick},
        {w.mnu_tree_EditNameElement, &TMainForm::mnu_tree_EditNameElementClick},
        {w.mnu_tree_InsertDateTime, &TMainForm::mnu_tree_InsertDateTimeClick},
        {w.mnu_tree_DeleteElement, &TMainForm::mnu_tree_DeleteElementClick},
        {w.mnu_tree_MoveUp, &TMainForm::mnu_tree_MoveUpClick},
        {w.mnu_tree_MoveDown, &TMainForm::mnu_tree_MoveDownClick},
        {w.mnu_tree_MoveUpLevel, &TMainForm::mnu_tree_MoveUpLevelClick},
        {w.mnu_tree_MoveDownLevel, &TMainForm::mnu_tree_MoveDownLevelClick},
        {w.mnu_tree_ExpandAll, &TMainForm::mnu_tree_ExpandAllClick},
        {w.mnu_tree_CollapseAll, &TMainForm::mnu_tree_CollapseAllClick},
    };
    for (const auto& [action, handler] : commands) QObject::connect(action, &QAction::triggered, f, handler);
    QObject::connect(w.TreeView1, &RecordTree::labelEdited, f, &TMainForm::TreeView1Edited);
    // The rename key starts the same label edit as the menu item.
    QObject::connect(w.TreeView1, &RecordTree::renameKeyReleased, f, &TMainForm::mnu_tree_EditNameElementClick);
    QObject::connect(w.TreeView1, &RecordTree::nodeDropped, f, [f](const TreeDrop& drop) {
        // A TreeDropCommand is built for each drop from the current tree parts. The callback gives
        // the drop the same leave-record check that a selection change uses.
        TreeDropCommand(f->treeCommandParts(), [f] { return f->TreeView1Changing(true); }).TreeView1DragDrop(drop);
    });
    QObject::connect(w.TreeView1, &RecordTree::nodeDragEnded, f, [f] {
        // After a drag, if the selected node is no longer the shown record, that node is shown as
        // if clicked.
        if (f->widgets_.TreeView1->selectedNode() != f->document_.currentNode) f->TreeView1Click();
    });
    QObject::connect(w.TreeView1, &RecordTree::nodeRemoving, f, [f](TreeNode node) {
        // forgetShownNodeWithin is true when the removed node is the shown record or one of its
        // ancestors. currentNode is then already cleared, and showNoRecord empties the view.
        if (f->document_.forgetShownNodeWithin(node)) f->recordSwitcher().showNoRecord();
    });
    QObject::connect(w.PopupMenu_TreeView, &QMenu::aboutToShow, f,
            [f] { TreeMenuItems(f->widgets_, f->treeCommandParts(), f->recordEncryption()).enableForSelectedNode(); });
    QObject::connect(w.PopupMenu_TreeView, &QMenu::aboutToHide, f, [f] {
        // On hiding, every item is enabled again, so no action is left disabled after the popup
        // closes.
        TreeMenuItems(f->widgets_, f->treeCommandParts(), f->recordEncryption()).enableAll();
    });
}

// Each command runs from its Edit menu item, its tool button and the editor's own menu.
void MainFormConnections::connectEditorCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    // item and button may be null and are then skipped; popupItem is always connected. command is
    // a member pointer into EditCommands.
    const auto bind = [f](QAction* item, QToolButton* button, QAction* popupItem, auto command) {
        // editCommands() is called at each click, not when the connection is made.
        const auto run = [f, command] { (f->editCommands().*command)(); };
        if (item) QObject::connect(item, &QAction::triggered, f, run);
        if (button) QObject::connect(button, &QToolButton::clicked, f, run);
        QObject::connect(popupItem, &QAction::triggered, f, run);
    };
    // The editor popup's Undo and Redo go to EditCommands, while the main menu items and buttons
    // below go to the form's own handlers.
    bind(nullptr, nullptr, w.mnu_rtf_Undo, &EditCommands::mnu_UndoClick);
    bind(nullptr, nullptr, w.mnu_rtf_Redo, &EditCommands::mnu_RedoClick);
    for (auto [item, button, handler] : {std::tuple(w.mnu_Undo, w.UndoButton, &TMainForm::mnu_UndoClick),
                                         std::tuple(w.mnu_Redo, w.RedoButton, &TMainForm::mnu_RedoClick)}) {
        QObject::connect(item, &QAction::triggered, f, handler);
        QObject::connect(button, &QToolButton::clicked, f, handler);
    }
    // Redo answers the key of the desktop's convention as well as Ctrl+Y.
    w.mnu_Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    bind(w.mnu_Copy, w.CopyButton, w.mnu_rtf_Copy, &EditCommands::mnu_CopyClick);
    bind(w.mnu_Cut, w.CutButton, w.mnu_rtf_Cut, &EditCommands::mnu_CutClick);
    bind(w.mnu_Paste, w.PasteButton, w.mnu_rtf_Paste, &EditCommands::mnu_PasteClick);
    // Select All exists only in the editor's popup menu.
    bind(nullptr, nullptr, w.mnu_rtf_SelectAll, &EditCommands::mnu_rtf_SelectAllClick);
    w.RichEdit_Content->setPopupMenu(w.PopupMenu_RichEdit);
    // Files dropped onto the editor go to WMDropFiles.
    QObject::connect(w.RichEdit_Content, &RecordEditor::documentDropped, f, &TMainForm::WMDropFiles);
    QObject::connect(w.RichEdit_Content, &RecordEditor::linkClicked, f,
            [f](const QString& link, Qt::MouseButton button) {
                // An EditorLinks is built for each click. Links to records come back through
                // followRecordLink with the record's uid.
                EditorLinks(f->linkOpener_, f->dialogs_, [f](const QString& uid) { f->followRecordLink(uid); })
                    .RichEdit_ContentURLClick(link, button);
            });
}

void MainFormConnections::connectViewCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    QObject::connect(w.mnu_Lock, &QAction::triggered, f, &TMainForm::mnu_LockClick);
    // The tool button goes through editingModeSwitch, while the menu item uses the form's
    // mnu_LockClick.
    QObject::connect(w.LockButton, &QToolButton::clicked, f, [f] { f->editingModeSwitch().LockButtonClick(); });
    QObject::connect(w.mnu_HideShowTree, &QAction::triggered, f,
            [f] { f->treeVisibility().mnu_HideShowTreeClick(); });
    QObject::connect(w.HideShowButton, &QToolButton::clicked, f,
            [f] { f->treeVisibility().HideShowButtonClick(); });
    // Wrapping a zoomed text may take the zoom back to 100 %; the chosen zoom is then applied again
    // as far as the wrapped text can take it.
    QObject::connect(w.mnu_WordWrap, &QAction::triggered, f, [f] {
        f->wordWrapSwitch().mnu_WordWrapClick();
        f->editorZoom().ZoomViewRTFCloseUp();
    });
    QObject::connect(w.WordWrapButton, &QToolButton::clicked, f, [f] {
        f->wordWrapSwitch().WordWrapButtonClick();
        f->editorZoom().ZoomViewRTFCloseUp();
    });
    // activated fires only when the user picks an entry, not when code changes the index, so
    // setting the zoom from code does not loop back here.
    QObject::connect(w.ZoomViewRTF, &QComboBox::activated, f, &TMainForm::ZoomViewRTFCloseUp);
    // wheelTurned passes the raw buttons and modifiers, whereas zoomWheelTurned passes a signed
    // notch count straight to zoomByWheel.
    QObject::connect(w.RichEdit_Content, &RecordEditor::wheelTurned, f,
            [f](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                f->editorZoom().RichEdit_ContentMouseWheel(buttons, modifiers);
            });
    QObject::connect(w.RichEdit_Content, &RecordEditor::zoomWheelTurned, f,
            [f](int notches) { f->editorZoom().zoomByWheel(notches); });
    connectZoomKeys();
}

// Ctrl+Plus and Ctrl+Minus step through the zoom list as the wheel does; Ctrl+= is Ctrl+Plus on
// keyboards where the plus needs Shift.
void MainFormConnections::connectZoomKeys() {
    TMainForm* const f = &form_;
    // Each key maps to the notch count zoomByWheel receives: +1 for both plus keys and -1 for
    // minus.
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}};
    for (const auto& [sequence, notches] : keys) {
        // Parented to the form with the default window context, so the keys work anywhere in the
        // main window.
        auto* shortcut = new QShortcut(sequence, f);
        QObject::connect(shortcut, &QShortcut::activated, f,
                [f, step = notches] { f->editorZoom().zoomByWheel(step); });
    }
}

void MainFormConnections::connectSearchCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    // The file encryption items are wired here together with search and replace.
    QObject::connect(w.mnu_CryptFile, &QAction::triggered, f, &TMainForm::mnu_CryptFileClick);
    QObject::connect(w.mnu_ChangePasswordFile, &QAction::triggered, f, &TMainForm::mnu_ChangePasswordFileClick);
    QObject::connect(w.mnu_DeCryptFile, &QAction::triggered, f, &TMainForm::mnu_DeCryptFileClick);
    QObject::connect(w.mnu_Search, &QAction::triggered, f, &TMainForm::mnu_SearchClick);
    QObject::connect(w.mnu_ReplaceCurrentRecord, &QAction::triggered, f, &TMainForm::mnu_ReplaceCurrentRecordClick);
    QObject::connect(w.ReplaceButton, &QToolButton::clicked, f, &TMainForm::ReplaceButtonClick);
}

void MainFormConnections::connectFormatCommands() {
    TMainForm* const f = &form_;
    const FormatControls& c = form_.widgets_.formatting;
    // textActivated passes the chosen font name, and fires only on a user choice.
    QObject::connect(c.ComboBox_ListFonts, &QComboBox::textActivated, f,
            [f](const QString& name) { f->characterFormatCommands().ComboBox_ListFontsClick(name); });
    QObject::connect(c.UpDownFontSize, &FontSizeUpDown::clicked, f,
            [f] { f->characterFormatCommands().UpDownFontSizeClick(); });
    // Each row pairs a format button with its CharacterFormatCommands member, called through the
    // same lambda shape.
    const std::pair<QToolButton*, void (CharacterFormatCommands::*)()> buttons[] = {
        {c.BoldFont, &CharacterFormatCommands::BoldFontClick},
        {c.ItalicFont, &CharacterFormatCommands::ItalicFontClick},
        {c.UnderlineFont, &CharacterFormatCommands::UnderlineFontClick},
        {c.StrikeoutFont, &CharacterFormatCommands::StrikeoutFontClick},
        {c.SupscriptFont, &CharacterFormatCommands::SupscriptFontClick},
        {c.SubscriptFont, &CharacterFormatCommands::SubscriptFontClick},
        {c.FontColorSelect, &CharacterFormatCommands::FontColorSelectClick},
        {c.BackgroundColorFontSelect, &CharacterFormatCommands::BackgroundColorFontSelectClick},
    };
    for (const auto& [button, handler] : buttons)
        QObject::connect(button, &QToolButton::clicked, f, [f, handler] { (f->characterFormatCommands().*handler)(); });
    // The main menu's Font item and the editor popup's Font item open the same command.
    for (QAction* item : {f->widgets_.mnu_Font, f->widgets_.mnu_rtf_Font})
        QObject::connect(item, &QAction::triggered, f, [f] { f->characterFormatCommands().mnu_FontClick(); });
    const MainFormWidgets& w = form_.widgets_;
    // These are the same two editor signals already connected to ShowCaretPosition. Qt calls slots
    // in connection order, so ShowCaretPosition runs first and then
    // RichEdit_ContentSelectionChange.
    QObject::connect(w.RichEdit_Content, &QTextEdit::cursorPositionChanged, f,
            &TMainForm::RichEdit_ContentSelectionChange);
    QObject::connect(w.RichEdit_Content, &QTextEdit::selectionChanged, f, &TMainForm::RichEdit_ContentSelectionChange);
}

void MainFormConnections::connectParagraphCommands() {
    TMainForm* const f = &form_;
    const FormatControls& c = form_.widgets_.formatting;
    // The clicked button is captured and passed on, so AlignmentButtonClick can read the tag that
    // was stored on it when it was built.
    for (QToolButton* button : {c.LeftAlignment, c.CenterAlignment, c.RightAlignment, c.JustifyAlignment})
        QObject::connect(button, &QToolButton::clicked, f,
                [f, button] { f->paragraphCommands().AlignmentButtonClick(*button); });
    QObject::connect(c.Bullets, &QToolButton::clicked, f, [f] { f->paragraphCommands().BulletsClick(); });
    QObject::connect(c.ArabicNumbers, &QToolButton::clicked, f, [f] { f->paragraphCommands().ArabicNumbersClick(); });
    // One lambda serves the menu item, the popup item and the tool button, and passes the form to
    // the dialog command.
    const auto openDialog = [f] { f->paragraphCommands().mnu_ParagraphSettingsClick(f); };
    QObject::connect(f->widgets_.mnu_ParagraphSettings, &QAction::triggered, f, openDialog);
    QObject::connect(f->widgets_.mnu_rtf_ParagraphSettings, &QAction::triggered, f, openDialog);
    QObject::connect(c.ParagraphButton, &QToolButton::clicked, f, openDialog);
}

void MainFormConnections::connectInsertCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    // Both arrays are indexed from columns - 2, so for example a count of 3 uses item 1 in each.
    // The toolbar popup item and the menu item for a count share one lambda.
    for (int columns = rtf::MinTableColumns; columns <= rtf::MaxTableColumns; ++columns) {
        const auto insert = [f, columns] { f->TableInsertClick(columns); };
        QObject::connect(w.TableInsertItems[columns - 2], &QAction::triggered, f, insert);
        QObject::connect(w.mnu_InsertTableItems[columns - 2], &QAction::triggered, f, insert);
    }
    QObject::connect(w.TableInsertButton, &QToolButton::clicked, f, &TMainForm::TableInsertButtonClick);
    QObject::connect(w.InsertHyperLinkButton, &QToolButton::clicked, f, &TMainForm::mnu_InsertHyperLinkOnTextClick);
    QObject::connect(w.mnu_InsertHyperLinkOnText, &QAction::triggered, f,
            &TMainForm::mnu_InsertHyperLinkOnTextClick);
    QObject::connect(w.LinkToFileButton, &QToolButton::clicked, f, &TMainForm::mnu_LinkToFileClick);
    QObject::connect(w.mnu_LinkToFile, &QAction::triggered, f, &TMainForm::mnu_LinkToFileClick);
    QObject::connect(w.mnu_LinkToRecord, &QAction::triggered, f, &TMainForm::mnu_LinkToRecordClick);
    QObject::connect(w.mnu_rtf_LinkToRecord, &QAction::triggered, f, &TMainForm::mnu_LinkToRecordClick);
    QObject::connect(w.mnu_tree_LinksToRecord, &QAction::triggered, f,
            [f] { f->showLinksTo(treeCommandNode(f->treeCommandParts())); });
    QObject::connect(w.mnu_rtf_LinksToRecord, &QAction::triggered, f,
            [f] { f->showLinksTo(f->document_.currentNode); });
    QObject::connect(w.ImportFileButton, &QToolButton::clicked, f, &TMainForm::mnu_ImportFileClick);
    QObject::connect(w.mnu_ImportFile, &QAction::triggered, f, &TMainForm::mnu_ImportFileClick);
    QObject::connect(w.mnu_PasteNoneFormat, &QAction::triggered, f, &TMainForm::mnu_PasteNoneFormatClick);
    QObject::connect(w.mnu_rtf_PasteNoneFormat, &QAction::triggered, f, &TMainForm::mnu_PasteNoneFormatClick);
    QObject::connect(w.mnu_PrintTopic, &QAction::triggered, f, &TMainForm::mnu_PrintTopicClick);
    QObject::connect(w.PrintButton, &QToolButton::clicked, f, &TMainForm::mnu_PrintTopicClick);
    QObject::connect(w.mnu_rtf_Print, &QAction::triggered, f, &TMainForm::mnu_PrintTopicClick);
    QObject::connect(w.mnu_ExportToRTF, &QAction::triggered, f, &TMainForm::mnu_ExportToRTFClick);
    QObject::connect(w.mnu_Export, &QAction::triggered, f, &TMainForm::mnu_ExportClick);
    QObject::connect(w.mnu_Import, &QAction::triggered, f, &TMainForm::mnu_ImportClick);
    QObject::connect(w.mnu_rtf_ExportToRTF, &QAction::triggered, f, &TMainForm::mnu_ExportToRTFClick);
}

void MainFormConnections::connectSettingsAndHelpCommands() {
    TMainForm* const f = &form_;
    const MainFormWidgets& w = form_.widgets_;
    QObject::connect(w.mnu_Settings, &QAction::triggered, f, &TMainForm::mnu_SettingsClick);
    // The button triggers the Settings action rather than calling the handler, so
    // mnu_SettingsClick is reached through one connection.
    QObject::connect(w.OptionButton, &QToolButton::clicked, w.mnu_Settings, &QAction::trigger);
    QObject::connect(w.mnu_Reference, &QAction::triggered, f, &TMainForm::mnu_ReferenceClick);
    QObject::connect(w.mnu_GoSiteAuthor, &QAction::triggered, f, &TMainForm::mnu_GoSiteAuthorClick);
    QObject::connect(w.mnu_About, &QAction::triggered, f, &TMainForm::mnu_AboutClick);
}

}  // namespace scrivora
