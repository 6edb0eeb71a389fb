#pragma once

class QMainWindow;

namespace scrivora {

struct MainFormWidgets;

// Builds the main menu, the editor's menu and the tray icon with its menu; the commands are connected
// by the window.
void buildMainMenu(QMainWindow& window, MainFormWidgets& widgets);
void buildEditorPopupMenu(QMainWindow& window, MainFormWidgets& widgets);
void buildTrayIcon(QMainWindow& window, MainFormWidgets& widgets);
// The record tree's context menu. Its last separator ends the tree's own commands; the record
// encryption commands follow it.
void buildTreePopupMenu(QMainWindow& window, MainFormWidgets& widgets);
// The drop-down menu of the table button, which the tool bar must already hold.
void buildTableInsertPopupMenu(QMainWindow& window, MainFormWidgets& widgets);

}  // namespace scrivora
