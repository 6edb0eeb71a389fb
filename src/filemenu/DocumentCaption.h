#pragma once

#include <QString>

namespace scrivora {

// The window caption of a document saved as `fileName`: the base caption, " - " and the quoted path,
// with the encrypted mark for a document under a password.
QString documentCaption(const QString& baseCaption, const QString& fileName, bool encrypted);

// The window caption of a new document that was never saved.
QString newDocumentCaption(const QString& baseCaption);

}  // namespace scrivora
