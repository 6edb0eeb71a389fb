/*
 * Refuses invalid addresses and local files that are missing, then hands anything else to the
 * desktop.
 */
#include "editor/LinkOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace scrivora {

bool openLinkWithDesktop(const QUrl& url) {
    if (!url.isValid()) return false;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace scrivora
