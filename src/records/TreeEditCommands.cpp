#include "records/TreeEditCommands.h"

#include "app/TMainForm.h"
#include "document/NodeList.h"
#include "localization/Messages.h"
#include "records/DateTimeTitle.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"
#include "records/TreeCommandNode.h"

namespace scrivora {

namespace {

const char* const SubsectionName = "subsection";

QString titleOf(pugi::xml_node element) {
    return QString::fromUtf8(element.attribute("title").value());
}

// Beside a container a container of its own kind; beside a record a subsection.
QString containerNameBeside(pugi::xml_node element) {
    return QString::fromUtf8(isRecordElement(element) ? SubsectionName : element.name());
}

bool hasMoreThanOneChild(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    return first && first.next_sibling();
}

}  // namespace

TreeEditCommands::TreeEditCommands(TMainForm& form) : form_(form), tree_(*form.widgets().TreeView1) {}

void TreeEditCommands::mnu_tree_AddElementClick() {
    RecordTreeItem* selected = linkedTreeCommandNode(form_, QStringLiteral("string0013"));
    if (!selected) return;
    const pugi::xml_node parent = selected->element().parent();
    // A document has a single root element: nothing can stand beside it.
    if (parent.type() != pugi::node_element) return;
    const Answer answer =
        form_.dialogs().askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0014")));
    const QString name = answer == Answer::Yes ? QString::fromLatin1(RecordElementName)
                                               : containerNameBeside(selected->element());
    appendNewNode(static_cast<RecordTreeItem*>(selected->parent()), appendNewElement(parent, name));
}

void TreeEditCommands::mnu_tree_AddInsideElementClick() {
    RecordTreeItem* selected = linkedTreeCommandNode(form_, QStringLiteral("string0020"));
    if (!selected) return;
    const pugi::xml_node element = selected->element();
    if (isRecordElement(element)) {
        const pugi::xml_node created =
            appendNewElement(element.parent(), QString::fromLatin1(SubsectionName));
        appendNewNode(static_cast<RecordTreeItem*>(selected->parent()), created);
        return;
    }
    const Answer answer =
        form_.dialogs().askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0021")));
    const QString name =
        answer == Answer::Yes ? QString::fromLatin1(RecordElementName) : QString::fromUtf8(element.name());
    appendNewNode(selected, appendNewElement(element, name));
}

void TreeEditCommands::mnu_tree_EditNameElementClick() {
    if (RecordTreeItem* selected = treeCommandNode(form_)) tree_.startLabelEdit(selected);
}

void TreeEditCommands::mnu_tree_InsertDateTimeClick() {
    RecordTreeItem* selected = treeCommandNode(form_);
    if (!selected) return;
    const QString title = dateTimeTitle(QDateTime::currentDateTime());
    selected->setText(0, title);
    TreeView1Edited(selected, title);
}

void TreeEditCommands::mnu_tree_DeleteElementClick() {
    RecordTreeItem* selected = treeCommandNode(form_);
    if (!selected) return;
    const pugi::xml_node element = selected->element();
    if (!element) {
        form_.dialogs().showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0017")));
        tree_.removeNode(selected);
        return;
    }
    if (!confirmDeletion(element)) return;
    element.parent().remove_child(element);
    tree_.removeNode(selected);
}

void TreeEditCommands::mnu_tree_ExpandAllClick() {
    tree_.expandAllNodes();
}

void TreeEditCommands::mnu_tree_CollapseAllClick() {
    tree_.collapseAllNodes();
}

void TreeEditCommands::TreeView1Edited(RecordTreeItem* node, const QString& S) {
    if (!form_.document().isOpen() || !node->element()) return;
    pugi::xml_attribute title = node->element().attribute("title");
    if (title.value()[0] == '\0') return;
    title.set_value(S.toUtf8().constData());
}

pugi::xml_node TreeEditCommands::appendNewElement(pugi::xml_node parent, const QString& name) {
    pugi::xml_node element = parent.append_child(name.toUtf8().constData());
    const bool record = isRecordElement(element);
    const QString title =
        Messages::text(record ? QStringLiteral("string0015") : QStringLiteral("string1015"));
    element.append_attribute("title").set_value(title.toUtf8().constData());
    if (record)
        element.append_child(pugi::node_pcdata)
            .set_value(Messages::text(QStringLiteral("string0016")).toUtf8().constData());
    return element;
}

void TreeEditCommands::appendNewNode(RecordTreeItem* treeParent, pugi::xml_node element) {
    tree_.appendNode(treeParent, new RecordTreeItem(titleOf(element), element, isRecordElement(element)));
}

bool TreeEditCommands::confirmDeletion(pugi::xml_node element) {
    UserDialogs& dialogs = form_.dialogs();
    if (dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0018"))) != Answer::Yes)
        return false;
    // Esc, or closing the box, answers neither and keeps the container, as No does.
    return !hasMoreThanOneChild(element) ||
           dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0075"))) ==
               Answer::Yes;
}

}  // namespace scrivora
