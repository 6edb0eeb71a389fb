#include "cli/VersionCommands.h"

#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/DiffReport.h"
#include "cli/DocumentSession.h"
#include "cli/DocumentText.h"
#include "cli/NodePath.h"
#include "cli/PasswordInput.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "merge/DocumentDiff.h"
#include "merge/DocumentMerge.h"
#include "merge/DocumentVersion.h"

#include <cstdio>
#include <memory>

namespace scrivora::cli {

namespace {

std::unique_ptr<DocumentVersion> readVersion(const QString& fileName, const QStringList& passwords) {
    try {
        return std::make_unique<DocumentVersion>(fileName, passwords);
    } catch (const DocumentError& error) {
        throw CliError{
            UnreadableDocument,
            QStringLiteral("cannot read %1: %2").arg(fileName, describeReadFailure(error, fileName, false))};
    }
}

// A version whose document is needed: a locked one ends the command.
std::unique_ptr<DocumentVersion> openVersion(const QString& fileName, const QStringList& passwords) {
    std::unique_ptr<DocumentVersion> version = readVersion(fileName, passwords);
    if (!version->locked()) return version;
    const QString variable = QString::fromLatin1(PasswordFileVariable);
    throw CliError{
        UnreadableDocument,
        passwords.isEmpty()
            ? QStringLiteral("%1 is encrypted; put its password in a file and name that file in %2")
                  .arg(fileName, variable)
            : QStringLiteral("%1 is encrypted, and no password in the file that %2 names opens it")
                  .arg(fileName, variable)};
}

void reportMerge(const QString& target, const MergeResult& result) {
    const MergeCounts& counts = result.counts;
    std::fprintf(stderr, "merged into %s: %d added, %d changed, %d deleted, %s\n", qPrintable(target),
                 counts.added, counts.changed, counts.deleted,
                 qPrintable(counted(counts.conflicts, QStringLiteral("conflict"))));
    for (const NodeChange& change : result.changes)
        if (change.what & Conflict)
            std::fprintf(stderr, "conflict: %s; the other version stands right after it, tagged %s\n",
                         qPrintable(nodePath(change.after)), ConflictTag);
}

}  // namespace

int diffCommand(const CliArguments& arguments) {
    arguments.requirePositional(2, QStringLiteral("scrivora-cli diff A B [--tsv]"));
    const QStringList passwords = passwordsFromEnvironment();
    const std::unique_ptr<DocumentVersion> before = openVersion(arguments.positional().at(0), passwords);
    const std::unique_ptr<DocumentVersion> after = openVersion(arguments.positional().at(1), passwords);
    const std::vector<NodeChange> changes = compareDocuments(before->document(), after->document());
    DiffReport(passwords).print(changes, arguments.has(QStringLiteral("--tsv")), stdout);
    return changes.empty() ? Success : Different;
}

// Never fails on a document it cannot decipher: git shows what it prints instead of the file.
int textconvCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli textconv FILE"));
    const QStringList passwords = passwordsFromEnvironment();
    const std::unique_ptr<DocumentVersion> version = readVersion(arguments.positional().first(), passwords);
    if (version->locked())
        std::fputs("(encrypted document)\n", stdout);
    else
        DocumentText(version->document(), passwords).print(stdout);
    return Success;
}

// git's merge driver: merge %O %A %B writes the result into %A.
int mergeCommand(const CliArguments& arguments) {
    const QStringList& files = arguments.positional();
    if (files.size() != 2 && files.size() != 3)
        throw CliError{UsageError, QStringLiteral("usage: scrivora-cli merge [BASE] OURS THEIRS [-o OUT]")};
    const QStringList passwords = passwordsFromEnvironment();
    const bool threeWay = files.size() == 3;
    const std::unique_ptr<DocumentVersion> base = threeWay ? openVersion(files.first(), passwords) : nullptr;
    const QString oursFile = files.at(threeWay ? 1 : 0);
    const std::unique_ptr<DocumentVersion> ours = openVersion(oursFile, passwords);
    const std::unique_ptr<DocumentVersion> theirs = openVersion(files.last(), passwords);
    const MergeResult result =
        mergeDocuments(base ? &base->document() : nullptr, ours->document(), theirs->document());
    const QString target =
        arguments.has(QStringLiteral("-o")) ? arguments.value(QStringLiteral("-o")) : oursFile;
    try {
        writeDocumentFile(*result.document, target, mergedPassword(base.get(), *ours, *theirs));
    } catch (const DocumentError& error) {
        throw CliError{WriteFailure, QStringLiteral("cannot write %1: %2; the file is unchanged")
                                         .arg(target, reasonWithoutName(error, target))};
    }
    reportMerge(target, result);
    return result.counts.conflicts > 0 ? Different : Success;
}

}  // namespace scrivora::cli
