#pragma once

#include <QString>

class QTextEdit;

namespace scrivora {

class PanelStatusBar;

// The status bar panels that describe the shown record: the caret position while editing, the date of
// its last change and whether it is encrypted.
class RecordStatusPanels {
public:
    explicit RecordStatusPanels(PanelStatusBar& statusBar) : statusBar_(statusBar) {}

    // The 1-based line and column of the selection start, lines counted as shown, wrapped ones included.
    void ShowCaretPosition(const QTextEdit& editor);
    void clearCaretPosition();
    // `date` is the record's stored `date`, or NoDataMarker when it has none.
    void showDate(const QString& date);
    void showKind(bool encrypted);

private:
    PanelStatusBar& statusBar_;
};

}  // namespace scrivora
