/*
 * Opens a document file for a command and saves it back through the document model, keeping a
 * backup of the replaced file. On opening, a password must be given exactly when the file is
 * encrypted. The password helpers accept a password from one source only (a file, standard input
 * or a hidden terminal prompt) and refuse empty ones. Document read and write errors are rethrown
 * as CliError with a reason worded for the reader.
 */
#include "cli/DocumentSession.h"

#include "cli/CliError.h"
#include "cli/PasswordInput.h"
#include "cli/ReplacedFileBackup.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"

namespace scrivora::cli {

namespace {

// Shared by the encrypted-file message and the one-way-only usage error, so both name the same
// three options.
const QString PasswordWays = QStringLiteral("--password-file F, --password-stdin or --ask-password");

// A document is opened with a password exactly when it is enciphered; either mismatch is told as such
// rather than as damage.
void checkPasswordFits(const QString& fileName, bool encrypted, bool withPassword) {
    if (encrypted && !withPassword)
        throw CliError{
            UnreadableDocument,
            QStringLiteral("%1 is encrypted; give its password with %2").arg(fileName, PasswordWays)};
    if (!encrypted && withPassword)
        throw CliError{UnreadableDocument,
                       QStringLiteral("%1 is not encrypted; leave out the password").arg(fileName)};
}

// A password that was asked for and came back empty, null or not, is refused as such rather than
// taken for no password at all.
QString checkedPassword(const QString& password) {
    if (password.isEmpty()) throw CliError{UsageError, QStringLiteral("empty password")};
    return password;
}

}  // namespace

// NotXml on a deciphered file is reported as a wrong password. On a plain file it means, like
// BadStructure, that the file is not a Scrivora document. Other kinds give the error's reason
// without the file name, since the caller's message names the file already.
QString describeReadFailure(const DocumentError& error, const QString& fileName, bool encrypted) {
    switch (error.kind()) {
        case DocumentError::Kind::NotXml:
            return encrypted ? QStringLiteral("wrong password")
                             : QStringLiteral("not a Scrivora document (%1)").arg(error.reason());
        case DocumentError::Kind::BadStructure:
            return QStringLiteral("not a Scrivora document (%1)").arg(error.reason());
        default:
            return reasonWithoutName(error, fileName);
    }
}

QSet<QString> DocumentSession::passwordFlags() {
    return {QStringLiteral("--password-stdin"), QStringLiteral("--ask-password")};
}

QSet<QString> DocumentSession::passwordOptions() {
    return {QStringLiteral("--password-file")};
}

// encrypted stays false until the file has been read, so a failure inside readDocumentFile is
// described as for a plain file. A null password_ is passed on as nullptr, so nothing is
// deciphered. CliError from checkPasswordFits is not a DocumentError and leaves this catch
// unwrapped.
DocumentSession::DocumentSession(const QString& fileName, const QString& password)
    : fileName_(fileName), password_(password), savePassword_(QStringView(password)) {
    bool encrypted = false;
    try {
        DocumentFileContent file = readDocumentFile(fileName);
        encrypted = isEncryptedContent(file.content);
        checkPasswordFits(fileName, encrypted, !password_.isNull());
        loadDocumentContent(document_, std::move(file.content), password_.isNull() ? nullptr : &password_);
    } catch (const DocumentError& error) {
        throw CliError{UnreadableDocument,
                       QStringLiteral("cannot read %1: %2")
                           .arg(fileName, describeReadFailure(error, fileName, encrypted))};
    }
}

// Reads the whole file only to test its content. A failure is described as for a plain file, since
// nothing was deciphered.
bool DocumentSession::isEncrypted(const QString& fileName) {
    try {
        return isEncryptedContent(readDocumentFile(fileName).content);
    } catch (const DocumentError& error) {
        throw CliError{
            UnreadableDocument,
            QStringLiteral("cannot read %1: %2").arg(fileName, describeReadFailure(error, fileName, false))};
    }
}

// The password goes to the model before writing, so savePassword_ already holds it when
// saveDocumentFile enciphers. The backup object exists before the write and its watcher is handed
// to it. A failed write throws before reportFailure, which is reached only after a successful
// save.
void DocumentSession::save(const QString& password) {
    model_.setDocumentPassword(password);
    ReplacedFileBackup backup(fileName_);
    try {
        saveDocumentFile(document_, fileName_, savePassword_.view(), {}, backup.watcher());
    } catch (const DocumentError& error) {
        throw CliError{WriteFailure, QStringLiteral("cannot write %1: %2; the file is unchanged")
                                         .arg(fileName_, reasonWithoutName(error, fileName_))};
    }
    backup.reportFailure();
}

// The options are counted before any is read, so no file or prompt is consulted for a password
// that would then be refused. With no option given, a null QString comes back, which
// DocumentSession reads as opening without a password.
QString documentPassword(const CliArguments& arguments) {
    const int ways = int(arguments.has(QStringLiteral("--password-file"))) +
                     int(arguments.has(QStringLiteral("--password-stdin"))) +
                     int(arguments.has(QStringLiteral("--ask-password")));
    if (ways > 1)
        throw CliError{UsageError, QStringLiteral("give the password one way only: %1").arg(PasswordWays)};
    if (arguments.has(QStringLiteral("--password-file")))
        return checkedPassword(passwordFromFile(arguments.value(QStringLiteral("--password-file"))));
    if (arguments.has(QStringLiteral("--password-stdin")))
        return checkedPassword(passwordFromStandardInput());
    if (arguments.has(QStringLiteral("--ask-password")))
        return checkedPassword(passwordFromTerminal(QStringLiteral("Document password: "), false));
    return QString();
}

// --new-password-file wins when both options are given; --ask-password prompts twice. The empty
// check also covers the file route, where save would otherwise take an empty password as a request
// for a plain document.
QString newPassword(const CliArguments& arguments) {
    QString password;
    if (arguments.has(QStringLiteral("--new-password-file")))
        password = passwordFromFile(arguments.value(QStringLiteral("--new-password-file")));
    else if (arguments.has(QStringLiteral("--ask-password")))
        password = passwordFromTerminal(QStringLiteral("New document password: "), true);
    else
        throw CliError{UsageError,
                       QStringLiteral("give the new password with --new-password-file or --ask-password")};
    if (password.isEmpty()) throw CliError{UsageError, QStringLiteral("empty password")};
    return password;
}

}  // namespace scrivora::cli
