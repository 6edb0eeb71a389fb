#pragma once

#include "search/RecordFinder.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;

namespace scrivora {

class RecordTree;

// The small box that Ctrl+G opens: the user types words of a record's title path, the best matches
// are listed as each key is typed, and Enter (or a click) shows the chosen one. The paths are read
// from the tree when the box opens.
class GoToRecordBox : public QDialog {
    Q_OBJECT

public:
    GoToRecordBox(RecordTree& tree, QWidget* parent = nullptr);

    void open() override;

    QLineEdit* GoToRecord_Edit = nullptr;
    QListWidget* GoToRecord_ListBox = nullptr;

signals:
    // Show the node at `nodeIndex` in the tree's top-down order.
    void recordChosen(int nodeIndex, const QString& markText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findTyped();
    void choose();

    RecordTree& tree_;
    std::unique_ptr<RecordFinder> finder_;
};

}  // namespace scrivora
