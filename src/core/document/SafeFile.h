#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace scrivora {

// Throws DocumentError(Unreadable) with the system's reason.
QByteArray readWholeFile(const QString& fileName);

// Writes to a temporary file beside the target, flushes it to disk and renames it over the target, so
// a failure at any point leaves the old file byte-identical. Keeps the old file's permissions; when the
// target is a symbolic link, the file it points to is replaced and the link stays.
// Throws DocumentError(WriteFailed) with the system's reason.
void writeFileAtomically(const QString& fileName, QByteArrayView data);

}  // namespace scrivora
