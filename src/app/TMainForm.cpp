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
#include "crypto/RecordEncryption.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/EditingModeSwitch.h"
#include "editor/EditorLinks.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"
#include "localization/LanguageLoader.h"
#include "localization/Messages.h"
#include "localization/SystemLanguage.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordSwitcher.h"
#include "records/RecordTree.h"
#include "records/TagPanel.h"
#include "records/TreeEditCommands.h"
#include "records/TreeMoveCommands.h"
#include "search/TSearchForm.h"
#include "settings/ProgramPaths.h"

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

constexpr int MaxDroppedNameLength = 4096;
const QString DocumentFilter = QStringLiteral("Документ Scrivora|*.scv");
const QString DocumentSuffix = QStringLiteral("scv");

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      OpenDialog_{QStringLiteral("Открыть документ справочника"), DocumentFilter, DocumentSuffix, QString()},
      SaveDialog_{QStringLiteral("Сохранить документ справочника"), DocumentFilter, DocumentSuffix,
                  QString()} {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Скривора"));
    setWindowIcon(programIcon());
    resize(1100, 720);
    buildMainFormLayout(*this, widgets_);
    buildMainMenu(*this, widgets_);
    buildEditorPopupMenu(*this, widgets_);
    buildTrayIcon(*this, widgets_);
    buildTreePopupMenu(*this, widgets_);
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
    connectSettingsAndHelpCommands();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TMainForm::hideSearchForm);
}

// The tree's change event stores the record being left before the click shows the new one.
void TMainForm::connectRecordCommands() {
    const MainFormWidgets& w = widgets_;
    connect(w.TreeView1, &QTreeWidget::itemClicked, this, &TMainForm::TreeView1Click);
    connect(w.TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Changing(true); });
    connect(w.TreeView1, &RecordTree::arrowKeyReleased, this, &TMainForm::TreeView1Click);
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
    connect(w.TreeView1, &RecordTree::nodeRemoving, this,
            [this](RecordTreeItem* node) { document_.forgetShownNodeWithin(node); });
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
    // Wrapping a zoomed text may take the zoom back to 100 %; the list then says so.
    connect(w.mnu_WordWrap, &QAction::triggered, this, [this] {
        wordWrapSwitch().mnu_WordWrapClick();
        editorZoom().showEditorZoom();
    });
    connect(w.WordWrapButton, &QToolButton::clicked, this, [this] {
        wordWrapSwitch().WordWrapButtonClick();
        editorZoom().showEditorZoom();
    });
    connect(w.ZoomViewRTF, &QComboBox::activated, this, &TMainForm::ZoomViewRTFCloseUp);
    connect(w.RichEdit_Content, &RecordEditor::wheelTurned, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                editorZoom().RichEdit_ContentMouseWheel(buttons, modifiers);
            });
    connect(w.RichEdit_Content, &RecordEditor::zoomWheelTurned, this,
            [this](int notches) { editorZoom().zoomByWheel(notches); });
}

// ---- Document commands ----

void TMainForm::OpenDocumentFile(const QString& fileName) {
    DocumentCommands(*this).OpenDocumentFile(fileName);
}

bool TMainForm::LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) {
    return DocumentLoader(*this).LoadListInTreeViewFromXMLFile(XMLFile, crypt);
}

void TMainForm::SaveDocument(bool saveAs) {
    DocumentSaver(*this).SaveDocument(saveAs);
}

bool TMainForm::IsDocumentChanged() const {
    // The editor's digest writes its whole text: only asked for when the document itself is unchanged.
    return document_.isChanged([this] { return widgets_.RichEdit_Content->contentDigest(); });
}

void TMainForm::mnu_NewDocumentClick() {
    DocumentCommands(*this).mnu_NewDocumentClick();
}

void TMainForm::mnu_OpenClick() {
    DocumentCommands(*this).mnu_OpenClick();
}

void TMainForm::mnu_SaveClick() {
    SaveDocument(false);
}

void TMainForm::mnu_SaveAsClick() {
    SaveDocument(true);
}

void TMainForm::mnu_CloseFileClick() {
    DocumentCommands(*this).mnu_CloseFileClick();
}

void TMainForm::mnu_ConvertFileToNewFormatClick() {
    FileConverter(*this).mnu_ConvertFileToNewFormatClick();
}

void TMainForm::openFromCommandLine(const QStringList& arguments) {
    if (!arguments.isEmpty() && QFileInfo(arguments.first()).isFile())
        DocumentCommands(*this).openAskingHow(arguments.first());
}

FileDialogRequest TMainForm::openDialogRequest() const {
    FileDialogRequest request = OpenDialog_;
    request.initialFolder = QCoreApplication::applicationDirPath();
    return request;
}

FileDialogRequest TMainForm::saveDialogRequest() const {
    FileDialogRequest request = SaveDialog_;
    request.initialFolder = QCoreApplication::applicationDirPath();
    return request;
}

void TMainForm::showNoDocument() {
    // The document goes first: nothing may reach its elements through the tree while it is cleared.
    document_.forgetDocument();
    widgets_.TreeView1->clear();
    widgets_.TreeView1->setEnabled(false);
    widgets_.RichEdit_Content->clear();
    setWindowTitle(baseCaption_);
    for (auto panel :
         {PanelStatusBar::CaretPanel, PanelStatusBar::DatePanel, PanelStatusBar::RecordKindPanel})
        widgets_.StatusBar1->setPanelText(panel, QString());
}

// ---- Window lifecycle ----

bool TMainForm::FormCloseQuery() {
    if (!document_.isOpen() || !IsDocumentChanged()) return true;
    if (dialogs_.askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0037"))) ==
        Answer::Yes)
        SaveDocument(false);
    return dialogs_.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0047"))) ==
           Answer::Yes;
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
    if (fileNames.isEmpty()) return;
    const QString dropped = fileNames.first().left(MaxDroppedNameLength);
    if (dropped.trimmed().endsWith(QStringLiteral(".scv"), Qt::CaseSensitive)) OpenDocumentFile(dropped);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    QStringList fileNames;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) fileNames << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(fileNames);
}

// Minimising hides the window into the tray instead; the taskbar button goes with it.
void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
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

void TMainForm::TreeView1Changing(bool allowChange) {
    RecordSwitcher(*this).CommitCurrentRecord(allowChange);
}

void TMainForm::TreeView1Click() {
    RecordSwitcher(*this).ShowSelectedRecord();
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

void TMainForm::showTreePopupMenu(const QPoint& position) {
    widgets_.PopupMenu_TreeView->popup(widgets_.TreeView1->viewport()->mapToGlobal(position));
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

// ---- Settings and language ----

void TMainForm::ReadSettings() {
    Config_ = SettingsStore(dialogs_, ProgramPaths::current().settingsFile()).read();
}

void TMainForm::SaveSettings() {
    SettingsStore(dialogs_, ProgramPaths::current().settingsFile()).save(Config_);
}

void TMainForm::applyConfiguredFont() {
    widgets_.RichEdit_Content->setFont(configuredEditorFont(Config_));
}

// The built-in texts are Russian: no language file is loaded for "russian". A name from the settings
// is taken as written, so "Russian" there is looked for as a file.
void TMainForm::chooseInterfaceLanguage() {
    const QString language = Config_.DefaultOSLanguage ? systemLanguageName() : Config_.CurrentLanguage;
    if (language != QStringLiteral("russian")) LoadLanguage(language);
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
                               {QStringLiteral("SaveDialog"), &SaveDialog_, true}})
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
