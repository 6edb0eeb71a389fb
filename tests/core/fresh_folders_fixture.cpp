/*
 * Hands out numbered empty folders under one temporary root, and reads permission bits.
 */
#include "fresh_folders_fixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace scrivora::testing {

QString FreshFolders::next() {
    const QString folder = root_.filePath(QString::number(++made_));
    QDir().mkpath(folder);
    return folder;
}

int fileMode(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    // 07777 keeps permission, setuid, setgid and sticky bits, dropping the file type.
    return int(status.st_mode & 07777);
}

}  // namespace scrivora::testing
