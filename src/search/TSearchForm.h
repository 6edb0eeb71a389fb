#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scrivora {

struct DocumentState;

// The record search window: modeless, made once at start-up, keeping its text, options and results
// while hidden. It reads the open document and changes nothing in it; showing a found record is the
// main window's business, asked for by `resultChosen`.
class TSearchForm : public QDialog {
    Q_OBJECT

public:
    explicit TSearchForm(const DocumentState& document, QWidget* parent = nullptr);

    void SearchButtonClick();
    void Results_ListBoxClick();
    // Esc hides the window, Enter runs the search; the control with the focus hears the key as well.
    void FormKeyDown(int key);

    QLineEdit* SearchString_Edit = nullptr;
    QPushButton* SearchButton = nullptr;
    QCheckBox* SearchInTitle_CheckBox = nullptr;
    QCheckBox* SearchInText_CheckBox = nullptr;
    QCheckBox* SearchInTags_CheckBox = nullptr;
    QListWidget* Results_ListBox = nullptr;
    // Parallel to the results: line k holds the tree index of result k, as the search found it.
    QListWidget* TreeIndexArray_ListBox = nullptr;

signals:
    // Show the node at `nodeIndex` in the tree's top-down order and, unless `markText` is null, mark
    // every occurrence of it in the shown record.
    void resultChosen(int nodeIndex, const QString& markText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void addResult(const QString& title, int nodeIndex);

    const DocumentState& document_;
};

}  // namespace scrivora
