/*
 * Links the editor's selection to a record the user picks. It builds the node list, runs the
 * picker through the dialog service and inserts a hyperlink field that carries the record's uid. A
 * record that has no uid yet first gets a new one.
 */
#include "records/RecordLinkInsertion.h"

#include "document/RecordLink.h"
#include "editor/RecordEditor.h"
#include "model/DocumentModel.h"
#include "records/RecordLinkDialog.h"

#include <QTextDocumentFragment>

namespace scrivora {

void RecordLinkInsertion::mnu_LinkToRecordClick() {
    // Nothing is offered when no document is active or the editor takes no edits.
    if (!model_.xml().isActive() || !editor_.isEditable()) return;
    const std::vector<DocumentNode> nodes = buildNodeList(model_.xml().documentElement());
    RecordLinkDialog dialog(nodes, editor_.window());
    if (dialogs_.execDialog(dialog) != QDialog::Accepted) return;
    const pugi::xml_node target = dialog.chosenElement();
    if (!target) return;
    const QString selected = editor_.textCursor().selection().toPlainText();
    const QString title = QString::fromUtf8(target.attribute("title").value());
    // An empty selection falls back to the target's title attribute as the link text.
    insertion_.InsertHyperLinkField(RecordLink::url(uidOf(target)), selected.isEmpty() ? title : selected);
}

QString RecordLinkInsertion::uidOf(pugi::xml_node element) {
    QString uid = RecordLink::uidOf(element);
    if (!uid.isEmpty()) return uid;
    // The new uid is made against the whole document, and it is written through changeElement, so
    // the record's new attribute is a recorded change of the model.
    uid = RecordLink::newUid(model_.xml().documentElement());
    model_.changeElement(element, [&uid](pugi::xml_node changed) {
        changed.append_attribute(RecordLink::UidAttribute).set_value(uid.toUtf8().constData());
    });
    return uid;
}

}  // namespace scrivora
