/*
 * Decides which reader an import path needs and runs it into a fresh ImportedTree. formatOf checks
 * that the path exists and takes a folder as notes. For a file it tries the extension and then the
 * first 4096 bytes. A missing file, an unknown one or an encrypted CherryTree file is refused by
 * throwing ImportFailure. read names the tree after the source and hands it to the reader for the
 * format found.
 */
#include "exchange/ImportSource.h"

#include "exchange/CherryTreeReader.h"
#include "exchange/EnexReader.h"
#include "exchange/ImportFailure.h"
#include "exchange/KntReader.h"
#include "exchange/OpmlReader.h"
#include "exchange/TextFilesReader.h"

#include <QFile>
#include <QFileInfo>

namespace scrivora {

namespace {

std::optional<ImportSource::Format> byExtension(const QString& path) {
    using Format = ImportSource::Format;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Checked before the other extensions, so whatever TextFilesReader takes for a note is read as
    // notes.
    if (TextFilesReader::isNote(path)) return Format::Notes;
    if (suffix == QLatin1String("ctd")) return Format::CherryTreeXml;
    if (suffix == QLatin1String("ctb")) return Format::CherryTreeDatabase;
    if (suffix == QLatin1String("ctz") || suffix == QLatin1String("ctx"))
        throw ImportFailure{{ImportProblem::Kind::Encrypted, path, {}}};
    if (suffix == QLatin1String("enex")) return Format::Evernote;
    if (suffix == QLatin1String("knt")) return Format::KeyNote;
    if (suffix == QLatin1String("opml")) return Format::Opml;
    return std::nullopt;
}

std::optional<ImportSource::Format> byContent(const QString& path) {
    using Format = ImportSource::Format;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFailure{{ImportProblem::Kind::Unreadable, path, file.errorString()}};
    const QByteArray head = file.read(4096);
    // Signatures at the start are tested before tags found anywhere in the head. "#!GFKN" covers
    // both KeyNote headers, and KntReader then refuses the encrypted one.
    if (head.startsWith("SQLite format 3")) return Format::CherryTreeDatabase;
    if (head.startsWith("#!GFKN")) return Format::KeyNote;
    if (head.contains("<cherrytree")) return Format::CherryTreeXml;
    if (head.contains("<en-export")) return Format::Evernote;
    if (head.contains("<opml")) return Format::Opml;
    return std::nullopt;
}

}  // namespace

ImportSource::Format ImportSource::formatOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) throw ImportFailure{{ImportProblem::Kind::Unreadable, path, QStringLiteral("no such file")}};
    if (info.isDir()) return Format::Notes;
    if (const auto format = byExtension(path)) return *format;
    if (const auto format = byContent(path)) return *format;
    throw ImportFailure{{ImportProblem::Kind::UnknownFormat, path, {}}};
}

std::unique_ptr<ImportedTree> ImportSource::read(const QString& path, std::function<bool()> keepGoing) {
    const Format format = formatOf(path);
    const QFileInfo info(path);
    // A folder's title is its full name; a file's title drops only the last suffix, so "a.b.md"
    // gives "a.b".
    auto tree = std::make_unique<ImportedTree>(info.isDir() ? info.fileName() : info.completeBaseName(),
                                               std::move(keepGoing));
    // The tree names this path in any refusal it raises until a reader sets another file.
    tree->setCurrentFile(path);
    switch (format) {
    case Format::Notes:
        TextFilesReader::read(path, *tree);
        break;
    case Format::CherryTreeXml:
        CherryTreeReader::readXml(path, *tree);
        break;
    case Format::CherryTreeDatabase:
        CherryTreeReader::readDatabase(path, *tree);
        break;
    case Format::Evernote:
        EnexReader::read(path, *tree);
        break;
    case Format::KeyNote:
        KntReader::read(path, *tree);
        break;
    case Format::Opml:
        OpmlReader::read(path, *tree);
        break;
    }
    return tree;
}

QString ImportSource::fileFilter() {
    // The all-formats entry comes first and "*.*" last; only the Markdown entry lists "*.text".
    return QStringLiteral(
        "Notes, CherryTree, Evernote, KeyNote, OPML|*.md;*.markdown;*.txt;*.html;*.htm;*.ctd;*.ctb;*.enex;*.knt;*.opml|"
        "Markdown, text, HTML (*.md, *.txt, *.html)|*.md;*.markdown;*.txt;*.text;*.html;*.htm|"
        "CherryTree (*.ctd, *.ctb)|*.ctd;*.ctb|Evernote (*.enex)|*.enex|KeyNote NF (*.knt)|*.knt|"
        "OPML (*.opml)|*.opml|*.*|*.*");
}

}  // namespace scrivora
