#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace scrivora {

// Throws DocumentError(Unreadable) with the system's reason.
QByteArray readWholeFile(const QString& fileName);

// Writes to a temporary file beside the target, flushes it to disk and renames it over the target, so
// a failure at any point leaves the old file byte-identical. The temporary file is private to its owner
// while it is written, then takes the old file's permissions (a new file's: 0666 less the umask); a
// save fails when they cannot be set. When the target is a symbolic link that the user owns, to a file
// that the user owns, that file is replaced and the link stays; any other link is replaced itself.
// Throws DocumentError(WriteFailed) with the system's reason.
void writeFileAtomically(const QString& fileName, QByteArrayView data);

}  // namespace scrivora
