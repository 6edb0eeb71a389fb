#include "document_files_fixture.h"

#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/DocumentFile.h"

#include <QFile>

namespace scrivora::testing {

QByteArray templateXml() {
    return newDocumentTemplate(false);
}

QString writeDocument(const QString& fileName, const QByteArray& xml, const QString& password) {
    CompressToFile(fileName, password.isEmpty() ? xml : EncryptWithPassword(password, xml));
    return fileName;
}

QString writeUncompressedDocument(const QString& fileName, const QByteArray& xml) {
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) file.write(xml);
    return fileName;
}

QByteArray fileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray inflatedContent(const QString& fileName) {
    return DecompressStream(fileBytes(fileName));
}

QByteArray savedXml(const QString& fileName, const QString& password) {
    const QByteArray content = inflatedContent(fileName);
    return password.isEmpty() ? content : DecryptWithPassword(password, content);
}

}  // namespace scrivora::testing
