#include "safety/DocumentKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace scrivora {

namespace {

// 48 bits: a chance collision among one user's documents is out of reach, and the name stays short.
constexpr qsizetype HashDigits = 12;
// The name part is for the eye only; the hash tells documents apart. Kept well inside a file name's
// 255 bytes however many bytes each character takes.
constexpr qsizetype NameLength = 60;

}  // namespace

QString DocumentKey::canonicalPath(const QString& documentPath) {
    const QFileInfo file(documentPath);
    const QString whole = file.canonicalFilePath();
    if (!whole.isEmpty()) return whole;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) return QDir::cleanPath(file.absoluteFilePath());
    return QDir(folder).filePath(file.fileName());
}

QString DocumentKey::of(const QString& documentPath) {
    const QString path = canonicalPath(documentPath);
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    QString name = QFileInfo(path).completeBaseName();
    if (name.size() > NameLength) {
        name.truncate(NameLength);
        if (name.back().isHighSurrogate()) name.chop(1);
    }
    return name + u'-' + QString::fromLatin1(hash.left(HashDigits));
}

}  // namespace scrivora
