#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora {

// The RTF text of an encrypted record, or nothing when `password` is not the record's. The format
// carries no check of its own, but the editor writes every record as RTF: under its own password a
// record deciphers to RTF, under any other to random bytes, which must never be shown as the record
// (the next store would put them in its place).
std::optional<QByteArray> decipherRecordText(const QString& password, const QByteArray& stored);

}  // namespace scrivora
