/*
 * Test helpers that write document files in the forms the program reads and read back what it
 * saved. Writing encrypts under the password, when one is given, and then compresses. Reading
 * decompresses and then decrypts, so a file from writeDocument gives its XML back through savedXml
 * with the same password.
 */
#include "document_files_fixture.h"

#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace scrivora::testing {

QByteArray templateXml() {
    return newDocumentTemplate(false);
}

QString writeDocument(const QString& fileName, const QByteArray& xml, const QString& password) {
    CompressToFile(fileName, password.isEmpty() ? xml : EncryptWithPassword(password, xml));
    return fileName;
}

QString writeUncompressedDocument(const QString& fileName, const QByteArray& xml) {
    return writeFileBytes(fileName, xml);
}

QString writeFileBytes(const QString& fileName, const QByteArray& bytes) {
    // The folder is made first, so a test can name a file in a subfolder that does not exist yet.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (!written) QTest::qFail(qPrintable(QStringLiteral("cannot write ") + fileName), __FILE__, __LINE__);
    return fileName;
}

QByteArray fileBytes(const QString& fileName) {
    QFile file(fileName);
    // A missing or unreadable file gives empty bytes rather than failing the test.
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
