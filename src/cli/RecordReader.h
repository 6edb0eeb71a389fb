#pragma once

#include "document/XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora::cli {

// A record's text as the bytes the editor would load: stored RTF or plain Windows-1251 text, deciphered
// with the record password when the record is encrypted.
class RecordReader {
public:
    // `recordPassword` is null when none was given.
    RecordReader(const XmlDocument& document, const QString& recordPassword)
        : document_(document), recordPassword_(recordPassword) {}

    // Nothing, with the reason in `whyNot`, for an encrypted record without a password or under a
    // wrong one (every encrypted record holds RTF, so anything else proves the password wrong).
    std::optional<QByteArray> bytes(pugi::xml_node element, QString* whyNot) const;

private:
    const XmlDocument& document_;
    QString recordPassword_;
};

}  // namespace scrivora::cli
