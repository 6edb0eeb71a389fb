#pragma once

#include "dialogs/UserDialogs.h"
#include "exchange/ImportProblem.h"
#include "model/NodePath.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStatusBar;
class QThread;
class QWidget;

namespace scrivora {

class DocumentModel;
class ImportedTree;

// File > Import...: notes from other programs into the selected container. The source is read and
// converted on a worker thread while the status bar shows how far it got, with a Cancel button; the
// window thread then puts the whole tree in as one step. A source that cannot be read, or a cancel,
// changes nothing; parts left out are listed after the import.
class DocumentImport : public QObject {
    Q_OBJECT

public:
    // `target` gives the selected node (null when none); `openDialog` the start of the file dialogs.
    DocumentImport(DocumentModel& model, UserDialogs& dialogs, QStatusBar& bar,
                   std::function<pugi::xml_node()> target, std::function<FileDialogRequest()> openDialog,
                   QObject* parent = nullptr);
    ~DocumentImport() override;

    // Asks what to import and starts it.
    void mnu_ImportClick();
    // Starts importing `source` into the selected node's container; false when an import is running.
    bool start(const QString& source);
    bool isRunning() const { return worker_ != nullptr; }
    // Stops the running import; nothing of it is put in.
    void cancel() { cancelled_ = true; }

signals:
    // The import's tree now stands in the document as `container`; `finished` follows.
    void imported(pugi::xml_node container);
    // The import ended: `imported` when its tree was put in.
    void finished(bool imported);

private:
    std::optional<QString> chooseSource();
    void showProgress();
    void finish();
    void report(const ImportProblem& refusal);
    void reportSkipped(int records, const QList<ImportProblem>& skipped);

    DocumentModel& model_;
    UserDialogs& dialogs_;
    QStatusBar& bar_;
    std::function<pugi::xml_node()> target_;
    std::function<FileDialogRequest()> openDialog_;
    NodePath into_;
    QThread* worker_ = nullptr;
    QPointer<QWidget> progress_;
    QLabel* progressText_ = nullptr;
    std::atomic<bool> cancelled_ = false;
    std::atomic<int> recordsRead_ = 0;
    std::unique_ptr<ImportedTree> tree_;
    std::optional<ImportProblem> refusal_;
};

}  // namespace scrivora
