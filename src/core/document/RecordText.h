#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace scrivora {

// A record's text passes between the editor and the document as 8-bit Windows-1251 text; in the DOM
// each byte is one character.
QByteArray recordBytes(const QString& stored);
QString storedRecordText(QByteArrayView bytes);

}  // namespace scrivora
