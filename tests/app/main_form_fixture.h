#pragma once

#include "window/MainFormWidgets.h"
#include "app/TMainForm.h"
#include "records/RecordTree.h"
#include "scripted_dialogs_fixture.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace scrivora::testing {

// A main window under test: its dialogs are scripted and its files live in a fresh folder.
class MainFormHarness {
public:
    ScriptedUserDialogs dialogs;
    // The links the window was asked to open; none is ever handed to the desktop. Each opens when
    // `linksOpen` is true.
    QList<QUrl> openedLinks;
    bool linksOpen = true;

    // Makes the window as the program would, with `arguments` as its command line and `stateFile` as the
    // state it picks up from and leaves (none: it remembers nothing).
    TMainForm& makeForm(const QStringList& arguments = {}, const QString& stateFile = QString());
    TMainForm& form() const { return *form_; }
    // The window goes as a killed program's would: nothing is asked, saved or cleaned up.
    void killForm() { form_.reset(); }
    const MainFormWidgets& widgets() const { return form_->widgets(); }

    QString path(const QString& name) const { return folder_.filePath(name); }
    // A file name so long that no temporary file fits beside it: every write to it fails, while it
    // can still be read.
    QString unwritablePath() const;

    // Opens `fileName` as the user would from the Open dialog, answering the plain/encrypted question.
    bool openDocument(const QString& fileName, const QString& password = QString());
    // Changes the open document so that it counts as changed.
    void changeDocument();
    // Shows the first record of the first subsection and switches the editor to editing mode.
    void editFirstRecord();

private:
    QTemporaryDir folder_;
    std::unique_ptr<TMainForm> form_;
};

// The tree as text: each node as title/picture, "+" when expanded, its children in parentheses.
QString treeOutline(const RecordTree& tree);

}  // namespace scrivora::testing
