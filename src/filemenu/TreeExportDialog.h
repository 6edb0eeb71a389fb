#pragma once

#include "dialogs/UserDialogs.h"
#include "exchange/TreeExport.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace scrivora {

// What File > Export asks in one dialog: what to export (the whole document, the selected node with
// the nodes below it, or the shown record), in which format and where. The place is typed or chosen
// through the save dialog of UserDialogs; the dialog proposes the document's name beside it.
class TreeExportDialog : public QDialog {
    Q_OBJECT

public:
    enum class Scope { WholeDocument, SelectedSubtree, ShownRecord };

    TreeExportDialog(UserDialogs& dialogs, const QString& proposedPath, QWidget* parent = nullptr);

    Scope scope() const;
    exchange::TreeFormat format() const;
    QString destination() const;

private:
    void browse();
    // The place follows the format: a folder has no extension, a file the format's own.
    void followFormat();

    UserDialogs& dialogs_;
    QComboBox* scope_;
    QComboBox* format_;
    QLineEdit* destination_;
};

}  // namespace scrivora
