#pragma once

#include <QString>

#include <stdexcept>

namespace scrivora {

// Why a document could not be read or written. The GUI chooses its message by whether the document was
// opened as encrypted; the kind and the reason serve the command-line tool and a detailed report.
class DocumentError : public std::runtime_error {
public:
    enum class Kind {
        Unreadable,          // the file is missing or cannot be read
        DamagedCompression,  // the zlib stream is damaged
        NotXml,              // the content does not parse as XML (also: a wrong password)
        BadStructure,        // not exactly one helpcontents, or no section
        TooLarge,            // the document inflates to more than the inflate limit
        WriteFailed,         // the file could not be written; the old file is intact
    };

    DocumentError(Kind kind, const QString& reason);

    Kind kind() const { return kind_; }
    QString reason() const { return reason_; }

private:
    Kind kind_;
    QString reason_;
};

}  // namespace scrivora
