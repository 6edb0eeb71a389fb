#pragma once

class QMainWindow;

namespace scrivora {

struct MainFormWidgets;

// Builds the tool bars, the tree and editor panels with their splitter, and the status bar.
void buildMainFormLayout(QMainWindow& window, MainFormWidgets& widgets);

}  // namespace scrivora
