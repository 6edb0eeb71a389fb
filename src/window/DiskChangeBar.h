#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;

namespace scrivora {

// The strip above the editor that tells, without stopping the user's work, that another program
// changed the open document's file, or that a sync tool left conflict copies beside it. Hidden until
// there is something to tell. Its Merge button shows only while something listens to mergeRequested.
class DiskChangeBar : public QFrame {
    Q_OBJECT

public:
    explicit DiskChangeBar(QWidget* parent = nullptr);

    // With Reload, Keep mine and Save as copy.
    void showChangedOnDisk();
    // Names the copies by their file names, with Open (a menu of them when there are several), Merge
    // and Close.
    void showConflictCopies(const QStringList& paths);

    QPushButton* reloadButton() const { return reload_; }
    QPushButton* keepMineButton() const { return keepMine_; }
    QPushButton* saveCopyButton() const { return saveCopy_; }
    QPushButton* mergeButton() const { return merge_; }
    QPushButton* openCopyButton() const { return openCopy_; }
    QPushButton* closeButton() const { return close_; }
    QString message() const;

signals:
    // Drop the unsaved changes and read the file again.
    void reloadRequested();
    // Keep the changes: the next save asks before it overwrites the file.
    void keepMineRequested();
    void saveCopyRequested();
    void mergeRequested();
    void openCopyRequested(const QString& path);

private:
    QPushButton* addButton(void (DiskChangeBar::*signal)());
    void showWith(const QString& text, bool changedOnDisk);
    void offerCopies(const QStringList& paths);

    QLabel* message_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* keepMine_ = nullptr;
    QPushButton* saveCopy_ = nullptr;
    QPushButton* merge_ = nullptr;
    QPushButton* openCopy_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace scrivora
