/*
 * Runs File > Export from start to finish. It checks for an open document and refuses to start
 * while another export runs. It stores the editor's text, asks the dialog, turns the chosen scope
 * into a node-list index and cuts the node list down to that node, with its subtree when asked. It
 * then asks for the passwords of those nodes, takes an ExportSnapshot and hands a Job to a
 * TreeExportRunner that is parented to the window. The parenting lets a later click find the
 * runner through findChild. The cut assumes that each node's descendants follow it with a greater
 * depth.
 */
#include "filemenu/TreeExportCommand.h"

#include "document/NodeList.h"
#include "exchange/ExportSnapshot.h"
#include "filemenu/ExportPasswords.h"
#include "filemenu/TreeExportRunner.h"
#include "localization/Messages.h"
#include "window/DocumentState.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace scrivora {

void TreeExportCommand::mnu_ExportClick() {
    if (!parts_.document.isOpen()) return;
    // findChild returns a runner that may already have finished and be waiting for deleteLater, so
    // isRunning decides, not the runner's presence.
    if (auto* running = parts_.window.findChild<TreeExportRunner*>(); running && running->isRunning()) {
        parts_.dialogs.showMessage(MessageKind::Information, Messages::text(QStringLiteral("sExportRunning")));
        return;
    }
    // The editor's text is stored before anything is asked so the snapshot sees it. A null
    // function is skipped; a false result ends the command with no message.
    if (parts_.storeShownRecord && !parts_.storeShownRecord()) return;
    TreeExportDialog dialog(parts_.dialogs, proposedPath(), &parts_.window);
    if (parts_.dialogs.execDialog(dialog) != QDialog::Accepted || !destinationUsable(dialog)) return;
    // An empty result means the scope's node was not found; rootIndex has already shown the
    // warning.
    const std::optional<int> root = rootIndex(dialog.scope());
    if (!root) return;
    // withSubtree is false only for ShownRecord. For example, the selected subtree at index 4
    // gives {4, true}, and the shown record at index 4 gives {4, false}.
    const exchange::ExportSnapshot::Scope scope{*root, dialog.scope() != TreeExportDialog::Scope::ShownRecord};
    // This list only chooses which nodes ExportPasswords is asked about; the snapshot is built
    // from XMLData and the scope.
    std::vector<DocumentNode> nodes = buildNodeList(parts_.document.XMLData.documentElement());
    // -1, the whole document, keeps the full list.
    if (*root >= 0) {
        const size_t begin = static_cast<size_t>(*root);
        // Example: depths [0,1,2,1,0] with root 1 and a subtree. end moves from 2 to 3 and stops
        // at index 3, where depth 1 is not greater than 1, so nodes 1 and 2 remain. Without a
        // subtree only node 1 remains.
        size_t end = begin + 1;
        while (scope.withSubtree && end < nodes.size() && nodes[end].depth > nodes[begin].depth) ++end;
        nodes = std::vector<DocumentNode>(nodes.begin() + static_cast<qsizetype>(begin),
                                          nodes.begin() + static_cast<qsizetype>(end));
    }
    QStringList known;
    if (!parts_.document.recordPassword.isEmpty()) known << parts_.document.recordPassword.view().toString();
    const std::optional<QStringList> passwords = ExportPasswords::ask(parts_.dialogs, nodes, known);
    // An empty result ends the command before any snapshot or thread exists.
    if (!passwords) return;
    exchange::ExportSnapshot snapshot(parts_.document.XMLData, scope, *passwords);
    // The staging is owner-only when the document file has a password or the snapshot reports
    // deciphered records; otherwise it is shared.
    const bool privateExport = !parts_.document.filePassword.isEmpty() || snapshot.deciphered();
    TreeExportRunner::Job job{dialog.format(), snapshot.nodes(),
                              QFileInfo(parts_.document.currentFileName).completeBaseName(), dialog.destination(),
                              privateExport ? exchange::ExportStaging::Privacy::OwnerOnly
                                            : exchange::ExportStaging::Privacy::Shared};
    // The window is the parent, so the runner is destroyed with it, and its destructor cancels the
    // export and waits for it.
    auto* runner = new TreeExportRunner(std::move(job), parts_.dialogs, parts_.statusBar, &parts_.window);
    // report emits finished after the outcome is shown, so the runner is deleted only after that.
    QObject::connect(runner, &TreeExportRunner::finished, runner, &QObject::deleteLater);
    runner->start();
}

QString TreeExportCommand::proposedPath() const {
    const QString& file = parts_.document.currentFileName;
    // A document without a file name proposes "export" in the home folder.
    if (file.isEmpty()) return QDir::home().filePath(QStringLiteral("export"));
    const QFileInfo info(file);
    // Example: /docs/notes.tree proposes /docs/notes-site, beside the file.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-site"));
}

std::optional<int> TreeExportCommand::rootIndex(TreeExportDialog::Scope scope) const {
    // The whole document needs no lookup; -1 tells the caller to keep every node.
    if (scope == TreeExportDialog::Scope::WholeDocument) return -1;
    // SelectedSubtree uses the tree's selection, and ShownRecord uses the editor's record.
    const pugi::xml_node wanted =
        scope == TreeExportDialog::Scope::ShownRecord ? parts_.shownElement : parts_.selectedElement;
    if (wanted) {
        // The index is found by comparing element handles one by one through the node list.
        const std::vector<DocumentNode> nodes = buildNodeList(parts_.document.XMLData.documentElement());
        for (size_t index = 0; index < nodes.size(); ++index)
            if (nodes[index].element == wanted) return static_cast<int>(index);
    }
    // Reached when the wanted element is null or is not in the list.
    parts_.dialogs.showMessage(MessageKind::Warning, Messages::text(QStringLiteral("sExportNoNode")));
    return std::nullopt;
}

// The destination passes when it is not empty and, for a format that writes a folder, it either
// does not exist or is a directory with no entries (hidden ones count). For a file format it must
// not be a directory. Example: a folder format aimed at an existing file fails with
// sExportNotEmpty. Only the first problem found is shown.
bool TreeExportCommand::destinationUsable(const TreeExportDialog& dialog) const {
    const QString destination = dialog.destination();
    const QFileInfo info(destination);
    QString problem;
    if (destination.isEmpty())
        problem = Messages::text(QStringLiteral("sExportNoDestination"));
    else if (exchange::TreeExport::writesFolder(dialog.format()) && info.exists() &&
             !(info.isDir() && QDir(destination).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
        problem = Messages::text(QStringLiteral("sExportNotEmpty")).arg(destination);
    else if (!exchange::TreeExport::writesFolder(dialog.format()) && info.isDir())
        problem = Messages::text(QStringLiteral("sExportIsFolder")).arg(destination);
    if (problem.isEmpty()) return true;
    parts_.dialogs.showMessage(MessageKind::Warning, problem);
    return false;
}

}  // namespace scrivora
