#pragma once

#include <QIcon>

namespace scrivora {

enum class TreePicture;

// The pictures of the record tree, drawn from the platform's style.
class TreeImageList {
public:
    static QIcon icon(TreePicture picture);
};

}  // namespace scrivora
