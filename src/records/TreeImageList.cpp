#include "records/TreeImageList.h"

#include "records/RecordTreeItem.h"

#include <QApplication>
#include <QStyle>

#include <array>

namespace scrivora {

QIcon TreeImageList::icon(TreePicture picture) {
    // Looked up once: a large document makes one node per element.
    static const std::array<QIcon, 3> icons = [] {
        QStyle* style = QApplication::style();
        return std::array<QIcon, 3>{style->standardIcon(QStyle::SP_DirClosedIcon),
                                    style->standardIcon(QStyle::SP_DirOpenIcon),
                                    style->standardIcon(QStyle::SP_FileIcon)};
    }();
    return icons[static_cast<std::size_t>(picture)];
}

}  // namespace scrivora
