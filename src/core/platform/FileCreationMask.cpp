/*
 * Reads the umask as octal from the Umask line of /proc/self/status, keeping only the permission
 * bits. If that fails, it sets the umask to learn the old one and restores it at once.
 */
#include "platform/FileCreationMask.h"

#include <QFile>

#include <sys/stat.h>

namespace scrivora {

mode_t fileCreationMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(mask & 0777);
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

}  // namespace scrivora
