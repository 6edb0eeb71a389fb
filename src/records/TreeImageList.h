#pragma once

#include <QIcon>

namespace scrivora {

enum class TreePicture;

// The pictures of the record tree, drawn from the platform's style.
class TreeImageList {
public:
    static QIcon icon(TreePicture picture);
    // The record's page with a small lock over its lower right corner.
    static QIcon lockedRecordIcon();
};

}  // namespace scrivora
