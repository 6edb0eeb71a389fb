#pragma once

#include "editor/LinkOpener.h"

#include <QString>
#include <QUrl>
#include <Qt>

#include <functional>
#include <utility>

namespace scrivora {

class UserDialogs;

// Shows the record that a record link names by its uid.
using RecordLinkFollower = std::function<void(const QString& uid)>;

// Opens the links clicked in the record, in either mode, as LinkTarget allows: asks first where it
// says so, showing the real target, and says so when a link cannot be opened. A link to another record
// goes to `followRecord`, without a question: it leaves neither the program nor the document.
class EditorLinks {
public:
    EditorLinks(const LinkOpener& opener, UserDialogs& dialogs, RecordLinkFollower followRecord = {})
        : opener_(opener), dialogs_(dialogs), followRecord_(std::move(followRecord)) {}

    // Only the left button opens a link.
    void RichEdit_ContentURLClick(const QString& URLText, Qt::MouseButton button);

private:
    bool userAgrees(const QString& questionId, const QUrl& url);

    const LinkOpener& opener_;
    UserDialogs& dialogs_;
    RecordLinkFollower followRecord_;
};

}  // namespace scrivora
