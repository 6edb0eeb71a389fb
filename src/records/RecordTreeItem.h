#pragma once

#include "records/TreePicture.h"

#include <QTreeWidgetItem>

#include <pugixml.hpp>

namespace scrivora {


// A node of the record tree; it carries the document element it shows for as long as it exists. Its
// label can be edited in place.
class RecordTreeItem : public QTreeWidgetItem {
public:
    RecordTreeItem(const QString& title, pugi::xml_node element, bool isRecord);

    pugi::xml_node element() const { return element_; }
    bool isRecord() const { return isRecord_; }
    TreePicture picture() const { return picture_; }
    void setPicture(TreePicture picture);
    // An encrypted record's page carries a lock; asked at each paint, so encrypting or decrypting the
    // record needs no more than a repaint.
    QVariant data(int column, int role) const override;

private:
    pugi::xml_node element_;
    bool isRecord_;
    TreePicture picture_ = TreePicture::ClosedFolder;
};

}  // namespace scrivora
