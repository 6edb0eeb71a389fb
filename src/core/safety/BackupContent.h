#pragma once

#include <QByteArray>
#include <QString>

namespace scrivora {

// What one backup holds, read in full: whether it is encrypted, whether a password opens it, and then
// its document's XML text and number of records. A backup of an encrypted document may be from before
// the document was encrypted, or enciphered under a password it had before.
struct BackupContent {
    enum class State {
        Opened,         // read, deciphered and checked: it opens as a document
        NeedsPassword,  // encrypted, and the password given does not decipher it
        Unreadable,     // cannot be read, or damaged
    };

    State state = State::Unreadable;
    bool encrypted = false;
    QByteArray xml;  // the checked XML text while Opened and kept; empty otherwise
    qsizetype records = 0;

    // Reads `path`, deciphering it with `password` when it is encrypted. The right password always
    // deciphers into XML, even a damaged file's; a wrong one never does.
    static BackupContent read(const QString& path, const QString& password);

    // Wipes the deciphered text: for a reading that only tells what the backup holds.
    void releaseText();
};

}  // namespace scrivora
