/*
 * Runs the diff, textconv and merge commands on documents. Each command reads its files as
 * DocumentVersion objects, using the passwords from versionPasswords. openVersion stops the
 * command on a locked document, but textconv does not and prints a placeholder instead. merge
 * reads every version and merges them before it writes anything, so a failed read or merge leaves
 * OURS unchanged. It writes through an optional ReplacedFileBackup and then reports counts and
 * conflicts on standard error. Read, merge and write failures are turned into CliError values
 * carrying exit codes.
 */
#include "cli/VersionCommands.h"

#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/DiffReport.h"
#include "cli/DocumentSession.h"
#include "cli/DocumentText.h"
#include "cli/NodePath.h"
#include "cli/PasswordInput.h"
#include "cli/ReplacedFileBackup.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "merge/DocumentDiff.h"
#include "merge/DocumentMerge.h"
#include "merge/DocumentVersion.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

namespace scrivora::cli {

namespace {

// A locked version is returned here and not refused; openVersion and textconvCommand decide what
// to do with it.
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
    // Locked means that none of the passwords opened the document.
    if (!version->locked()) return version;
    const QString variable = QString::fromLatin1(PasswordFileVariable);
    throw CliError{
        UnreadableDocument,
        passwords.isEmpty()
            ? QStringLiteral("%1 is encrypted; give its password with --password-file F, --password-stdin or "
                             "--ask-password, or put it in a file and name that file in %2")
                  .arg(fileName, variable)
            : QStringLiteral("%1 is encrypted, and no password given opens it").arg(fileName)};
}

// The passwords to try: the one given as other commands take it, then those of the variable.
QStringList versionPasswords(const CliArguments& arguments) {
    // The given password goes first, so it is tried before those of the variable.
    QStringList passwords = passwordsFromEnvironment();
    const QString given = documentPassword(arguments);
    if (!given.isNull()) passwords.prepend(given);
    return passwords;
}

// git gives an empty file for the base when both branches added the document: no base, a two-way merge.
// A missing file is no such base but a mistyped name, and ends the command before OURS is rewritten.
std::unique_ptr<DocumentVersion> baseVersion(const QString& fileName, const QStringList& passwords) {
    const QFileInfo file(fileName);
    // A missing or unreadable name fails here, because openVersion throws. A 0-byte file is the
    // only case that gives no base.
    if (!file.isFile() || file.size() > 0) return openVersion(fileName, passwords);
    std::fprintf(stderr, "%s is empty: no base, so the versions are merged two-way\n", qPrintable(fileName));
    return nullptr;
}

// git hands the driver its own temporary copy of OURS and keeps that version itself. A backup, kept
// under the name of that copy, would never be replaced or rotated away: one more folder each merge.
bool isGitMergeCopy(const QString& fileName) {
    // git names its temporary copies with this prefix.
    return QFileInfo(fileName).fileName().startsWith(QLatin1String(".merge_file_"));
}

// A change may carry several flags. Kept is checked before Unpaired, and only when neither is set
// does the line say the other version sits after it.
QString conflictLine(const NodeChange& change) {
    const QString path = nodePath(change.after);
    if (change.what & Kept)
        return QStringLiteral(
                   "conflict: %1; the other version deleted it, but a document needs a section: "
                   "it stays, tagged %2")
            .arg(path, QLatin1String(ConflictTag));
    if (change.what & Unpaired)
        return QStringLiteral(
                   "conflict: %1; equally titled nodes could not be paired, and this one of the "
                   "other version may be another version of one of ours; tagged %2")
            .arg(path, QLatin1String(ConflictTag));
    return QStringLiteral("conflict: %1; the other version stands right after it, tagged %2")
        .arg(path, QLatin1String(ConflictTag));
}

void reportMerge(const QString& target, const MergeResult& result) {
    const MergeCounts& counts = result.counts;
    std::fprintf(stderr, "merged into %s: %d added, %d changed, %d deleted, %s\n", qPrintable(target),
                 counts.added, counts.changed, counts.deleted,
                 qPrintable(counted(counts.conflicts, QStringLiteral("conflict"))));
    // One change can print both a conflict line and an order line.
    for (const NodeChange& change : result.changes) {
        if (change.what & Conflict) std::fprintf(stderr, "%s\n", qPrintable(conflictLine(change)));
        if (change.what & OrderConflict)
            std::fprintf(stderr,
                         "order: %s; both versions put what it holds in another order: this one's is kept\n",
                         qPrintable(nodePath(change.after)));
    }
}

MergeResult merged(const DocumentVersion* base, const DocumentVersion& ours, const DocumentVersion& theirs) {
    try {
        // A null base makes mergeDocuments merge the versions two-way.
        return mergeDocuments(base ? &base->document() : nullptr, ours.document(), theirs.document());
    } catch (const DocumentError& error) {
        throw CliError{UnreadableDocument,
                       QStringLiteral("the merge gives no document that opens (%1); nothing is written")
                           .arg(error.reason())};
    }
}

}  // namespace

// Both files are opened before anything is compared, so a locked or unreadable one ends the
// command without output.
int diffCommand(const CliArguments& arguments) {
    arguments.requirePositional(2, QStringLiteral("scrivora-cli diff A B [--tsv]"));
    const QStringList passwords = versionPasswords(arguments);
    const std::unique_ptr<DocumentVersion> before = openVersion(arguments.positional().at(0), passwords);
    const std::unique_ptr<DocumentVersion> after = openVersion(arguments.positional().at(1), passwords);
    const std::vector<NodeChange> changes = compareDocuments(before->document(), after->document());
    DiffReport(passwords).print(changes, arguments.has(QStringLiteral("--tsv")), stdout);
    // An exit code other than Success only says the documents differ; it is not an error.
    return changes.empty() ? Success : Different;
}

// Never fails on a document it cannot decipher: git shows what it prints instead of the file.
int textconvCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli textconv FILE"));
    const QStringList passwords = versionPasswords(arguments);
    // readVersion is used so that a locked document does not throw. Read failures other than
    // locking still do.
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
    const QStringList passwords = versionPasswords(arguments);
    const bool threeWay = files.size() == 3;
    // The base is read first, so a mistyped base name fails before OURS is even opened.
    const std::unique_ptr<DocumentVersion> base = threeWay ? baseVersion(files.first(), passwords) : nullptr;
    const QString oursFile = files.at(threeWay ? 1 : 0);
    const std::unique_ptr<DocumentVersion> ours = openVersion(oursFile, passwords);
    const std::unique_ptr<DocumentVersion> theirs = openVersion(files.last(), passwords);
    // The merge is done before the target is chosen or the backup is made, so a merge that fails
    // writes nothing.
    const MergeResult result = merged(base.get(), *ours, *theirs);
    const QString target =
        arguments.has(QStringLiteral("-o")) ? arguments.value(QStringLiteral("-o")) : oursFile;
    std::optional<ReplacedFileBackup> backup;
    if (!isGitMergeCopy(target)) backup.emplace(target);
    try {
        // The result is written with the password that mergedPassword picks from the three
        // versions, and the backup, when there is one, watches the replacement.
        writeDocumentFile(*result.document, target, mergedPassword(base.get(), *ours, *theirs), {},
                          backup ? backup->watcher() : nullptr);
    } catch (const DocumentError& error) {
        throw CliError{WriteFailure, QStringLiteral("cannot write %1: %2; the file is unchanged")
                                         .arg(target, reasonWithoutName(error, target))};
    }
    // The backup failure is reported only after the write has succeeded, and it does not change
    // the exit code.
    if (backup) backup->reportFailure();
    reportMerge(target, result);
    const MergeCounts& counts = result.counts;
    // Any conflict, in content or in order, returns Different, which git takes as an unresolved
    // merge.
    return counts.conflicts > 0 || counts.orderConflicts > 0 ? Different : Success;
}

}  // namespace scrivora::cli
