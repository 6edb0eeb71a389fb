/*
 * Drives a TMainForm in tests. makeForm points the program's paths at the harness's temporary
 * folder, builds the window with the scripted dialogs and captures every link it would open.
 * openDocument and the other helpers act as a user would, queueing dialog answers before the call
 * that asks for them. treeOutline renders the record tree as text, so a test can compare it with a
 * single string.
 */
#include "main_form_fixture.h"

#include "document/NodeAccess.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "settings/ProgramPaths.h"

namespace scrivora::testing {

namespace {

// Recursive: "A/0+(B/1 C/1)" is an expanded node A with picture 0 and two leaf children, B and C,
// each with picture 1.
QString itemOutline(TreeNode item) {
    const TreeNode node = item;
    QString text = node->text(0) + QLatin1Char('/') + QString::number(static_cast<int>(node->picture()));
    if (node->isExpanded()) text += QLatin1Char('+');
    if (node->childCount() == 0) return text;
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i) children << itemOutline(node->child(i));
    return text + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

TMainForm& MainFormHarness::makeForm(const QStringList& arguments, const QString& stateFile) {
    // Settings, language files and manuals come from the harness's folder, never from the build tree.
    ProgramPaths::setCurrent({folder_.path(), folder_.filePath(QStringLiteral("config")), QString()});
    form_ = std::make_unique<TMainForm>(dialogs, arguments, stateFile);
    // The opener records the URL and reports success exactly as linksOpen says, so no link reaches
    // the desktop.
    form_->setLinkOpener([this](const QUrl& url) {
        openedLinks << url;
        return linksOpen;
    });
    return *form_;
}

QString MainFormHarness::unwritablePath() const {
    return path(QString(250, QLatin1Char('a')) + ".scv");
}

bool MainFormHarness::openDocument(const QString& fileName, const QString& password) {
    const qsizetype before = dialogs.transcript().size();
    // The first queued answer goes to the plain/encrypted question: Yes when no password is given;
    // otherwise No, followed by the password as typed text.
    if (password.isEmpty())
        dialogs.answer(Answer::Yes);
    else
        dialogs.answer(Answer::No).type(password);
    form_->OpenDocumentFile(fileName);
    const bool opened = form_->document().isOpen();
    // The dialogs of this open are forgotten, so a test's later checks of the transcript see only
    // what the test itself caused.
    if (dialogs.transcript().size() > before) dialogs.forgetTranscript();
    return opened;
}

void MainFormHarness::changeDocument() {
    DocumentState& document = form_->document();
    // The change goes through the model's changeElement and retitles the document's first section.
    document.model.changeElement(document.XMLData.documentElement().first_child(), [&](pugi::xml_node section) {
        SetAttributeInXMLData(document.XMLData, section, QStringLiteral("title"), QStringLiteral("Изменённый раздел"));
    });
}

void MainFormHarness::editFirstRecord() {
    RecordTree& tree = *widgets().TreeView1;
    // The first section's first child, then that child's first child; the document must be at
    // least this deep.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    // The click handler is called directly to show the record, and mnu_LockClick then switches the
    // editor to editing.
    form_->TreeView1Click();
    form_->mnu_LockClick();
}

QString treeOutline(const RecordTree& tree) {
    QStringList nodes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) nodes << itemOutline(tree.topLevelItem(i));
    return nodes.join(QLatin1Char(' '));
}

}  // namespace scrivora::testing
