#pragma once

#include <QSet>
#include <QString>

namespace scrivora::exchange {

// Names for the files and folders that an export writes, made from record and folder titles that may
// hold anything: the names of one folder never escape it, never hide, and never collide.
class SafeFileName {
public:
    // "/", control characters (NUL, C1 codes) and marks of writing direction become "_"; leading dots become
    // "_"; the name is trimmed and shortened to fit a file system's limit with room for an extension; an
    // empty one is "untitled".
    static QString fromTitle(const QString& title);

    // fromTitle() made unique among the names this object has handed out: "name (2).txt", ...
    QString unique(const QString& title, const QString& extension = QString());

private:
    QSet<QString> used_;
};

}  // namespace scrivora::exchange
