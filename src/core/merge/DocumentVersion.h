#pragma once

#include "document/XmlDocument.h"

#include <QString>
#include <QStringList>

namespace scrivora {

// One version of a document to compare or merge: read, deciphered as a whole with whichever of the
// given passwords opens it, parsed and checked.
class DocumentVersion {
public:
    // Throws DocumentError when the file cannot be read or holds no document. An enciphered document
    // that none of `passwords` opens is no error: it is locked and holds no document.
    DocumentVersion(const QString& fileName, const QStringList& passwords);

    bool locked() const { return locked_; }
    const XmlDocument& document() const { return document_; }
    // The password that opened it; empty for a plain document.
    const QString& password() const { return password_; }

private:
    XmlDocument document_;
    QString password_;
    bool locked_ = false;
};

// The password a merge's result is saved under: ours', unless only theirs changed the document's
// password since the base (enciphering or deciphering it counts).
QString mergedPassword(const DocumentVersion* base, const DocumentVersion& ours,
                       const DocumentVersion& theirs);

}  // namespace scrivora
