/*
 * Makes an editable tree-widget node for one document element and keeps its stored picture and
 * icon in step, while data swaps in the locked icon at paint time.
 */
#include "records/RecordTreeItem.h"

#include "document/NodeList.h"
#include "records/TreeImageList.h"

namespace scrivora {

RecordTreeItem::RecordTreeItem(const QString& title, pugi::xml_node element, bool isRecord)
    : QTreeWidgetItem(QStringList{title}), element_(element), isRecord_(isRecord) {
    setFlags(flags() | Qt::ItemIsEditable);
    setPicture(isRecord ? TreePicture::Record : TreePicture::ClosedFolder);
}

void RecordTreeItem::setPicture(TreePicture picture) {
    picture_ = picture;
    setIcon(0, TreeImageList::icon(picture));
}

QVariant RecordTreeItem::data(int column, int role) const {
    // Only the record picture is swapped, so a folder node never shows the lock.
    if (role == Qt::DecorationRole && column == 0 && picture_ == TreePicture::Record &&
        isEncryptedRecord(element_))
        return TreeImageList::lockedRecordIcon();
    return QTreeWidgetItem::data(column, role);
}

}  // namespace scrivora
