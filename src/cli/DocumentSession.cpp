#include "cli/DocumentSession.h"

#include "cli/CliError.h"
#include "cli/PasswordInput.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"

namespace scrivora::cli {

namespace {

QString describe(const DocumentError& error, bool encrypted) {
    if (error.kind() == DocumentError::Kind::NotXml && encrypted)
        return QStringLiteral("wrong password, or not an encrypted document (%1)").arg(error.reason());
    if (error.kind() == DocumentError::Kind::NotXml || error.kind() == DocumentError::Kind::BadStructure)
        return QStringLiteral("not a Scrivora document, or encrypted (%1)").arg(error.reason());
    return error.reason();
}

}  // namespace

QSet<QString> DocumentSession::passwordFlags() {
    return {QStringLiteral("--password-stdin"), QStringLiteral("--ask-password")};
}

QSet<QString> DocumentSession::passwordOptions() {
    return {QStringLiteral("--password-file")};
}

DocumentSession::DocumentSession(const QString& fileName, const QString& password)
    : fileName_(fileName), password_(password) {
    try {
        const DocumentFileContent file = readDocumentFile(fileName);
        loadDocumentContent(document_, file.content, password_.isNull() ? nullptr : &password_);
    } catch (const DocumentError& error) {
        throw CliError{
            UnreadableDocument,
            QStringLiteral("cannot read %1: %2").arg(fileName, describe(error, !password_.isNull()))};
    }
}

void DocumentSession::save(const QString& password) {
    try {
        saveDocumentFile(document_, fileName_, password);
    } catch (const DocumentError& error) {
        throw CliError{
            WriteFailure,
            QStringLiteral("cannot write %1: %2; the file is unchanged").arg(fileName_, error.reason())};
    }
}

QString documentPassword(const CliArguments& arguments) {
    if (arguments.has(QStringLiteral("--password-file")))
        return passwordFromFile(arguments.value(QStringLiteral("--password-file")));
    if (arguments.has(QStringLiteral("--password-stdin"))) return passwordFromStandardInput();
    if (arguments.has(QStringLiteral("--ask-password")))
        return passwordFromTerminal(QStringLiteral("Document password: "), false);
    return QString();
}

QString newPassword(const CliArguments& arguments) {
    QString password;
    if (arguments.has(QStringLiteral("--new-password-file")))
        password = passwordFromFile(arguments.value(QStringLiteral("--new-password-file")));
    else if (arguments.has(QStringLiteral("--ask-password")))
        password = passwordFromTerminal(QStringLiteral("New document password: "), true);
    else
        throw CliError{UsageError,
                       QStringLiteral("give the new password with --new-password-file or --ask-password")};
    if (password.isEmpty()) throw CliError{UsageError, QStringLiteral("the new password is empty")};
    return password;
}

}  // namespace scrivora::cli
