#pragma once

#include <QString>

namespace scrivora {

// The [Default Applications] group of a freedesktop mimeapps.list file, edited line by line so that every
// other line of the file stays as it was.
class MimeAppsList {
public:
    explicit MimeAppsList(const QString& text);

    QString defaultFor(const QString& mimeType) const;
    void setDefault(const QString& mimeType, const QString& desktopEntry);
    // Removes the type's default only while it names `desktopEntry`.
    void removeDefault(const QString& mimeType, const QString& desktopEntry);
    QString text() const { return text_; }

private:
    // Line index of the type's key inside the group, or -1; `groupEnd` is where a new key goes (-1: no
    // group).
    int findKey(const QStringList& lines, const QString& mimeType, int* groupEnd) const;

    QString text_;
};

}  // namespace scrivora
