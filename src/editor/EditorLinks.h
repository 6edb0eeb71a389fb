#pragma once

#include "editor/LinkOpener.h"

#include <QString>
#include <Qt>

namespace scrivora {

class UserDialogs;

// Opens the links clicked in the record, in either mode, and says so when a link cannot be opened.
class EditorLinks {
public:
    EditorLinks(const LinkOpener& opener, UserDialogs& dialogs) : opener_(opener), dialogs_(dialogs) {}

    // Only the left button opens a link.
    void RichEdit_ContentURLClick(const QString& URLText, Qt::MouseButton button);

private:
    const LinkOpener& opener_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
