/*
 * Builds the main window's menu bar and its context menus, and stores every menu and action it
 * makes in the shared MainFormWidgets so that the window can connect them afterwards. Two helpers
 * do most of the work: addMenu puts a captioned menu on the bar, and addMenuItem appends a
 * captioned action with an object name and an optional shortcut. Menus land on the bar in the
 * order buildMainMenu calls their builders. A few builders also need a field that an earlier call
 * has set: the Edit menu for the insert items, and the editor's popup for its extra items.
 */
#include "app/MainMenuLayout.h"

#include "window/MainFormWidgets.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace scrivora {

namespace {

// Gives the action the same object name as the widget field it fills. With the default empty key
// sequence, setShortcut leaves the item with no shortcut at all.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

// QMainWindow::menuBar creates the bar on first use. Each new menu goes to the right of those
// added before it, so the order of calls fixes the order on the bar.
QMenu* addMenu(QMainWindow& window, const char* name, const QString& caption) {
    QMenu* menu = window.menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// Fills the File menu from top to bottom. Separators split it into groups: opening and saving,
// merging with import and export, whole-file encryption, printing, and exit.
void buildFileMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_File = addMenu(window, "mnu_File", QStringLiteral("Файл"));
    QMenu* menu = w.mnu_File;
    w.mnu_NewDocument =
        addMenuItem(menu, "mnu_NewDocument", QStringLiteral("Новый документ"), Qt::CTRL | Qt::Key_N);
    w.mnu_Open = addMenuItem(menu, "mnu_Open", QStringLiteral("Открыть..."), Qt::CTRL | Qt::Key_O);
    // Submenus are made with QMenu::addMenu rather than the addMenu helper, because that helper
    // only adds to the menu bar. That is why the object name is set by hand here.
    w.mnu_RecentDocuments = menu->addMenu(QStringLiteral("Недавние документы"));
    w.mnu_RecentDocuments->setObjectName(QStringLiteral("mnu_RecentDocuments"));
    // When the menu is built, this clear command is the only item in the recent-documents submenu.
    w.mnu_ClearRecentDocuments =
        addMenuItem(w.mnu_RecentDocuments, "mnu_ClearRecentDocuments", QStringLiteral("Очистить список"));
    w.mnu_Save = addMenuItem(menu, "mnu_Save", QStringLiteral("Сохранить изменения"), Qt::CTRL | Qt::Key_S);
    w.mnu_SaveAs =
        addMenuItem(menu, "mnu_SaveAs", QStringLiteral("Сохранить как..."), Qt::CTRL | Qt::ALT | Qt::Key_S);
    w.mnu_CloseFile =
        addMenuItem(menu, "mnu_CloseFile", QStringLiteral("Закрыть файл"), Qt::CTRL | Qt::Key_F4);
    w.mnu_RestoreFromBackup = addMenuItem(menu, "mnu_RestoreFromBackup",
                                          QStringLiteral("Восстановить из резервной копии..."));
    // The conversion command is kept for old files but not offered: no code shows it.
    menu->addSeparator()->setVisible(false);
    // The action still exists and is stored in its field even though it is hidden, so it can still
    // be connected and triggered.
    w.mnu_ConvertFileToNewFormat = addMenuItem(menu, "mnu_ConvertFileToNewFormat",
                                               QStringLiteral("Преобразовать файл в новый формат..."));
    w.mnu_ConvertFileToNewFormat->setVisible(false);
    menu->addSeparator();
    w.mnu_MergeDocument =
        addMenuItem(menu, "mnu_MergeDocument", QStringLiteral("Объединить с другим документом..."));
    w.mnu_ExportToRTF = addMenuItem(menu, "mnu_ExportToRTF", QStringLiteral("Экспорт в файл RTF..."));
    w.mnu_Export = addMenuItem(menu, "mnu_Export", QStringLiteral("Экспорт..."));
    w.mnu_Import = addMenuItem(menu, "mnu_Import", QStringLiteral("Импорт..."));
    menu->addSeparator();
    // These three commands act on the whole open file; the record-level encryption commands are in
    // the tree's popup menu.
    w.mnu_CryptFile = addMenuItem(menu, "mnu_CryptFile", QStringLiteral("Зашифровать открытый файл..."));
    w.mnu_ChangePasswordFile =
        addMenuItem(menu, "mnu_ChangePasswordFile", QStringLiteral("Изменить пароль для файла..."));
    w.mnu_DeCryptFile =
        addMenuItem(menu, "mnu_DeCryptFile", QStringLiteral("Расшифровать файл в обычный..."));
    menu->addSeparator();
    // Ctrl+P here is bound only to the main menu's print command. The editor popup's print item is
    // a separate action with no shortcut.
    w.mnu_PrintTopic = addMenuItem(menu, "mnu_PrintTopic", QStringLiteral("Печать..."), Qt::CTRL | Qt::Key_P);
    menu->addSeparator();
    w.mnu_Exit = addMenuItem(menu, "mnu_Exit", QStringLiteral("Выход"));
}

// Appends the standard clipboard and undo commands with their usual Ctrl shortcuts. The insert
// items added later by buildInsertItems go below the replace command.
void buildEditMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_Edit = addMenu(window, "mnu_Edit", QStringLiteral("Правка"));
    QMenu* menu = w.mnu_Edit;
    w.mnu_Undo = addMenuItem(menu, "mnu_Undo", QStringLiteral("Отменить"), Qt::CTRL | Qt::Key_Z);
    w.mnu_Redo = addMenuItem(menu, "mnu_Redo", QStringLiteral("Вернуть"), Qt::CTRL | Qt::Key_Y);
    menu->addSeparator();
    w.mnu_Copy = addMenuItem(menu, "mnu_Copy", QStringLiteral("Копировать"), Qt::CTRL | Qt::Key_C);
    w.mnu_Cut = addMenuItem(menu, "mnu_Cut", QStringLiteral("Вырезать"), Qt::CTRL | Qt::Key_X);
    w.mnu_Paste = addMenuItem(menu, "mnu_Paste", QStringLiteral("Вставить"), Qt::CTRL | Qt::Key_V);
    menu->addSeparator();
    // Ctrl+R replaces text only inside the record shown in the editor; the caption says so too.
    w.mnu_ReplaceCurrentRecord =
        addMenuItem(menu, "mnu_ReplaceCurrentRecord", QStringLiteral("Заменить в текущей записи..."),
                    Qt::CTRL | Qt::Key_R);
}

// A command of the menu bar itself, without a menu of its own.
void buildSearchItem(QMainWindow& window, MainFormWidgets& w) {
    // Added with QMenuBar::addAction, the command sits directly on the bar and runs on a click,
    // with no drop-down. It follows Format because of the order of calls in buildMainMenu.
    w.mnu_Search = window.menuBar()->addAction(QStringLiteral("Поиск"));
    w.mnu_Search->setObjectName(QStringLiteral("mnu_Search"));
    w.mnu_Search->setShortcut(Qt::CTRL | Qt::Key_F);
}

// F6 and F7 are bare function keys with no modifier. The editor popup repeats both commands
// without shortcuts.
void buildFormatMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_Format = addMenu(window, "mnu_Format", QStringLiteral("Формат"));
    w.mnu_Font = addMenuItem(w.mnu_Format, "mnu_Font", QStringLiteral("Шрифт..."), Qt::Key_F6);
    w.mnu_ParagraphSettings =
        addMenuItem(w.mnu_Format, "mnu_ParagraphSettings", QStringLiteral("Параметры абзаца..."), Qt::Key_F7);
}

// The nine table sizes, 2 to 10 columns of ten rows, captioned with the Cyrillic "х".
void addTableItems(QMenu* menu, const QString& namePrefix, std::array<QAction*, 9>& items) {
    // Columns run from 2 to 10, which gives exactly nine entries, and columns - 2 maps them onto
    // indexes 0 to 8 of the nine-slot array. For example, columns = 4 gives the caption "Вставить
    // таблицу 4х10" (Cyrillic х), the object name prefix + "4x10" (Latin x) and slot 2.
    for (int columns = 2; columns <= 10; ++columns) {
        const QString size = QStringLiteral("%1x10").arg(columns);
        QAction* action = menu->addAction(QStringLiteral("Вставить таблицу %1х10").arg(columns));
        action->setObjectName(namePrefix + size);
        items[columns - 2] = action;
    }
}

// Extends the Edit menu rather than adding a menu of its own, so it reads w.mnu_Edit and must run
// after buildEditMenu. Its table actions are named "mnu_InsertTable_2x10" up to
// "mnu_InsertTable_10x10".
void buildInsertItems(MainFormWidgets& w) {
    QMenu* menu = w.mnu_Edit;
    w.mnu_PasteNoneFormat =
        addMenuItem(menu, "mnu_PasteNoneFormat", QStringLiteral("Вставить без форматирования"),
                    Qt::CTRL | Qt::ALT | Qt::Key_V);
    menu->addSeparator();
    w.mnu_InsertTable = menu->addMenu(QStringLiteral("Вставить таблицу"));
    w.mnu_InsertTable->setObjectName(QStringLiteral("mnu_InsertTable"));
    addTableItems(w.mnu_InsertTable, QStringLiteral("mnu_InsertTable_"), w.mnu_InsertTableItems);
    w.mnu_InsertHyperLinkOnText =
        addMenuItem(menu, "mnu_InsertHyperLinkOnText", QStringLiteral("Вставить гиперссылку на текст..."));
    w.mnu_LinkToFile = addMenuItem(menu, "mnu_LinkToFile", QStringLiteral("Вставить ссылку на файл..."));
    w.mnu_LinkToRecord =
        addMenuItem(menu, "mnu_LinkToRecord", QStringLiteral("Вставить ссылку на запись..."));
    w.mnu_ImportFile = addMenuItem(menu, "mnu_ImportFile", QStringLiteral("Вставить из файла..."));
}

// Appends to the editor's popup, so w.PopupMenu_RichEdit must already exist. buildEditorPopupMenu
// calls it last, once its own items are in place.
void buildEditorPopupInsertItems(MainFormWidgets& w) {
    QMenu* menu = w.PopupMenu_RichEdit;
    w.mnu_rtf_PasteNoneFormat =
        addMenuItem(menu, "mnu_rtf_PasteNoneFormat", QStringLiteral("Вставить без форматирования"));
    w.mnu_rtf_LinkToRecord =
        addMenuItem(menu, "mnu_rtf_LinkToRecord", QStringLiteral("Вставить ссылку на запись..."));
    // The tree popup has its own action with the same caption. The two are separate QActions
    // stored in different fields.
    w.mnu_rtf_LinksToRecord =
        addMenuItem(menu, "mnu_rtf_LinksToRecord", QStringLiteral("Ссылки на эту запись"));
    menu->addSeparator();
    w.mnu_rtf_ExportToRTF = addMenuItem(menu, "mnu_rtf_ExportToRTF", QStringLiteral("Экспорт в файл RTF..."));
    w.mnu_rtf_Print = addMenuItem(menu, "mnu_rtf_Print", QStringLiteral("Печать..."));
}

// F4 toggles the tree, F5 toggles read-only mode and Ctrl+F5 toggles the tag panel. Of these items
// only PanelTags and WordWrap are checkable; WordWrap starts checked and PanelTags unchecked.
void buildViewMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_View = addMenu(window, "mnu_View", QStringLiteral("Вид"));
    w.mnu_HideShowTree =
        addMenuItem(w.mnu_View, "mnu_HideShowTree", QStringLiteral("Скрыть дерево записей"), Qt::Key_F4);
    w.mnu_Lock =
        addMenuItem(w.mnu_View, "mnu_Lock", QStringLiteral("Режим \"Только для чтения\""), Qt::Key_F5);
    w.mnu_PanelTags =
        addMenuItem(w.mnu_View, "mnu_PanelTags", QStringLiteral("Панель тегов"), Qt::CTRL | Qt::Key_F5);
    w.mnu_PanelTags->setCheckable(true);
    w.mnu_WordWrap = addMenuItem(w.mnu_View, "mnu_WordWrap", QStringLiteral("Перенос по словам"));
    w.mnu_WordWrap->setCheckable(true);
    w.mnu_WordWrap->setChecked(true);
}

// The menu's field is mnu_Options although its caption is Tools. The dictionaries submenu is
// created empty here.
void buildToolsMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_Options = addMenu(window, "mnu_Options", QStringLiteral("Инструменты"));
    w.mnu_Settings = addMenuItem(w.mnu_Options, "mnu_Settings", QStringLiteral("Настройки..."));
    w.mnu_SpellCheck = addMenuItem(w.mnu_Options, "mnu_SpellCheck", QStringLiteral("Проверка орфографии"));
    w.mnu_SpellDictionaries = w.mnu_Options->addMenu(QStringLiteral("Словари проверки орфографии"));
    w.mnu_SpellDictionaries->setObjectName(QStringLiteral("mnu_SpellDictionaries"));
}

// F1 opens the reference. The separator keeps About apart from the two commands above it.
void buildHelpMenu(QMainWindow& window, MainFormWidgets& w) {
    w.mnu_Help = addMenu(window, "mnu_Help", QStringLiteral("Помощь"));
    w.mnu_Reference = addMenuItem(w.mnu_Help, "mnu_Reference", QStringLiteral("Справка"), Qt::Key_F1);
    w.mnu_GoSiteAuthor =
        addMenuItem(w.mnu_Help, "mnu_GoSiteAuthor", QStringLiteral("Перейти на сайт автора"));
    w.mnu_Help->addSeparator();
    w.mnu_About = addMenuItem(w.mnu_Help, "mnu_About", QStringLiteral("О программе..."));
}

}  // namespace

// The call order sets the bar's order: File, Edit, Format, the Search command, View, Tools, Help.
// buildInsertItems adds nothing to the bar, but it must stay after buildEditMenu because it fills
// that menu.
void buildMainMenu(QMainWindow& window, MainFormWidgets& widgets) {
    window.menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    buildFileMenu(window, widgets);
    buildEditMenu(window, widgets);
    buildFormatMenu(window, widgets);
    buildSearchItem(window, widgets);
    buildInsertItems(widgets);
    buildViewMenu(window, widgets);
    buildToolsMenu(window, widgets);
    buildHelpMenu(window, widgets);
}

// The popup is parented to the window, so Qt deletes it together with the window. It is only built
// here, not shown.
void buildTreePopupMenu(QMainWindow& window, MainFormWidgets& w) {
    w.PopupMenu_TreeView = new QMenu(&window);
    QMenu* menu = w.PopupMenu_TreeView;
    menu->setObjectName(QStringLiteral("PopupMenu_TreeView"));
    w.mnu_tree_AddElement = addMenuItem(menu, "mnu_tree_AddElement", QStringLiteral("Добавить элемент"));
    w.mnu_tree_AddInsideElement =
        addMenuItem(menu, "mnu_tree_AddInsideElement", QStringLiteral("Добавить вложенный элемент"));
    w.mnu_tree_EditNameElement =
        addMenuItem(menu, "mnu_tree_EditNameElement", QStringLiteral("Изменить имя элемента"));
    w.mnu_tree_InsertDateTime = addMenuItem(menu, "mnu_tree_InsertDateTime",
                                            QStringLiteral("Изменить имя элемента (вставить дату и время)"));
    w.mnu_tree_DeleteElement = addMenuItem(menu, "mnu_tree_DeleteElement", QStringLiteral("Удалить элемент"));
    menu->addSeparator();
    w.mnu_tree_MoveUp = addMenuItem(menu, "mnu_tree_MoveUp", QStringLiteral("Вверх"));
    w.mnu_tree_MoveDown = addMenuItem(menu, "mnu_tree_MoveDown", QStringLiteral("Вниз"));
    w.mnu_tree_MoveUpLevel = addMenuItem(menu, "mnu_tree_MoveUpLevel", QStringLiteral("На уровень выше"));
    w.mnu_tree_MoveDownLevel = addMenuItem(menu, "mnu_tree_MoveDownLevel", QStringLiteral("На уровень ниже"));
    menu->addSeparator();
    w.mnu_tree_ExpandAll = addMenuItem(menu, "mnu_tree_ExpandAll", QStringLiteral("Развернуть всё"));
    w.mnu_tree_CollapseAll = addMenuItem(menu, "mnu_tree_CollapseAll", QStringLiteral("Свернуть всё"));
    menu->addSeparator();
    w.mnu_tree_LinksToRecord =
        addMenuItem(menu, "mnu_tree_LinksToRecord", QStringLiteral("Ссылки на эту запись"));
    menu->addSeparator();
    w.mnu_tree_CryptRecord = addMenuItem(menu, "mnu_tree_CryptRecord", QStringLiteral("Шифрование..."));
    w.mnu_tree_ChangePasswordRecord =
        addMenuItem(menu, "mnu_tree_ChangePasswordRecord", QStringLiteral("Сменить пароль..."));
    w.mnu_tree_DeCryptRecord = addMenuItem(menu, "mnu_tree_DeCryptRecord", QStringLiteral("Расшифровать..."));
}

// Copy, cut, paste, undo, redo and select-all carry no shortcuts here; the Edit menu's copies of
// these commands hold the keys.
void buildEditorPopupMenu(QMainWindow& window, MainFormWidgets& widgets) {
    MainFormWidgets& w = widgets;
    w.PopupMenu_RichEdit = new QMenu(&window);
    QMenu* menu = w.PopupMenu_RichEdit;
    menu->setObjectName(QStringLiteral("PopupMenu_RichEdit"));
    w.mnu_rtf_Copy = addMenuItem(menu, "mnu_rtf_Copy", QStringLiteral("Копировать"));
    w.mnu_rtf_Cut = addMenuItem(menu, "mnu_rtf_Cut", QStringLiteral("Вырезать"));
    w.mnu_rtf_Paste = addMenuItem(menu, "mnu_rtf_Paste", QStringLiteral("Вставить"));
    menu->addSeparator();
    w.mnu_rtf_Undo = addMenuItem(menu, "mnu_rtf_Undo", QStringLiteral("Отменить"));
    w.mnu_rtf_Redo = addMenuItem(menu, "mnu_rtf_Redo", QStringLiteral("Вернуть"));
    menu->addSeparator();
    w.mnu_rtf_SelectAll = addMenuItem(menu, "mnu_rtf_SelectAll", QStringLiteral("Выделить всё"));
    menu->addSeparator();
    w.mnu_rtf_Font = addMenuItem(menu, "mnu_rtf_Font", QStringLiteral("Шрифт..."));
    w.mnu_rtf_ParagraphSettings =
        addMenuItem(menu, "mnu_rtf_ParagraphSettings", QStringLiteral("Параметры абзаца..."));
    buildEditorPopupInsertItems(w);
}

// Needs w.TableInsertButton to exist already, so the layout must be built before this runs. Its
// actions are named "TableInsert_2x10" up to "TableInsert_10x10" and stored in w.TableInsertItems.
void buildTableInsertPopupMenu(QMainWindow& window, MainFormWidgets& w) {
    w.PopupMenu_TableInsert = new QMenu(&window);
    w.PopupMenu_TableInsert->setObjectName(QStringLiteral("PopupMenu_TableInsert"));
    addTableItems(w.PopupMenu_TableInsert, QStringLiteral("TableInsert_"), w.TableInsertItems);
    // The button's body inserts the largest table, its arrow opens this menu.
    w.TableInsertButton->setMenu(w.PopupMenu_TableInsert);
    w.TableInsertButton->setPopupMode(QToolButton::MenuButtonPopup);
}

// The tray icon copies window.windowIcon() at this moment, so the window's icon must be set before
// this call. The icon is created hidden, and its context menu holds a single exit command.
void buildTrayIcon(QMainWindow& window, MainFormWidgets& widgets) {
    widgets.TrayPopupMenu = new QMenu(&window);
    widgets.TrayPopupMenu->setObjectName(QStringLiteral("TrayPopupMenu"));
    widgets.mnu_tray_Exit = addMenuItem(widgets.TrayPopupMenu, "mnu_tray_Exit", QStringLiteral("Выход"));

    widgets.TrayIcon = new QSystemTrayIcon(window.windowIcon(), &window);
    widgets.TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    widgets.TrayIcon->setToolTip(QStringLiteral("Скривора"));
    widgets.TrayIcon->setContextMenu(widgets.TrayPopupMenu);
}

}  // namespace scrivora
