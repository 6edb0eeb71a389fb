#pragma once

#include "editor/LinkOpener.h"

#include <QString>
#include <QUrl>
#include <Qt>

namespace scrivora {

class UserDialogs;

// Opens the links clicked in the record, in either mode, as LinkTarget allows: asks first where it
// says so, showing the real target, and says so when a link cannot be opened.
class EditorLinks {
public:
    EditorLinks(const LinkOpener& opener, UserDialogs& dialogs) : opener_(opener), dialogs_(dialogs) {}

    // Only the left button opens a link.
    void RichEdit_ContentURLClick(const QString& URLText, Qt::MouseButton button);

private:
    bool userAgrees(const QString& questionId, const QUrl& url);

    const LinkOpener& opener_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
