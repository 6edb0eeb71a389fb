#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace scrivora {

// One file that registering wrote.
struct RecordedFile {
    QByteArray writtenDigest;            // SHA-256 of the bytes registering wrote
    std::optional<QByteArray> previous;  // what the file held before; nothing when there was no file
};

// What registering the document type wrote for the current user, kept so that unregistering takes back
// exactly that and puts back what was there before: an installed program's desktop entry, MIME package
// and icon have the same names as the registered ones.
struct RegistrationRecord {
    QMap<QString, RecordedFile> files;  // by path
    // Set when registering made the program the type's default handler: the value the type had before
    // (empty when it had none).
    std::optional<QString> previousDefault;

    // The record as kept in a file; bytes that are no record give an empty one.
    static RegistrationRecord fromJson(const QByteArray& bytes);
    QByteArray toJson() const;
    bool isEmpty() const { return files.isEmpty() && !previousDefault; }

    static QByteArray digest(const QByteArray& bytes);
};

}  // namespace scrivora
