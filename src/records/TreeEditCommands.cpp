/*
 * Carries out the tree's menu commands. Each one chooses element names and asks its questions
 * through the dialogs, then hands the change to the document model: appending new elements,
 * renaming through an undoable change, or removing. The target comes from treeCommandNode, so
 * every command does nothing without an active document and a selected node. Deletion is guarded
 * twice: a subtree that holds every section is refused, and removal waits for one or two
 * confirmations.
 */
#include "records/TreeEditCommands.h"

#include "dialogs/UserDialogs.h"
#include "document/NodeList.h"
#include "localization/Messages.h"
#include "model/DocumentModel.h"
#include "records/DateTimeTitle.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TreeCommandNode.h"

#include <cstring>

namespace scrivora {

namespace {

const char* const SubsectionName = "subsection";

// Beside a container a container of its own kind; beside a record a subsection.
QString containerNameBeside(pugi::xml_node element) {
    // Beside a record the new container is always named subsection; beside any other element it
    // takes that element's own name.
    return QString::fromUtf8(isRecordElement(element) ? SubsectionName : element.name());
}

bool isWithin(pugi::xml_node node, pugi::xml_node ancestor) {
    for (; node; node = node.parent())
        if (node == ancestor) return true;
    return false;
}

// A document opens only while it holds a `section` somewhere; the subtree of `element` must not take
// the last one away.
bool holdsTheLastSection(pugi::xml_node element) {
    // Searches the whole document for a section outside the subtree. isWithin counts the element
    // itself, so a section that is being deleted never counts as the other one.
    const pugi::xml_node other = element.root().find_node([element](pugi::xml_node node) {
        return std::strcmp(node.name(), "section") == 0 && !isWithin(node, element);
    });
    // True when no outside section exists, including when every section lies under element.
    return !other;
}

bool hasMoreThanOneChild(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    // Counts every child node, text nodes included, not only titled elements.
    return first && first.next_sibling();
}

}  // namespace

void TreeEditCommands::mnu_tree_AddElementClick() {
    TreeNode selected = treeCommandNode(parts_);
    if (!selected) return;
    const pugi::xml_node parent = selected->element().parent();
    // A document has a single root element: nothing can stand beside it.
    if (parent.type() != pugi::node_element) return;
    const Answer answer =
        parts_.dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0014")));
    // Yes makes a record; any other answer makes a container.
    const QString name = answer == Answer::Yes ? QString::fromLatin1(RecordElementName)
                                               : containerNameBeside(selected->element());
    appendNewElement(parent, name);
}

void TreeEditCommands::mnu_tree_AddInsideElementClick() {
    TreeNode selected = treeCommandNode(parts_);
    if (!selected) return;
    const pugi::xml_node element = selected->element();
    // A record holds no elements, so its new element goes to its parent instead: always a
    // subsection, without asking.
    if (isRecordElement(element)) {
        appendNewElement(element.parent(), QString::fromLatin1(SubsectionName));
        return;
    }
    const Answer answer =
        parts_.dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0021")));
    const QString name =
        answer == Answer::Yes ? QString::fromLatin1(RecordElementName) : QString::fromUtf8(element.name());
    appendNewElement(element, name);
}

void TreeEditCommands::mnu_tree_EditNameElementClick() {
    if (TreeNode selected = treeCommandNode(parts_)) parts_.tree.startLabelEdit(selected);
}

void TreeEditCommands::mnu_tree_InsertDateTimeClick() {
    TreeNode selected = treeCommandNode(parts_);
    if (!selected) return;
    const QString title = dateTimeTitle(QDateTime::currentDateTime());
    // The label is set first so the node shows the new title at once. TreeView1Edited then writes
    // it into the element, under the same empty-title rule.
    selected->setText(0, title);
    TreeView1Edited(selected, title);
}

void TreeEditCommands::mnu_tree_DeleteElementClick() {
    TreeNode selected = treeCommandNode(parts_);
    if (!selected) return;
    const pugi::xml_node element = selected->element();
    if (holdsTheLastSection(element)) {
        parts_.dialogs.showMessage(MessageKind::Warning, Messages::text(QStringLiteral("sLastSectionKept")));
        return;
    }
    if (!confirmDeletion(element)) return;
    parts_.model.removeElement(element);
}

void TreeEditCommands::mnu_tree_ExpandAllClick() {
    parts_.tree.expandAllNodes();
}

void TreeEditCommands::mnu_tree_CollapseAllClick() {
    parts_.tree.collapseAllNodes();
}

void TreeEditCommands::TreeView1Edited(TreeNode node, const QString& S) {
    if (!parts_.model.xml().isActive() || !node->element()) return;
    // Elements without a title, or with an empty one, are left untouched; only a non-empty title
    // attribute is overwritten.
    if (node->element().attribute("title").value()[0] == '\0') return;
    // The change is named by the sStepRename text, so it forms one undoable step.
    parts_.model.changeElement(node->element(), [&S](pugi::xml_node element) {
        element.attribute("title").set_value(S.toUtf8().constData());
    }, QStringLiteral("sStepRename"));
}

void TreeEditCommands::appendNewElement(pugi::xml_node parent, const QString& name) {
    // The name decides the kind. Only RecordElementName gets the record title and a first text;
    // any other name becomes a container with the container title and no text.
    const bool record = name == QLatin1String(RecordElementName);
    const QString title =
        Messages::text(record ? QStringLiteral("string0015") : QStringLiteral("string1015"));
    const QString text = Messages::text(QStringLiteral("string0016"));
    parts_.model.appendElement(parent, name, title, record ? &text : nullptr);
}

bool TreeEditCommands::confirmDeletion(pugi::xml_node element) {
    UserDialogs& dialogs = parts_.dialogs;
    // The first question must be answered Yes. The second is asked only when the element has two
    // or more child nodes.
    if (dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0018"))) != Answer::Yes)
        return false;
    // Esc, or closing the box, answers neither and keeps the container, as No does.
    return !hasMoreThanOneChild(element) ||
           dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0075"))) ==
               Answer::Yes;
}

}  // namespace scrivora
