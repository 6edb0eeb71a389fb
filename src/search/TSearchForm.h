#pragma once

#include "document/NodeList.h"
#include "search/IndexSearch.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace scrivora {

class RecordTree;

struct DocumentState;
class SearchIndexFeed;

// The record search window: modeless, made once at start-up, keeping its text, options and results
// while hidden. It reads the open document and changes nothing in it; showing a found record is the
// main window's business, asked for by `resultChosen`. It searches as the user types, on worker
// threads over the search index, each key cancelling the search before it; the Search button and
// Enter search at once and wait for the result.
class TSearchForm : public QDialog {
    Q_OBJECT

public:
    // `tree` is the main window's record tree, whose order numbers the results.
    TSearchForm(const DocumentState& document, RecordTree& tree, SearchIndexFeed& index,
                QWidget* parent = nullptr);

    // The editor that shows a chosen result, and which element it shows: a result opens with its
    // match selected there.
    void watchEditor(QTextEdit& editor, std::function<pugi::xml_node()> shownRecord);

    void SearchButtonClick();
    // Shows the window with `found`, positions in `nodes` (the tree's nodes in top-down order), as its
    // results under `caption`, found by another command than the search; the options stay, the search
    // text goes.
    void showFoundNodes(const std::vector<DocumentNode>& nodes, const std::vector<int>& found,
                        const QString& caption);
    void Results_ListBoxClick();
    // Esc hides the window, Enter runs the search; the control with the focus hears the key as well.
    void FormKeyDown(int key);
    // The next (or previous) match after the editor's caret, in the shown record and then in the
    // records after it among the results, round to the first.
    void goToMatch(bool backward);

    QLineEdit* SearchString_Edit = nullptr;
    QPushButton* SearchButton = nullptr;
    QCheckBox* SearchInTitle_CheckBox = nullptr;
    QCheckBox* SearchInText_CheckBox = nullptr;
    QCheckBox* SearchInTags_CheckBox = nullptr;
    QCheckBox* WholeWord_CheckBox = nullptr;
    QCheckBox* MatchCase_CheckBox = nullptr;
    QCheckBox* RegularExpression_CheckBox = nullptr;
    // How many records and matches were found, that none were, or why the expression is wrong.
    QLabel* SearchStatus_Label = nullptr;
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
    void buildOptionControls();
    void startTypedSearch();
    bool prepareSearch();
    MatchOptions matchOptions() const;
    SearchFields fields() const;
    void showFirstHits(const std::vector<SearchHit>& hits);
    void showHits(const std::vector<SearchHit>& hits, bool atOnce);
    void addMoreResults();
    void clearResults();
    void showCount();
    QString describe(int row) const;
    bool selectMatchInEditor(bool backward, bool fromCaret);
    void openRow(int row, bool selectLast);
    void followKeysInResults(const QEvent& event);

    const DocumentState& document_;
    RecordTree& tree_;
    SearchIndexFeed& index_;
    LiveSearch liveSearch_;
    QTextEdit* editor_ = nullptr;
    std::function<pugi::xml_node()> shownRecord_;
    QString searchCaption_;  // the window's caption while it shows a search
    // The last search: the nodes it counted, what it read of them, and what it found.
    // The nodes are read from the tree again only after a change of the document.
    std::shared_ptr<const std::vector<DocumentNode>> nodes_;
    quint64 nodesAtChange_ = 0;
    IndexEntries entries_;
    std::vector<SearchHit> hits_;
    QString searchedText_;
    MatchOptions searchedOptions_;
    int shownHits_ = 0;
    QTimer moreResults_;
    // The result line when a key press in the result list began, until the key is let go.
    std::optional<int> lineBeforeKey_;
};

}  // namespace scrivora
