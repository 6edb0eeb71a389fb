#pragma once

#include <QUrl>

#include <functional>

namespace scrivora {

// Opens a clicked link; false when it could not be opened. The program opens links with the desktop;
// tests put in their own.
using LinkOpener = std::function<bool(const QUrl&)>;

// Opens the link with the desktop's default handler. A link to a local file that does not exist is
// refused here: the desktop would only find that out after it had started a handler.
bool openLinkWithDesktop(const QUrl& url);

}  // namespace scrivora
