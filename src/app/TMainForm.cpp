#include "app/TMainForm.h"

#include "BuildOptions.h"
#include "app/DocumentCommands.h"
#include "app/DocumentLoader.h"
#include "app/DocumentSaver.h"
#include "app/FileConverter.h"
#include "app/HelpWindow.h"
#include "app/MainFormLayout.h"
#include "app/MainMenuLayout.h"
#include "app/PanelStatusBar.h"
#include "app/ProgramIcon.h"
#include "app/TAboutBox.h"
#include "config/EditorFont.h"
#include "config/SettingsStore.h"
#include "config/TDialogSettings.h"
#include "crypto/FileEncryption.h"
#include "crypto/RecordEncryption.h"
#include "dialogs/DialogFolder.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/DroppedFiles.h"
#include "editor/EditingModeSwitch.h"
#include "editor/EditorLinks.h"
#include "editor/FontList.h"
#include "editor/FontSizeUpDown.h"
#include "editor/FormatToolBarSync.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"
#include "localization/LanguageLoader.h"
#include "localization/Messages.h"
#include "localization/QtTranslation.h"
#include "localization/SystemLanguage.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordSwitcher.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"
#include "records/TagPanel.h"
#include "records/TreeEditCommands.h"
#include "records/TreeMenuItems.h"
#include "records/TreeMoveCommands.h"
#include "search/OccurrenceMarker.h"
#include "search/RecordReplace.h"
#include "search/SearchResultOpener.h"
#include "search/TSearchForm.h"
#include "settings/ProgramPaths.h"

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

#include <QToolButton>
#include <memory>

namespace scrivora {

namespace {

const QString DocumentFilter = QStringLiteral("Документ Scrivora|*.scv");
const QString DocumentSuffix = QStringLiteral("scv");

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      OpenDialog_{QStringLiteral("Открыть документ справочника"), DocumentFilter, DocumentSuffix, QString()},
      SaveDialog_{QStringLiteral("Сохранить документ справочника"), DocumentFilter, DocumentSuffix,
                  QString()},
      SaveDialog_Topic_(RecordExport::designedDialog()) {
    setObjectName(QStringLiteral("MainForm"));
    programFolder_ = QCoreApplication::applicationDirPath();
    setWindowTitle(QStringLiteral("Скривора"));
    setWindowIcon(programIcon());
    resize(1100, 720);
    buildMainFormLayout(*this, widgets_);
    buildMainMenu(*this, widgets_);
    buildEditorPopupMenu(*this, widgets_);
    buildTrayIcon(*this, widgets_);
    buildTreePopupMenu(*this, widgets_);
    buildTableInsertPopupMenu(*this, widgets_);
    connectCommands();
    connectTreeCommands();
    FormCreate(arguments);
}

// Taking the window down ends a label edit still open in the tree, which confirms it; by then the
// document is gone, so the tree must no longer reach the window.
TMainForm::~TMainForm() {
    widgets_.TreeView1->disconnect(this);
    if (Messages::language() == &XMLlang_) Messages::setLanguage(nullptr);
    Messages::restoreFormats();
}

void TMainForm::FormCreate(const QStringList& arguments) {
    widgets_.WordWrapButton->setChecked(false);
    widgets_.ZoomViewRTF->setCurrentIndex(ZoomLevels::NormalLevel);
    widgets_.Splitter1->setSizes({TreeVisibility::ShownWidth, width() - TreeVisibility::ShownWidth});
    document_.contentDigest.clear();
    FillFontList(*widgets_.formatting.ComboBox_ListFonts);
    recordSwitcher().showNoRecord();
    ReadSettings();
    applyConfiguredFont();
    chooseInterfaceLanguage();
    // Whatever the language file made of the caption, every document caption starts with it.
    baseCaption_ = windowTitle();
    setAcceptDrops(true);
    openFromCommandLine(arguments);
}

void TMainForm::connectCommands() {
    const MainFormWidgets& w = widgets_;
    connect(w.mnu_NewDocument, &QAction::triggered, this, &TMainForm::mnu_NewDocumentClick);
    connect(w.NewDocumentButton, &QToolButton::clicked, this, &TMainForm::mnu_NewDocumentClick);
    connect(w.mnu_Open, &QAction::triggered, this, &TMainForm::mnu_OpenClick);
    connect(w.OpenFileButton, &QToolButton::clicked, this, &TMainForm::mnu_OpenClick);
    connect(w.mnu_Save, &QAction::triggered, this, &TMainForm::mnu_SaveClick);
    connect(w.SaveButton, &QToolButton::clicked, this, &TMainForm::mnu_SaveClick);
    connect(w.mnu_SaveAs, &QAction::triggered, this, &TMainForm::mnu_SaveAsClick);
    connect(w.mnu_CloseFile, &QAction::triggered, this, &TMainForm::mnu_CloseFileClick);
    connect(w.mnu_ConvertFileToNewFormat, &QAction::triggered, this,
            &TMainForm::mnu_ConvertFileToNewFormatClick);
    connect(w.mnu_Exit, &QAction::triggered, this, &TMainForm::mnu_ExitClick);
    connect(w.mnu_tray_Exit, &QAction::triggered, this, &TMainForm::mnu_tray_ExitClick);
    connect(w.TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) TrayIconClick();
    });
    connectRecordCommands();
    connectEditorCommands();
    connectViewCommands();
    connectSearchCommands();
    connectFormatCommands();
    connectParagraphCommands();
    connectInsertCommands();
    connectSettingsAndHelpCommands();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TMainForm::hideSearchForm);
}

// The tree's change event stores the record being left before the click shows the new one.
void TMainForm::connectRecordCommands() {
    const MainFormWidgets& w = widgets_;
    // A click whose selection change was refused leaves the selection on the shown record: the
    // clicked node is then not shown.
    connect(w.TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == widgets_.TreeView1->currentItem()) TreeView1Click();
    });
    connect(w.TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!TreeView1Changing(true)) widgets_.TreeView1->keepSelectionOn(document_.currentNode);
    });
    connect(w.TreeView1, &RecordTree::selectionKeyReleased, this, &TMainForm::TreeView1Click);
    connect(w.RichEdit_Content, &QTextEdit::cursorPositionChanged, this, &TMainForm::ShowCaretPosition);
    connect(w.RichEdit_Content, &QTextEdit::selectionChanged, this, &TMainForm::ShowCaretPosition);
    connect(w.mnu_PanelTags, &QAction::toggled, w.PanelTags, &QWidget::setVisible);
    connect(w.PanelTags->hideButton(), &QPushButton::clicked, this, &TMainForm::HidePanelTagsClick);
    w.TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.TreeView1, &QWidget::customContextMenuRequested, this, &TMainForm::showTreePopupMenu);
    connect(w.mnu_tree_CryptRecord, &QAction::triggered, this, &TMainForm::mnu_tree_CryptRecordClick);
    connect(w.mnu_tree_ChangePasswordRecord, &QAction::triggered, this,
            &TMainForm::mnu_tree_ChangePasswordRecordClick);
    connect(w.mnu_tree_DeCryptRecord, &QAction::triggered, this, &TMainForm::mnu_tree_DeCryptRecordClick);
}

void TMainForm::connectTreeCommands() {
    const MainFormWidgets& w = widgets_;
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
    for (const auto& [action, handler] : commands) connect(action, &QAction::triggered, this, handler);
    connect(w.TreeView1, &RecordTree::labelEdited, this, &TMainForm::TreeView1Edited);
    connect(w.TreeView1, &RecordTree::renameKeyReleased, this, &TMainForm::mnu_tree_EditNameElementClick);
    connect(w.TreeView1, &RecordTree::nodeRemoving, this, [this](RecordTreeItem* node) {
        if (document_.forgetShownNodeWithin(node)) recordSwitcher().showNoRecord();
    });
    connect(w.PopupMenu_TreeView, &QMenu::aboutToShow, this,
            [this] { TreeMenuItems(*this).enableForSelectedNode(); });
    connect(w.PopupMenu_TreeView, &QMenu::aboutToHide, this, [this] { TreeMenuItems(*this).enableAll(); });
}

// Each command runs from its Edit menu item, its tool button and the editor's own menu.
void TMainForm::connectEditorCommands() {
    const MainFormWidgets& w = widgets_;
    const auto bind = [this](QAction* item, QToolButton* button, QAction* popupItem, auto command) {
        const auto run = [this, command] { (editCommands().*command)(); };
        if (item) connect(item, &QAction::triggered, this, run);
        if (button) connect(button, &QToolButton::clicked, this, run);
        connect(popupItem, &QAction::triggered, this, run);
    };
    bind(w.mnu_Undo, w.UndoButton, w.mnu_rtf_Undo, &EditCommands::mnu_UndoClick);
    bind(w.mnu_Redo, w.RedoButton, w.mnu_rtf_Redo, &EditCommands::mnu_RedoClick);
    bind(w.mnu_Copy, w.CopyButton, w.mnu_rtf_Copy, &EditCommands::mnu_CopyClick);
    bind(w.mnu_Cut, w.CutButton, w.mnu_rtf_Cut, &EditCommands::mnu_CutClick);
    bind(w.mnu_Paste, w.PasteButton, w.mnu_rtf_Paste, &EditCommands::mnu_PasteClick);
    bind(nullptr, nullptr, w.mnu_rtf_SelectAll, &EditCommands::mnu_rtf_SelectAllClick);
    w.RichEdit_Content->setPopupMenu(w.PopupMenu_RichEdit);
    connect(w.RichEdit_Content, &RecordEditor::documentDropped, this, &TMainForm::WMDropFiles);
    connect(w.RichEdit_Content, &RecordEditor::linkClicked, this,
            [this](const QString& link, Qt::MouseButton button) {
                EditorLinks(linkOpener_, dialogs_).RichEdit_ContentURLClick(link, button);
            });
}

void TMainForm::connectViewCommands() {
    const MainFormWidgets& w = widgets_;
    connect(w.mnu_Lock, &QAction::triggered, this, &TMainForm::mnu_LockClick);
    connect(w.LockButton, &QToolButton::clicked, this, [this] { editingModeSwitch().LockButtonClick(); });
    connect(w.mnu_HideShowTree, &QAction::triggered, this,
            [this] { treeVisibility().mnu_HideShowTreeClick(); });
    connect(w.HideShowButton, &QToolButton::clicked, this,
            [this] { treeVisibility().HideShowButtonClick(); });
    // Wrapping a zoomed text may take the zoom back to 100 %; the chosen zoom is then applied again
    // as far as the wrapped text can take it.
    connect(w.mnu_WordWrap, &QAction::triggered, this, [this] {
        wordWrapSwitch().mnu_WordWrapClick();
        editorZoom().ZoomViewRTFCloseUp();
    });
    connect(w.WordWrapButton, &QToolButton::clicked, this, [this] {
        wordWrapSwitch().WordWrapButtonClick();
        editorZoom().ZoomViewRTFCloseUp();
    });
    connect(w.ZoomViewRTF, &QComboBox::activated, this, &TMainForm::ZoomViewRTFCloseUp);
    connect(w.RichEdit_Content, &RecordEditor::wheelTurned, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                editorZoom().RichEdit_ContentMouseWheel(buttons, modifiers);
            });
    connect(w.RichEdit_Content, &RecordEditor::zoomWheelTurned, this,
            [this](int notches) { editorZoom().zoomByWheel(notches); });
    connectZoomKeys();
}

// Ctrl+Plus and Ctrl+Minus step through the zoom list as the wheel does; Ctrl+= is Ctrl+Plus on
// keyboards where the plus needs Shift.
void TMainForm::connectZoomKeys() {
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}};
    for (const auto& [sequence, notches] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = notches] { editorZoom().zoomByWheel(step); });
    }
}

void TMainForm::connectSearchCommands() {
    const MainFormWidgets& w = widgets_;
    connect(w.mnu_CryptFile, &QAction::triggered, this, &TMainForm::mnu_CryptFileClick);
    connect(w.mnu_ChangePasswordFile, &QAction::triggered, this, &TMainForm::mnu_ChangePasswordFileClick);
    connect(w.mnu_DeCryptFile, &QAction::triggered, this, &TMainForm::mnu_DeCryptFileClick);
    connect(w.mnu_Search, &QAction::triggered, this, &TMainForm::mnu_SearchClick);
    connect(w.mnu_ReplaceCurrentRecord, &QAction::triggered, this, &TMainForm::mnu_ReplaceCurrentRecordClick);
    connect(w.ReplaceButton, &QToolButton::clicked, this, &TMainForm::ReplaceButtonClick);
}

// ---- Document commands ----

void TMainForm::OpenDocumentFile(const QString& fileName) {
    documentCommands().OpenDocumentFile(fileName);
}

bool TMainForm::LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) {
    return DocumentLoader(*this).LoadListInTreeViewFromXMLFile(XMLFile, crypt);
}

bool TMainForm::SaveDocument(bool saveAs) {
    return DocumentSaver(document_, dialogs_, widgets_,
                         {*this, baseCaption_, saveDialogRequest(), isLanguageLoaded()})
        .SaveDocument(saveAs);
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
    FileConverter(*this).mnu_ConvertFileToNewFormatClick();
}

DocumentCommands TMainForm::documentCommands() {
    return DocumentCommands(*this, document_, dialogs_, *widgets_.TreeView1);
}

void TMainForm::openFromCommandLine(const QStringList& arguments) {
    if (!arguments.isEmpty() && QFileInfo(arguments.first()).isFile())
        documentCommands().openAskingHow(arguments.first());
}

FileDialogRequest TMainForm::openDialogRequest() const {
    FileDialogRequest request = OpenDialog_;
    request.initialFolder = DialogFolder::initial(programFolder_, document_.currentFileName);
    return request;
}

FileDialogRequest TMainForm::saveDialogRequest() const {
    FileDialogRequest request = SaveDialog_;
    request.initialFolder = DialogFolder::initial(programFolder_, document_.currentFileName);
    return request;
}

void TMainForm::showNoDocument() {
    // The document goes first: nothing may reach its elements through the tree while it is cleared.
    document_.forgetDocument();
    widgets_.TreeView1->clear();
    widgets_.TreeView1->setEnabled(false);
    recordSwitcher().showNoRecord();
    setWindowTitle(baseCaption_);
}

// ---- Window lifecycle ----

bool TMainForm::FormCloseQuery() {
    return documentCommands().FormCloseQuery();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    widgets_.TrayIcon->hide();
    event->accept();
    emit windowClosed();
}

void TMainForm::mnu_ExitClick() {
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
    if (event->type() == QEvent::WindowStateChange && isMinimized() && trayAvailable_())
        QTimer::singleShot(0, this, &TMainForm::hideToTray);
}

void TMainForm::hideToTray() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    widgets_.TrayIcon->show();
}

void TMainForm::TrayIconClick() {
    widgets_.TrayIcon->hide();
    show();
    raise();
    activateWindow();
}

void TMainForm::hideSearchForm() {
    if (searchForm_) searchForm_->hide();
}

// ---- Records and editing mode ----

bool TMainForm::TreeView1Changing(bool allowChange) {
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

void TMainForm::mnu_tree_AddElementClick() {
    TreeEditCommands(*this).mnu_tree_AddElementClick();
}

void TMainForm::mnu_tree_AddInsideElementClick() {
    TreeEditCommands(*this).mnu_tree_AddInsideElementClick();
}

void TMainForm::mnu_tree_EditNameElementClick() {
    TreeEditCommands(*this).mnu_tree_EditNameElementClick();
}

void TMainForm::mnu_tree_InsertDateTimeClick() {
    TreeEditCommands(*this).mnu_tree_InsertDateTimeClick();
}

void TMainForm::mnu_tree_DeleteElementClick() {
    TreeEditCommands(*this).mnu_tree_DeleteElementClick();
}

void TMainForm::mnu_tree_MoveUpClick() {
    TreeMoveCommands(*this).mnu_tree_MoveUpClick();
}

void TMainForm::mnu_tree_MoveDownClick() {
    TreeMoveCommands(*this).mnu_tree_MoveDownClick();
}

void TMainForm::mnu_tree_MoveUpLevelClick() {
    TreeMoveCommands(*this).mnu_tree_MoveUpLevelClick();
}

void TMainForm::mnu_tree_MoveDownLevelClick() {
    TreeMoveCommands(*this).mnu_tree_MoveDownLevelClick();
}

void TMainForm::mnu_tree_ExpandAllClick() {
    TreeEditCommands(*this).mnu_tree_ExpandAllClick();
}

void TMainForm::mnu_tree_CollapseAllClick() {
    TreeEditCommands(*this).mnu_tree_CollapseAllClick();
}

void TMainForm::TreeView1Edited(RecordTreeItem* Node, const QString& S) {
    TreeEditCommands(*this).TreeView1Edited(Node, S);
}

EditingModeSwitch TMainForm::editingModeSwitch() {
    return EditingModeSwitch(*widgets_.RichEdit_Content, *widgets_.StatusBar1, *widgets_.mnu_Lock,
                             *widgets_.LockButton);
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
    if (QTreeWidgetItem* node = tree.itemAt(position)) {
        // The press of a right-click has moved the selection, unless the record being left refused.
        if (tree.currentItem() != node) return;
        if (node != document_.currentNode) TreeView1Click();
    }
    widgets_.PopupMenu_TreeView->popup(tree.viewport()->mapToGlobal(position));
}

void TMainForm::mnu_tree_CryptRecordClick() {
    RecordEncryption(*this).mnu_tree_CryptRecordClick();
}

void TMainForm::mnu_tree_ChangePasswordRecordClick() {
    RecordEncryption(*this).mnu_tree_ChangePasswordRecordClick();
}

void TMainForm::mnu_tree_DeCryptRecordClick() {
    RecordEncryption(*this).mnu_tree_DeCryptRecordClick();
}

// ---- Whole-document encryption ----

FileEncryption TMainForm::fileEncryption() {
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
    if (!searchForm_) return;
    searchForm_->show();
    searchForm_->raise();
    searchForm_->activateWindow();
}

bool TMainForm::SearchForText_AndSelect(QTextEdit* RichEdit, const QString& SearchText) {
    OccurrenceMarker(*RichEdit).markAll(SearchText);
    document_.contentDigest = widgets_.RichEdit_Content->contentDigest();
    return true;
}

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

EditCommands TMainForm::editCommands() {
    return EditCommands(*widgets_.RichEdit_Content);
}

// ---- Character and paragraph formatting ----

void TMainForm::connectFormatCommands() {
    const FormatControls& c = widgets_.formatting;
    connect(c.ComboBox_ListFonts, &QComboBox::textActivated, this,
            [this](const QString& name) { characterFormatCommands().ComboBox_ListFontsClick(name); });
    connect(c.UpDownFontSize, &FontSizeUpDown::clicked, this,
            [this] { characterFormatCommands().UpDownFontSizeClick(); });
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
        connect(button, &QToolButton::clicked, this, [this, handler] { (characterFormatCommands().*handler)(); });
    for (QAction* item : {widgets_.mnu_Font, widgets_.mnu_rtf_Font})
        connect(item, &QAction::triggered, this, [this] { characterFormatCommands().mnu_FontClick(); });
    const MainFormWidgets& w = widgets_;
    connect(w.RichEdit_Content, &QTextEdit::cursorPositionChanged, this,
            &TMainForm::RichEdit_ContentSelectionChange);
    connect(w.RichEdit_Content, &QTextEdit::selectionChanged, this, &TMainForm::RichEdit_ContentSelectionChange);
}

void TMainForm::connectParagraphCommands() {
    const FormatControls& c = widgets_.formatting;
    for (QToolButton* button : {c.LeftAlignment, c.CenterAlignment, c.RightAlignment, c.JustifyAlignment})
        connect(button, &QToolButton::clicked, this,
                [this, button] { paragraphCommands().AlignmentButtonClick(*button); });
    connect(c.Bullets, &QToolButton::clicked, this, [this] { paragraphCommands().BulletsClick(); });
    connect(c.ArabicNumbers, &QToolButton::clicked, this, [this] { paragraphCommands().ArabicNumbersClick(); });
    const auto openDialog = [this] { paragraphCommands().mnu_ParagraphSettingsClick(this); };
    connect(widgets_.mnu_ParagraphSettings, &QAction::triggered, this, openDialog);
    connect(widgets_.mnu_rtf_ParagraphSettings, &QAction::triggered, this, openDialog);
    connect(c.ParagraphButton, &QToolButton::clicked, this, openDialog);
}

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

void TMainForm::connectInsertCommands() {
    const MainFormWidgets& w = widgets_;
    for (int columns = rtf::MinTableColumns; columns <= rtf::MaxTableColumns; ++columns) {
        const auto insert = [this, columns] { TableInsertClick(columns); };
        connect(w.TableInsertItems[columns - 2], &QAction::triggered, this, insert);
        connect(w.mnu_InsertTableItems[columns - 2], &QAction::triggered, this, insert);
    }
    connect(w.TableInsertButton, &QToolButton::clicked, this, &TMainForm::TableInsertButtonClick);
    connect(w.InsertHyperLinkButton, &QToolButton::clicked, this, &TMainForm::mnu_InsertHyperLinkOnTextClick);
    connect(w.mnu_InsertHyperLinkOnText, &QAction::triggered, this,
            &TMainForm::mnu_InsertHyperLinkOnTextClick);
    connect(w.LinkToFileButton, &QToolButton::clicked, this, &TMainForm::mnu_LinkToFileClick);
    connect(w.mnu_LinkToFile, &QAction::triggered, this, &TMainForm::mnu_LinkToFileClick);
    connect(w.ImportFileButton, &QToolButton::clicked, this, &TMainForm::mnu_ImportFileClick);
    connect(w.mnu_ImportFile, &QAction::triggered, this, &TMainForm::mnu_ImportFileClick);
    connect(w.mnu_PasteNoneFormat, &QAction::triggered, this, &TMainForm::mnu_PasteNoneFormatClick);
    connect(w.mnu_rtf_PasteNoneFormat, &QAction::triggered, this, &TMainForm::mnu_PasteNoneFormatClick);
    connect(w.mnu_PrintTopic, &QAction::triggered, this, &TMainForm::mnu_PrintTopicClick);
    connect(w.PrintButton, &QToolButton::clicked, this, &TMainForm::mnu_PrintTopicClick);
    connect(w.mnu_rtf_Print, &QAction::triggered, this, &TMainForm::mnu_PrintTopicClick);
    connect(w.mnu_ExportToRTF, &QAction::triggered, this, &TMainForm::mnu_ExportToRTFClick);
    connect(w.mnu_rtf_ExportToRTF, &QAction::triggered, this, &TMainForm::mnu_ExportToRTFClick);
}

ContentInsertion TMainForm::contentInsertion() {
    return ContentInsertion(*widgets_.RichEdit_Content, dialogs_, openDialogRequest(),
                            QFont(Config_.CurrentFontName, Config_.CurrentFontSize));
}

void TMainForm::TableInsertButtonClick() {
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

void TMainForm::mnu_ImportFileClick() {
    contentInsertion().mnu_ImportFileClick();
}

void TMainForm::mnu_PasteNoneFormatClick() {
    contentInsertion().mnu_PasteNoneFormatClick();
}

// A window of its own for each use; it takes a copy of the record.
void TMainForm::mnu_PrintTopicClick() {
    const RecordEditor& editor = *widgets_.RichEdit_Content;
    if (!document_.isOpen() || editor.document()->isEmpty() || !document_.currentNode) return;
    auto* preview = new TPrinterForm(dialogs_, editor.recordBytes(), document_.currentNode->text(0),
                                     configuredEditorFont(Config_), this);
    preview->show();
}

void TMainForm::mnu_ExportToRTFClick() {
    const RecordTreeItem* node = document_.currentNode;
    RecordExport(*widgets_.RichEdit_Content, node ? std::optional(node->text(0)) : std::nullopt, dialogs_,
                 SaveDialog_Topic_)
        .mnu_ExportToRTFClick();
}

// ---- Settings and language ----

void TMainForm::ReadSettings() {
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
    if (language != QStringLiteral("russian")) LoadLanguage(language);
    installQtTranslation(languageLoaded_ ? language : QStringLiteral("russian"));
}

// A file that fails part-way stays applied as far as it went; from then on every message is built in.
void TMainForm::LoadLanguage(const QString& lang) {
    const QString fileName = ProgramPaths::current().languageFile(lang);
    if (fileName.isEmpty()) return;
    try {
        XMLlang_ = LanguageFile::parse(readWholeFile(fileName));
        languageLoaded_ = true;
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
    Messages::setLanguage(nullptr);
    XMLlang_ = LanguageFile();
    languageLoaded_ = false;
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
    return languageLoaded_ ? XMLlang_.lookUp(id, prop) : QString();
}

// ---- Tools and Help menus ----

void TMainForm::connectSettingsAndHelpCommands() {
    const MainFormWidgets& w = widgets_;
    connect(w.mnu_Settings, &QAction::triggered, this, &TMainForm::mnu_SettingsClick);
    connect(w.OptionButton, &QToolButton::clicked, w.mnu_Settings, &QAction::trigger);
    connect(w.mnu_Reference, &QAction::triggered, this, &TMainForm::mnu_ReferenceClick);
    connect(w.mnu_GoSiteAuthor, &QAction::triggered, this, &TMainForm::mnu_GoSiteAuthorClick);
    connect(w.mnu_About, &QAction::triggered, this, &TMainForm::mnu_AboutClick);
}

TDialogSettings* TMainForm::makeDialogSettings() {
    return new TDialogSettings(
        Config_, dialogs_, FileTypeRegistration::forCurrentUser(),
        [this] {
            SaveSettings();
            ReadSettings();
            applyConfiguredFont();
        },
        this);
}

void TMainForm::mnu_SettingsClick() {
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
        linkOpener_(QUrl(address));
        return;
    }
    showManual(QStringLiteral("about"));
}

}  // namespace scrivora
