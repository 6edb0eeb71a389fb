/*
 * Implements the command-line tool's commands and the table that describes them. Each handler
 * first checks its positional count, then opens a DocumentSession with passwords taken from the
 * options, flattens the tree with buildNodeList and works on that list. Results go to standard
 * output through print. Failures are thrown as CliError carrying the exit code, and progress notes
 * go to standard error. The node indices that cat, --node and --into accept are positions in that
 * flattened list, the same numbers tree --tsv prints. The table returned by commands() supplies
 * each command's allowed flags and value options, which CliArguments enforces.
 */
#include "cli/Commands.h"

#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/DocumentSession.h"
#include "cli/NodePath.h"
#include "cli/PasswordInput.h"
#include "cli/RecordLinkTargets.h"
#include "cli/RecordReader.h"
#include "cli/ReplacedFileBackup.h"
#include "cli/TemplateLanguage.h"
#include "cli/VersionCommands.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "document/SafeFile.h"
#include "exchange/ExportError.h"
#include "exchange/ExportSnapshot.h"
#include "exchange/RecordExporter.h"
#include "exchange/TreeExport.h"
#include "exchange/ImportFailure.h"
#include "exchange/ImportInsertion.h"
#include "exchange/ImportSource.h"
#include "rtf/RtfPlainText.h"
#include "search/RecordSearch.h"
#include "settings/ProgramPaths.h"
#include "search/TextMatcher.h"
#include "text/VisibleText.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace scrivora::cli {

namespace {

// Titles and record texts come here through VisibleText: a document may hold the escape sequences
// that drive a terminal.
void print(const QString& text) {
    // Converted to UTF-8 bytes and written as they are, with no line end added, so each caller
    // supplies its own.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

// The KIND column of tree --tsv: a non-record is a folder, and a record is "encrypted" or "record"
// depending on isEncryptedRecord.
QString nodeKind(const DocumentNode& node) {
    if (!node.isRecord) return QStringLiteral("folder");
    return isEncryptedRecord(node.element) ? QStringLiteral("encrypted") : QStringLiteral("record");
}

// The command's own flags joined with the session's password flags, giving the flag set the table
// hands to CliArguments.
QSet<QString> withPasswords(QSet<QString> flags) {
    return flags.unite(DocumentSession::passwordFlags());
}

// FILE is always the first positional word, so requirePositional must have run before this; the
// document password comes from the password options.
DocumentSession openForReading(const CliArguments& arguments) {
    return DocumentSession(arguments.positional().first(), documentPassword(arguments));
}

// Indentation straight from a block of spaces: a deep tree's listing grows with the square of its depth
// (200,000 levels make 40 GB of spaces), so it is streamed, never built in memory.
void printIndent(int depth) {
    // Built once, 65,536 spaces. The loop writes it in chunks. Example: depth 3 gives left = 6 and
    // one write of 6 bytes. Depth 40,000 gives 80,000 bytes: a write of 65,536, then one of
    // 14,464. Depth is widened before doubling so the count cannot overflow int; a depth of 0
    // writes nothing.
    static const QByteArray spaces(qsizetype(1) << 16, ' ');
    for (qsizetype left = qsizetype(depth) * 2; left > 0; left -= spaces.size())
        std::fwrite(spaces.constData(), 1, static_cast<size_t>(std::min(left, spaces.size())), stdout);
}

// The title indented by depth, or with `tsv` INDEX, DEPTH, KIND and TITLE separated by tabs. A tab or
// line end in a title is escaped too, so that one node stays one line of four fields.
void printNode(const DocumentNode& node, size_t index, bool tsv) {
    const QString title = VisibleText::ofLine(node.title);
    if (tsv) {
        // Kind and title go in through one multi-argument arg call, so a "%" sequence inside a
        // title is not replaced a second time.
        print(QStringLiteral("%1\t%2\t%3\t%4\n").arg(index).arg(node.depth).arg(nodeKind(node), title));
        return;
    }
    // Plain form: two spaces per level, then the escaped title.
    printIndent(node.depth);
    print(title + u'\n');
}

int treeCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli tree FILE [--tsv]"));
    DocumentSession session = openForReading(arguments);
    const bool tsv = arguments.has(QStringLiteral("--tsv"));
    // Nodes in top-down order; the loop index printed with each node is the INDEX other commands
    // accept.
    const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
    for (size_t index = 0; index < nodes.size(); ++index) printNode(nodes[index], index, tsv);
    return Success;
}

// The window's search: no field flag means all three fields.
int searchCommand(const CliArguments& arguments) {
    arguments.requirePositional(2, QStringLiteral("scrivora-cli search FILE TEXT [--title] [--text] [--tags] "
                                                  "[--word] [--case] [--regex] [--paths] [--tsv]"));
    DocumentSession session = openForReading(arguments);
    const bool title = arguments.has(QStringLiteral("--title"));
    const bool text = arguments.has(QStringLiteral("--text"));
    const bool tags = arguments.has(QStringLiteral("--tags"));
    // No field flag means all three fields. Example: --tags alone gives fields {false, false,
    // true}; no flags gives {true, true, true}.
    const bool all = !title && !text && !tags;
    const SearchFields fields{all || title, all || text, all || tags};
    // The order is whole word, letter case, regular expression.
    const MatchOptions options{arguments.has(QStringLiteral("--word")), arguments.has(QStringLiteral("--case")),
                               arguments.has(QStringLiteral("--regex"))};
    const QString searchText = arguments.positional().at(1);
    // A TextMatcher is built here only to check the pattern: a non-empty errorText makes this a
    // usage error, raised before the tree is searched.
    const QString wrongPattern = TextMatcher(searchText, options).errorText();
    if (!wrongPattern.isEmpty())
        throw CliError{UsageError, QStringLiteral("TEXT is no regular expression: %1").arg(wrongPattern)};
    const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
    // The result is a list of indices into nodes, in tree order.
    const std::vector<int> found = RecordSearch(session.document(), fields, options).find(nodes, searchText);
    const bool tsv = arguments.has(QStringLiteral("--tsv"));
    const bool paths = arguments.has(QStringLiteral("--paths"));
    for (const int index : found) {
        const DocumentNode& node = nodes[static_cast<size_t>(index)];
        // With --paths, each match is printed as its path, prefixed by the index and a tab when
        // --tsv is given.
        if (paths)
            print((tsv ? QStringLiteral("%1\t").arg(index) : QString()) + nodePath(node.element) + u'\n');
        else
            printNode(node, static_cast<size_t>(index), tsv);
    }
    // Exit 4 when nothing was found, so scripts can tell a miss from a failure.
    return found.empty() ? NothingFound : Success;
}

// Parses INDEX as an integer. Anything that is not a number, is negative or is past the end is a
// usage error that names the range. Example: with 5 nodes, "7" gives "from 0 to 4". The returned
// reference points into nodes, so the vector must outlive its use.
const DocumentNode& nodeAt(const std::vector<DocumentNode>& nodes, const QString& indexText) {
    bool ok = false;
    const qsizetype index = indexText.toLongLong(&ok);
    if (!ok || index < 0 || index >= static_cast<qsizetype>(nodes.size()))
        throw CliError{UsageError,
                       QStringLiteral("INDEX must be a node index from 0 to %1").arg(nodes.size() - 1)};
    return nodes[static_cast<size_t>(index)];
}

// A null QString when the option is absent, so callers can tell "not given" (isNull) from a
// password read from the file.
QString optionalPassword(const CliArguments& arguments, const QString& option) {
    return arguments.has(option) ? passwordFromFile(arguments.value(option)) : QString();
}

int catCommand(const CliArguments& arguments) {
    arguments.requirePositional(
        2, QStringLiteral("scrivora-cli cat FILE INDEX [--rtf] [--record-password-file F]"));
    DocumentSession session = openForReading(arguments);
    const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
    const DocumentNode& node = nodeAt(nodes, arguments.positional().at(1));
    // Built with a null record password when --record-password-file is absent.
    const RecordReader reader(session.document(),
                              optionalPassword(arguments, QStringLiteral("--record-password-file")));
    QString whyNot;
    // On failure, bytes is empty and whyNot holds the reason, giving a message like "node 3 of
    // FILE is <reason>".
    const std::optional<QByteArray> bytes = reader.bytes(node.element, &whyNot);
    if (!bytes)
        throw CliError{UnreadableDocument,
                       QStringLiteral("node %1 of %2 is %3")
                           .arg(arguments.positional().at(1), session.fileName(), whyNot)};
    // Printing nothing would read as an empty record.
    if (!node.isRecord && bytes->isEmpty())
        throw CliError{UsageError,
                       QStringLiteral("node %1 of %2 is a folder, which holds no text of its own; "
                                      "tree lists what it holds")
                           .arg(arguments.positional().at(1), session.fileName())};
    if (arguments.has(QStringLiteral("--rtf"))) {
        // The stored form goes out through storedRecordText and the control-character escaping,
        // with no line end added.
        print(VisibleText::ofText(storedRecordText(*bytes)));
        return Success;
    }
    // Text ends with a line end, so that a shell prompt or the next file's text starts on a line of
    // its own; the stored RTF above is printed as stored.
    const QByteArray shown = RecordLinkTargets(session.document().documentElement()).shownIn(*bytes);
    QString text = VisibleText::ofText(rtf::plainText(shown));
    if (!text.endsWith(u'\n')) text += u'\n';
    print(text);
    return Success;
}

// Defaults to txt; any other name than txt, rtf or html is a usage error. exportCommand calls this
// before opening the document, so a bad --format fails without reading FILE or asking for a
// password.
exchange::RecordFileFormat recordFileFormat(const CliArguments& arguments) {
    const QString name = arguments.has(QStringLiteral("--format"))
                             ? arguments.value(QStringLiteral("--format"))
                             : QStringLiteral("txt");
    if (name == QLatin1String("txt")) return exchange::RecordFileFormat::Text;
    if (name == QLatin1String("rtf")) return exchange::RecordFileFormat::Rtf;
    if (name == QLatin1String("html")) return exchange::RecordFileFormat::Html;
    throw CliError{UsageError, QStringLiteral("--format is txt, rtf or html, not \"%1\"").arg(name)};
}

// Text deciphered with a password stays as private as the password.
exchange::ExportStaging::Privacy exportPrivacy(const DocumentSession& session, bool deciphered) {
    // Shared only when the document has no password and nothing was deciphered; otherwise the
    // export is owner-only.
    return session.password().isNull() && !deciphered ? exchange::ExportStaging::Privacy::Shared
                                                      : exchange::ExportStaging::Privacy::OwnerOnly;
}

// export FILE OUT --as FORMAT: the tree, or the subtree of --node, in one of the exchange formats.
int treeExportCommand(const CliArguments& arguments, DocumentSession& session, const QString& recordPassword) {
    // --as and --format exclude each other; exportCommand has already made sure --as is present.
    if (arguments.has(QStringLiteral("--format")))
        throw CliError{UsageError, QStringLiteral("--as and --format cannot be given together")};
    // An unknown name yields no format; the message then lists the known names joined by "|".
    const std::optional<exchange::TreeFormat> format =
        exchange::TreeExport::formatNamed(arguments.value(QStringLiteral("--as")));
    if (!format)
        throw CliError{UsageError, QStringLiteral("--as is %1, not \"%2\"")
                                       .arg(exchange::TreeExport::formatNames().join(u'|'),
                                            arguments.value(QStringLiteral("--as")))};
    // The default scope is the whole tree. With --node, the root is the chosen node's position,
    // found by pointer difference because nodeAt returns a reference into this same vector.
    exchange::ExportSnapshot::Scope scope;
    if (arguments.has(QStringLiteral("--node"))) {
        const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
        const DocumentNode& root = nodeAt(nodes, arguments.value(QStringLiteral("--node")));
        scope.root = static_cast<int>(&root - nodes.data());
    }
    // The snapshot gets no record password or exactly one.
    const exchange::ExportSnapshot snapshot(session.document(), scope,
                                            recordPassword.isNull() ? QStringList() : QStringList{recordPassword});
    const QString out = arguments.positional().at(1);
    // Single-file formats refuse an existing OUT here. Folder formats are left to TreeExport,
    // whose folder must be new or empty.
    if (!exchange::TreeExport::writesFolder(*format) && QFileInfo::exists(out))
        throw CliError{WriteFailure, QStringLiteral("%1 exists; export into a new file").arg(out)};
    exchange::ExportProgress progress;
    try {
        exchange::TreeExport::write(*format, snapshot.nodes(), QFileInfo(session.fileName()).completeBaseName(), out,
                                    exportPrivacy(session, snapshot.deciphered()), progress);
    } catch (const exchange::ExportError& error) {
        throw CliError{WriteFailure, error.message};
    }
    // Records that no password opened are counted for a note on standard error, e.g. "3 encrypted
    // records exported by title alone".
    const auto locked = std::count_if(snapshot.nodes().begin(), snapshot.nodes().end(),
                                      [](const exchange::ExportNode& node) { return node.locked; });
    if (locked > 0)
        std::fprintf(stderr, "%s exported by title alone: no record password opened them\n",
                     qPrintable(counted(locked, QStringLiteral("encrypted record"))));
    // Summaries go to standard error, so standard output stays empty.
    std::fprintf(stderr, "%s written to %s\n", qPrintable(counted(qsizetype(snapshot.nodes().size()), QStringLiteral("node"))),
                 qPrintable(out));
    return Success;
}

int exportCommand(const CliArguments& arguments) {
    arguments.requirePositional(2, QStringLiteral("scrivora-cli export FILE OUT [--format txt|rtf|html | --as "
                                                  "site|markdown|pdf|odt|opml|text [--node INDEX]] "
                                                  "[--record-password-file F]"));
    // Checked before the document is opened: --node only selects a subtree for the --as export.
    if (arguments.has(QStringLiteral("--node")) && !arguments.has(QStringLiteral("--as")))
        throw CliError{UsageError, QStringLiteral("--node goes with --as")};
    const exchange::RecordFileFormat format = recordFileFormat(arguments);
    DocumentSession session = openForReading(arguments);
    const QString recordPassword = optionalPassword(arguments, QStringLiteral("--record-password-file"));
    if (arguments.has(QStringLiteral("--as"))) return treeExportCommand(arguments, session, recordPassword);
    // Text deciphered with a password stays as private as the password.
    const auto privacy = exportPrivacy(session, !recordPassword.isNull());
    // An empty scope: every record of the tree.
    const exchange::ExportSnapshot snapshot(session.document(), {},
                                            recordPassword.isNull() ? QStringList() : QStringList{recordPassword});
    exchange::RecordExporter exporter(snapshot.nodes(), format);
    int written = 0;
    try {
        // exportTo returns the number of record files written; a failed write becomes exit 3.
        written = exporter.exportTo(arguments.positional().at(1), privacy);
    } catch (const exchange::ExportError& error) {
        throw CliError{WriteFailure, error.message};
    }
    // The note for skipped records depends on whether a record password was given at all; each
    // skipped title gets one line.
    const QString whyNot = recordPassword.isNull()
                               ? QStringLiteral("an encrypted record: give --record-password-file")
                               : QStringLiteral("an encrypted record, and the record password is wrong");
    for (const QString& title : exporter.skipped())
        std::fprintf(stderr, "skipped \"%s\": %s\n", qPrintable(VisibleText::ofLine(title)), qPrintable(whyNot));
    std::fprintf(stderr, "%s written to %s\n", qPrintable(counted(written, QStringLiteral("record"))),
                 qPrintable(arguments.positional().at(1)));
    return Success;
}

// The check is the opening itself: a document that cannot be read fails inside the session before
// anything is printed.
int checkCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli check FILE"));
    DocumentSession session = openForReading(arguments);
    const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
    // Folders and records together make the node count. Example output: "f.ctd: 12 nodes, 9
    // records".
    const auto records =
        std::count_if(nodes.begin(), nodes.end(), [](const DocumentNode& n) { return n.isRecord; });
    print(QStringLiteral("%1: %2, %3\n")
              .arg(session.fileName(), counted(qsizetype(nodes.size()), QStringLiteral("node")),
                   counted(records, QStringLiteral("record"))));
    return Success;
}

int newCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli new FILE [--english | --russian] [--force]"));
    const QString fileName = arguments.positional().first();
    const QFileInfo info(fileName);
    // exists() follows a symbolic link, so a dangling link reads as absent; the isSymLink test
    // keeps such a link from being replaced without --force.
    if ((info.exists() || info.isSymLink()) && !arguments.has(QStringLiteral("--force")))
        throw CliError{WriteFailure, QStringLiteral("%1 exists; use --force to replace it").arg(fileName)};
    XmlDocument document;
    // --english wins even when --russian is also given. Otherwise --russian chooses Russian, and
    // with neither option the window's choice from the settings or the system decides.
    const bool english = arguments.has(QStringLiteral("--english")) ||
                         (!arguments.has(QStringLiteral("--russian")) &&
                          windowWouldUseEnglishTemplate(ProgramPaths::current()));
    loadDocumentContent(document, newDocumentTemplate(english), nullptr);
    // The backup's watcher is handed to the save. reportFailure runs only after a save that did
    // not throw.
    ReplacedFileBackup backup(fileName);
    try {
        // An empty password: the new document is written unencrypted.
        saveDocumentFile(document, fileName, QString(), {}, backup.watcher());
    } catch (const DocumentError& error) {
        // reasonWithoutName keeps the message from naming the file twice: "cannot write f:
        // <reason>".
        throw CliError{
            WriteFailure,
            QStringLiteral("cannot write %1: %2").arg(fileName, reasonWithoutName(error, fileName))};
    }
    backup.reportFailure();
    return Success;
}

int convertCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli convert FILE"));
    const QString fileName = arguments.positional().first();
    QByteArray data;
    try {
        // The raw bytes are read without parsing, so convert needs no password.
        data = readWholeFile(fileName);
    } catch (const DocumentError& error) {
        throw CliError{
            UnreadableDocument,
            QStringLiteral("cannot read %1: %2").arg(fileName, reasonWithoutName(error, fileName))};
    }
    // An already compressed file is not rewritten, and the command still exits 0.
    if (detectOuterForm(data) == OuterForm::Compressed) {
        std::fprintf(stderr, "%s is already compressed; nothing changed\n", qPrintable(fileName));
        return Success;
    }
    ReplacedFileBackup backup(fileName);
    try {
        // The same bytes are written in compressed form, with the backup watching the replaced
        // file.
        CompressToFile(fileName, data, {}, backup.watcher());
    } catch (const DocumentError& error) {
        throw CliError{WriteFailure, QStringLiteral("cannot write %1: %2; the file is unchanged")
                                         .arg(fileName, reasonWithoutName(error, fileName))};
    }
    backup.reportFailure();
    std::fprintf(stderr, "%s converted to the compressed form\n", qPrintable(fileName));
    return Success;
}

int encryptCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli encrypt FILE --new-password-file F"));
    const QString fileName = arguments.positional().first();
    // An encrypted document is refused before any password is asked.
    if (DocumentSession::isEncrypted(fileName))
        throw CliError{UsageError,
                       QStringLiteral("%1 is already encrypted; passwd changes its password").arg(fileName)};
    // Opened with a null password, then saved under the new one.
    DocumentSession session(fileName, QString());
    session.save(newPassword(arguments));
    return Success;
}

int passwdCommand(const CliArguments& arguments) {
    arguments.requirePositional(
        1, QStringLiteral("scrivora-cli passwd FILE --password-file OLD --new-password-file NEW"));
    const QString oldPassword = documentPassword(arguments);
    // A null password means none was given; passwd cannot open the document without it.
    if (oldPassword.isNull())
        throw CliError{UsageError, QStringLiteral("give the current password with --password-file")};
    DocumentSession session(arguments.positional().first(), oldPassword);
    session.save(newPassword(arguments));
    return Success;
}

int decryptCommand(const CliArguments& arguments) {
    arguments.requirePositional(1, QStringLiteral("scrivora-cli decrypt FILE --password-file F"));
    const QString fileName = arguments.positional().first();
    // The document is already as the command would leave it.
    if (!DocumentSession::isEncrypted(fileName)) {
        std::fprintf(stderr, "%s is not encrypted; nothing changed\n", qPrintable(fileName));
        return Success;
    }
    const QString password = documentPassword(arguments);
    if (password.isNull())
        throw CliError{UsageError, QStringLiteral("give the password with --password-file")};
    DocumentSession session(fileName, password);
    // Saving with a null password writes the document unencrypted.
    session.save(QString());
    return Success;
}

// The import goes in whole or not at all: a refusal leaves the document file untouched.
int importCommand(const CliArguments& arguments) {
    arguments.requirePositional(2, QStringLiteral("scrivora-cli import FILE SOURCE [--into INDEX]"));
    DocumentSession session = openForReading(arguments);
    // A null node means the new folder goes in at the top level.
    pugi::xml_node target;
    if (arguments.has(QStringLiteral("--into"))) {
        const std::vector<DocumentNode> nodes = buildNodeList(session.document().documentElement());
        target = nodeAt(nodes, arguments.value(QStringLiteral("--into"))).element;
    }
    const QString source = arguments.positional().at(1);
    std::unique_ptr<ImportedTree> tree;
    try {
        // The source is read in full before the document is touched, so a failure here exits 2
        // with FILE unchanged.
        tree = ImportSource::read(source);
    } catch (const ImportFailure& failure) {
        throw CliError{UnreadableDocument, failure.problem.englishText()};
    }
    // Items that could not be taken over are listed, but the import goes on.
    for (const ImportProblem& skipped : tree->skipped())
        std::fprintf(stderr, "%s\n", qPrintable(skipped.englishText()));
    insertImportedTree(session.model(), target, *tree);
    // Saved with the password it was opened with, so an encrypted document stays encrypted under
    // the same password.
    session.save(session.password());
    std::fprintf(stderr, "%s imported from %s into %s\n",
                 qPrintable(counted(tree->recordCount(), QStringLiteral("record"))), qPrintable(source),
                 qPrintable(session.fileName()));
    return Success;
}

}  // namespace

// Built once on the first call. Each entry holds a name, a usage line, help text, allowed flags,
// value options and a handler. The flags and value options become the sets CliArguments accepts.
// Commands that read a document get passwordHelp; diff, textconv and merge get versionPasswordHelp
// instead.
const std::vector<Command>& commands() {
    static const QString passwordHelp = QStringLiteral(
        "The document password, for an encrypted document: --password-file F (first line of F),\n"
        "--password-stdin (first line of standard input) or --ask-password (asked on the terminal).\n");
    static const QString versionPasswordHelp = QStringLiteral(
        "Encrypted documents and records: SCRIVORA_PASSWORD_FILE names a file of passwords, one a line,\n"
        "tried in turn; a password given with --password-file F (first line of F), --password-stdin or\n"
        "--ask-password is tried first.\n");
    // cat, export, import and merge extend the password value options: --record-password-file,
    // --format, --as, --node, --into and the short -o, which CliArguments checks before its "--"
    // test. new and convert take no password options at all, and encrypt accepts only
    // --ask-password and --new-password-file.
    static const std::vector<Command> table = {
        {QStringLiteral("tree"), QStringLiteral("tree FILE [--tsv]"),
         QStringLiteral(
             "Prints the tree in top-down order, two spaces of indent per level. With --tsv:\n"
             "INDEX, DEPTH, KIND (folder, record, encrypted) and TITLE, separated by tabs.\n"
             "Control characters in titles, tab and line end too, are printed as escapes (\\x1b).\n") +
             passwordHelp,
         withPasswords({QStringLiteral("--tsv")}), DocumentSession::passwordOptions(), treeCommand},
        {QStringLiteral("search"),
         QStringLiteral("search FILE TEXT [--title] [--text] [--tags] [--word] [--case] [--regex] [--paths] [--tsv]"),
         QStringLiteral(
             "Prints the nodes whose title, record text or tags contain TEXT, as the program's search\n"
             "window finds them: letter case aside, blanks around TEXT ignored, one line per node in\n"
             "tree order, as tree prints them (--tsv as tree --tsv). --title, --text and --tags choose\n"
             "the fields; none given means all three. The text of encrypted records is not searched.\n"
             "--word finds TEXT only as a whole word, --case only in the same letter case, --regex\n"
             "reads TEXT as a regular expression (letter case aside unless --case; an expression\n"
             "that does not compile is a usage error). --paths prints each node's path instead,\n"
             "its titles from the top joined by \" › \" (with --tsv: INDEX, a tab, the path).\n"
             "Exit 0 when something was found, 4 when nothing was.\n") +
             passwordHelp,
         withPasswords({QStringLiteral("--title"), QStringLiteral("--text"), QStringLiteral("--tags"),
                        QStringLiteral("--word"), QStringLiteral("--case"), QStringLiteral("--regex"),
                        QStringLiteral("--paths"), QStringLiteral("--tsv")}),
         DocumentSession::passwordOptions(), searchCommand},
        {QStringLiteral("cat"), QStringLiteral("cat FILE INDEX [--rtf] [--record-password-file F]"),
         QStringLiteral(
             "Prints the text of node INDEX (as numbered by tree --tsv) in UTF-8; --rtf prints the\n"
             "stored RTF instead. An encrypted record needs its password in --record-password-file.\n"
             "A folder holds no text: cat of one exits 1 with a message.\n"
             "Control characters other than tab and line end are printed as escapes (\\x1b).\n") +
             passwordHelp,
         withPasswords({QStringLiteral("--rtf")}),
         DocumentSession::passwordOptions().unite({QStringLiteral("--record-password-file")}), catCommand},
        {QStringLiteral("export"),
         QStringLiteral("export FILE OUT [--format txt|rtf|html | --as site|markdown|pdf|odt|opml|text "
                        "[--node INDEX]] [--record-password-file F]"),
         QStringLiteral(
             "Writes every record as one file (txt by default) into the folder OUT, in folders that\n"
             "mirror the tree. Encrypted records are skipped with a note unless --record-password-file\n"
             "opens them. An HTML file links only to web, mail and local file addresses. An export with\n"
             "a password is readable by its owner alone.\n"
             "With --as, the whole tree (or node INDEX, as numbered by tree --tsv, with the nodes below\n"
             "it) in one format other programs read: site (a folder of web pages with index.html),\n"
             "markdown (a folder of .md files), pdf (one PDF with bookmarks), odt (one flat\n"
             "OpenDocument text, .fodt), opml (an outline) or text (one plain text file). A folder\n"
             "must be new or empty, a file new. Encrypted records that no password opens are written\n"
             "as their title and \"(encrypted)\".\n") +
             passwordHelp,
         withPasswords({}),
         DocumentSession::passwordOptions().unite({QStringLiteral("--record-password-file"),
                                                   QStringLiteral("--format"), QStringLiteral("--as"),
                                                   QStringLiteral("--node")}),
         exportCommand},
        {QStringLiteral("check"), QStringLiteral("check FILE"),
         QStringLiteral("Reads the document and prints a one-line summary; exit 2 with the reason when it\n"
                        "cannot be read.\n") +
             passwordHelp,
         withPasswords({}), DocumentSession::passwordOptions(), checkCommand},
        {QStringLiteral("new"),
         QStringLiteral("new FILE [--english | --russian] [--force]"),
         QStringLiteral("Writes a new document from the English or the Russian template: the one the window\n"
                        "would take in the language of the settings or of the system (LANG), unless an\n"
                        "option names it. An existing file is replaced only with --force.\n"),
         {QStringLiteral("--english"), QStringLiteral("--russian"), QStringLiteral("--force")},
         {},
         newCommand},
        {QStringLiteral("convert"),
         QStringLiteral("convert FILE"),
         QStringLiteral("Rewrites an uncompressed document in the compressed form; a compressed one is left\n"
                        "unchanged.\n"),
         {},
         {},
         convertCommand},
        {QStringLiteral("encrypt"),
         QStringLiteral("encrypt FILE --new-password-file F"),
         QStringLiteral("Encrypts a plain document as a whole (--ask-password asks twice instead).\n"),
         {QStringLiteral("--ask-password")},
         {QStringLiteral("--new-password-file")},
         encryptCommand},
        {QStringLiteral("passwd"), QStringLiteral("passwd FILE --password-file OLD --new-password-file NEW"),
         QStringLiteral("Changes the password of an encrypted document.\n") + passwordHelp, withPasswords({}),
         DocumentSession::passwordOptions().unite({QStringLiteral("--new-password-file")}), passwdCommand},
        {QStringLiteral("decrypt"), QStringLiteral("decrypt FILE --password-file F"),
         QStringLiteral("Turns an encrypted document back into a plain one.\n") + passwordHelp,
         withPasswords({}), DocumentSession::passwordOptions(), decryptCommand},
        {QStringLiteral("diff"), QStringLiteral("diff A B [--tsv]"),
         QStringLiteral(
             "Prints how document B differs from A, node by node: added, deleted, renamed, moved and\n"
             "changed nodes, with the removed (-) and added (+) lines of each changed text as a reader\n"
             "sees it. With --tsv: WHAT (comma-separated), PATH in A and PATH in B, separated by tabs.\n"
             "Exit 0 when they are the same, 1 when they differ, 2 when one cannot be read.\n") +
             versionPasswordHelp,
         withPasswords({QStringLiteral("--tsv")}), DocumentSession::passwordOptions(), diffCommand},
        {QStringLiteral("textconv"), QStringLiteral("textconv FILE"),
         QStringLiteral(
             "Prints the document as stable plain text for git's diff.<driver>.textconv: a block per node\n"
             "with its path, tags and date, then its text as a reader sees it. An encrypted document or\n"
             "record that no password opens shows as \"(encrypted document)\" or \"(encrypted)\".\n") +
             versionPasswordHelp,
         withPasswords({}), DocumentSession::passwordOptions(), textconvCommand},
        {QStringLiteral("merge"), QStringLiteral("merge [BASE] OURS THEIRS [-o OUT]"),
         QStringLiteral(
             "Merges THEIRS into OURS, three-way against BASE (git's merge driver: merge %O %A %B) or,\n"
             "without BASE, as the union of both. Writes into OURS unless -o names another file. A node\n"
             "both sides changed differently keeps OURS' version, with THEIRS' right after it, titled\n"
             "\"<title> (conflict: <date>)\" and tagged conflict. An empty BASE (git's when both\n"
             "branches added the document) merges two-way; a missing one is an error. The replaced file\n"
             "is kept as a backup (but not git's temporary copy of OURS: git keeps that version). Exit 0\n"
             "when clean, 1 with conflicts (or when both sides put the same nodes in different orders).\n") +
             versionPasswordHelp,
         withPasswords({}), DocumentSession::passwordOptions().unite({QStringLiteral("-o")}), mergeCommand},
        {QStringLiteral("import"), QStringLiteral("import FILE SOURCE [--into INDEX]"),
         QStringLiteral(
             "Imports SOURCE into the document as one new folder: a folder of Markdown, text and HTML\n"
             "notes, a CherryTree document (.ctd, .ctb), an Evernote export (.enex), a KeyNote NF file\n"
             "(.knt) or an OPML outline (.opml). The folder goes into node INDEX (numbered as tree lists\n"
             "the nodes; beside it when INDEX is a record), or at the top level. What could not be taken\n"
             "over is listed; a source that cannot be read (damaged, encrypted) changes nothing and\n"
             "exits 2. The replaced file is kept as a backup.\n") +
             passwordHelp,
         withPasswords({}), DocumentSession::passwordOptions().unite({QStringLiteral("--into")}), importCommand},
    };
    // A reference to the static table, valid for the rest of the program.
    return table;
}

}  // namespace scrivora::cli
