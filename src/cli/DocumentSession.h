#pragma once

#include "cli/CliArguments.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"

#include <QString>

namespace scrivora {
class DocumentError;
}

namespace scrivora::cli {

// One document opened by a command: its DOM and the password it was opened with.
class DocumentSession {
public:
    // The document password options every reading command takes.
    static QSet<QString> passwordFlags();
    static QSet<QString> passwordOptions();

    // Reads, inflates, deciphers (unless `password` is null), parses and checks `fileName`.
    // Throws CliError(UnreadableDocument) naming the file and the reason.
    DocumentSession(const QString& fileName, const QString& password);
    // Whether the document file is enciphered as a whole. Throws CliError(UnreadableDocument).
    static bool isEncrypted(const QString& fileName);

    XmlDocument& document() { return document_; }
    const QString& fileName() const { return fileName_; }
    const QString& password() const { return password_; }
    // Changes made through it are what save() writes.
    DocumentModel& model() { return model_; }

    // Puts the document under `password` through the document model, as the window's encryption
    // commands do, and saves as the program saves (stamps update_date, keeps a backup of the replaced
    // file); an empty password saves a plain document.
    // Throws CliError(WriteFailure); the old file is intact then.
    void save(const QString& password);

private:
    QString fileName_;
    QString password_;  // as given: null when the document was opened without one
    XmlDocument document_;
    SecretText savePassword_;  // what save() enciphers under; changed through the model
    DocumentModel model_{document_, savePassword_};
};

// Why `fileName` could not be read, in the reader's words; `encrypted`: whether it was deciphered.
QString describeReadFailure(const DocumentError& error, const QString& fileName, bool encrypted);

// The password given by --password-file, --password-stdin or --ask-password; null when none was.
// Throws CliError(UsageError) when more than one way is given or the password is empty.
QString documentPassword(const CliArguments& arguments);

// The password of --new-password-file or, with --ask-password, asked twice on the terminal.
QString newPassword(const CliArguments& arguments);

}  // namespace scrivora::cli
