#pragma once

#include "document/NodeList.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scrivora {

class RecordTree;

struct DocumentState;

// The record search window: modeless, made once at start-up, keeping its text, options and results
// while hidden. It reads the open document and changes nothing in it; showing a found record is the
// main window's business, asked for by `resultChosen`.
class TSearchForm : public QDialog {
    Q_OBJECT

public:
    // `tree` is the main window's record tree, whose order numbers the results.
    TSearchForm(const DocumentState& document, RecordTree& tree, QWidget* parent = nullptr);

    void SearchButtonClick();
    // Shows the window with `found`, positions in `nodes` (the tree's nodes in top-down order), as its
    // results, found by another command than the search; the search field and options stay.
    void showFoundNodes(const std::vector<DocumentNode>& nodes, const std::vector<int>& found);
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
    void followKeysInResults(const QEvent& event);

    const DocumentState& document_;
    RecordTree& tree_;
    // The result line when a key press in the result list began, until the key is let go.
    std::optional<int> lineBeforeKey_;
};

}  // namespace scrivora
