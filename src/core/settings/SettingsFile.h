#pragma once

#include "settings/TConfig.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

namespace scrivora {

// Why the settings text could not be read; `text()` is the reader's own wording, shown to the user.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

// The settings file: seven lines with CR LF between them and none after the last, one property a line in
// declaration order, an empty text property left out, only "<" and ">" escaped. The declaration names
// UTF-8 and the bytes are UTF-8.
QByteArray settingsFileBytes(const TConfig& config);

// Valid UTF-8 is read as such; anything else is a file of the Windows program, in Windows-1251.
QString decodeSettingsBytes(QByteArrayView bytes);

// Reads the properties that `text` holds into `config`, by the tolerant rules of the settings reader:
// only the part from the first "<TConfig>" to the first "</TConfig>" after it counts, property names
// are exact, the last of two values wins. Throws SettingsError; what was read before the failure stays
// in `config`.
void readSettingsText(const QString& text, TConfig& config);

// Both steps on the bytes of a file.
void readSettingsBytes(QByteArrayView bytes, TConfig& config);

}  // namespace scrivora
