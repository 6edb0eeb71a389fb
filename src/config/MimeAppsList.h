#pragma once

#include <QString>

namespace scrivora {

// The [Default Applications] group of a freedesktop mimeapps.list file, edited line by line so that every
// other line of the file stays as it was.
class MimeAppsList {
public:
    explicit MimeAppsList(const QString& text);

    // The type's value as written, a list of desktop entries each ended by ";"; empty when it has none.
    QString defaultFor(const QString& mimeType) const;
    void setDefault(const QString& mimeType, const QString& value);
    void removeDefault(const QString& mimeType);
    QString text() const { return text_; }

private:
    // Line index of the type's key inside the group, or -1; `groupEnd` is where a new key goes (-1: no
    // group).
    int findKey(const QStringList& lines, const QString& mimeType, int* groupEnd) const;

    QString text_;
};

}  // namespace scrivora
