#pragma once

#include <QByteArray>
#include <QString>

namespace scrivora::testing {

// The Russian template of a new document, as the program has it.
QByteArray templateXml();

// Writes `xml` in the compressed form of a saved document, plain or enciphered under `password`.
QString writeDocument(const QString& fileName, const QByteArray& xml, const QString& password = QString());
// Writes `xml` as it is: the old uncompressed form.
QString writeUncompressedDocument(const QString& fileName, const QByteArray& xml);
// Writes `bytes` as they are, whatever they hold, making the file's folder when it is missing; fails the
// running test when the file cannot be written.
QString writeFileBytes(const QString& fileName, const QByteArray& bytes);

QByteArray fileBytes(const QString& fileName);
// The content of a compressed document file, still enciphered if it was.
QByteArray inflatedContent(const QString& fileName);
// The XML text of a saved document file.
QByteArray savedXml(const QString& fileName, const QString& password = QString());

}  // namespace scrivora::testing
