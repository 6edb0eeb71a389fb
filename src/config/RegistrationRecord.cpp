/*
 * Converts the record to and from JSON: a "files" object keyed by path, whose entries hold the
 * written digest in hex and any earlier contents in base64, and an optional previousDefault
 * string.
 */
#include "config/RegistrationRecord.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace scrivora {

namespace {

const QString FilesKey = QStringLiteral("files");
const QString WrittenKey = QStringLiteral("written");
const QString PreviousKey = QStringLiteral("previous");
const QString PreviousDefaultKey = QStringLiteral("previousDefault");

RecordedFile fileFrom(const QJsonObject& object) {
    RecordedFile file{QByteArray::fromHex(object.value(WrittenKey).toString().toLatin1()), std::nullopt};
    // The key's presence, not its value, marks an earlier file, so an empty earlier file (base64
    // "") stays apart from no file.
    if (object.contains(PreviousKey))
        file.previous = QByteArray::fromBase64(object.value(PreviousKey).toString().toLatin1());
    return file;
}

QJsonObject objectFrom(const RecordedFile& file) {
    QJsonObject object{{WrittenKey, QString::fromLatin1(file.writtenDigest.toHex())}};
    if (file.previous) object.insert(PreviousKey, QString::fromLatin1(file.previous->toBase64()));
    return object;
}

}  // namespace

RegistrationRecord RegistrationRecord::fromJson(const QByteArray& bytes) {
    RegistrationRecord record;
    // Bytes that are not a JSON object give an empty root and so an empty record; a non-object
    // entry gives a file with an empty digest.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QJsonObject files = root.value(FilesKey).toObject();
    for (auto entry = files.begin(); entry != files.end(); ++entry)
        record.files.insert(entry.key(), fileFrom(entry.value().toObject()));
    // Kept even when empty: an empty string means the type had no default, while absence means
    // registering never set one.
    if (root.contains(PreviousDefaultKey)) record.previousDefault = root.value(PreviousDefaultKey).toString();
    return record;
}

QByteArray RegistrationRecord::toJson() const {
    QJsonObject fileObjects;
    for (auto entry = files.begin(); entry != files.end(); ++entry)
        fileObjects.insert(entry.key(), objectFrom(entry.value()));
    QJsonObject root{{FilesKey, fileObjects}};
    if (previousDefault) root.insert(PreviousDefaultKey, *previousDefault);
    return QJsonDocument(root).toJson();
}

QByteArray RegistrationRecord::digest(const QByteArray& bytes) {
    // 32 raw bytes, stored as 64 hex characters.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace scrivora
