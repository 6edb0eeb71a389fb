#include "records/RecordTreeItem.h"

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

}  // namespace scrivora
