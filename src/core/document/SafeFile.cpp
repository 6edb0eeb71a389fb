#include "document/SafeFile.h"

#include "document/DocumentError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace scrivora {

namespace {

// A symbolic link is followed so that the link itself survives and its target gets the new content.
QString resolvedTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink()) return fileName;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? fileName : target;
}

[[noreturn]] void failWrite(const QString& fileName, const QString& reason) {
    throw DocumentError(DocumentError::Kind::WriteFailed, QStringLiteral("%1: %2").arg(fileName, reason));
}

}  // namespace

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(DocumentError::Kind::Unreadable,
                            QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DocumentError(DocumentError::Kind::Unreadable,
                            QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    return data;
}

void writeFileAtomically(const QString& fileName, QByteArrayView data) {
    // QSaveFile writes a temporary file beside the target, fsyncs it and renames it into place on
    // commit(); it carries the existing file's permissions over to the new one.
    QSaveFile file(resolvedTarget(fileName));
    if (!file.open(QIODevice::WriteOnly)) failWrite(fileName, file.errorString());
    if (file.write(data.data(), data.size()) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        failWrite(fileName, reason);
    }
    if (!file.commit()) failWrite(fileName, file.errorString());
}

}  // namespace scrivora
