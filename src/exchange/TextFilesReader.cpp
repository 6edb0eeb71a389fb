#include "exchange/TextFilesReader.h"

#include "exchange/FrontMatter.h"
#include "exchange/ImportFailure.h"
#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"
#include "exchange/SourceFile.h"
#include "rtf/RtfPlainText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace scrivora {

namespace {

constexpr qint64 kLargestPicture = 64 * 1024 * 1024;

enum class NoteKind { Markdown, Html, Text };

NoteKind kindOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown")) return NoteKind::Markdown;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return NoteKind::Html;
    return NoteKind::Text;
}

// UTF-8 (with or without its mark) as notes are written today; older text in Windows-1251.
QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? rtf::decodePlainRecordText(bytes) : text;
}

// The digits from `at` on, without leading zeros; `at` moves past them.
QStringView numberAt(const QString& name, qsizetype& at) {
    const qsizetype start = at;
    while (at < name.size() && name.at(at).isDigit()) ++at;
    qsizetype first = start;
    while (first + 1 < at && name.at(first) == u'0') ++first;
    return QStringView(name).sliced(first, at - first);
}

// Names compared as people number their notes: "2 second" before "10 later", letter case aside. A
// collator's numeric mode would do it, but not under the C locale a script may run in.
bool comesBefore(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const QStringView numberA = numberAt(a, i);
            const QStringView numberB = numberAt(b, j);
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0) return order < 0;
            continue;
        }
        const char16_t x = a.at(i).toCaseFolded().unicode();
        const char16_t y = b.at(j).toCaseFolded().unicode();
        if (x != y) return x < y;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// Where a folder keeps its own title and place among its siblings, as Hugo does.
const QString kFolderNote = QStringLiteral("_index.md");

// The front matter of a Markdown note, or of a folder's own note; empty for anything else.
FrontMatter frontMatterOf(const QFileInfo& entry) {
    const QString note = entry.isDir() ? QDir(entry.absoluteFilePath()).filePath(kFolderNote) : entry.absoluteFilePath();
    if (kindOf(note) != NoteKind::Markdown || !QFileInfo(note).isFile()) return {};
    QFile file(note);
    return file.open(QIODevice::ReadOnly) ? FrontMatter::split(decoded(file.readAll())) : FrontMatter{};
}

// Notes that give their place among their siblings ("weight") come first in that order, as an
// export of a tree writes them; the rest by name.
QFileInfoList sortedEntries(const QString& folder) {
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return comesBefore(a.fileName(), b.fileName()); });
    QHash<QString, int> weights;
    for (const QFileInfo& entry : entries)
        if (const std::optional<int> weight = frontMatterOf(entry).weight) weights.insert(entry.fileName(), *weight);
    if (weights.isEmpty()) return entries;
    std::stable_sort(entries.begin(), entries.end(), [&weights](const QFileInfo& a, const QFileInfo& b) {
        const int last = std::numeric_limits<int>::max();
        return weights.value(a.fileName(), last) < weights.value(b.fileName(), last);
    });
    return entries;
}

}  // namespace

bool TextFilesReader::isNote(const QString& fileName) {
    static const QStringList suffixes{QStringLiteral("md"),   QStringLiteral("markdown"), QStringLiteral("txt"),
                                      QStringLiteral("text"), QStringLiteral("html"),     QStringLiteral("htm")};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

TextFilesReader::TextFilesReader(const QString& root, ImportedTree& tree)
    : root_(QFileInfo(root).canonicalFilePath()), tree_(tree) {}

void TextFilesReader::read(const QString& path, ImportedTree& tree) {
    const QFileInfo info(path);
    if (!info.isDir()) {
        TextFilesReader(info.absolutePath(), tree).readNote(info.absoluteFilePath(), tree.root());
        return;
    }
    TextFilesReader(path, tree).readFolder(info.absoluteFilePath(), tree.root());
}

// A folder or note that cannot be read refuses the whole import rather than leaving it out unseen.
bool TextFilesReader::readFolder(const QString& folder, pugi::xml_node parent) {
    if (!QFileInfo(folder).isReadable() || !QFileInfo(folder).isExecutable())
        throw ImportFailure{{ImportProblem::Kind::Unreadable, folder, QStringLiteral("permission denied")}};
    bool any = false;
    for (const QFileInfo& entry : sortedEntries(folder)) {
        if (entry.isDir()) {
            // A link to a folder could lead back up the tree.
            if (entry.isSymLink()) continue;
            const QString title = frontMatterOf(entry).title;
            const pugi::xml_node container = tree_.addContainer(parent, title.isEmpty() ? entry.fileName() : title);
            if (readFolder(entry.absoluteFilePath(), container))
                any = true;
            else
                parent.remove_child(container);
        } else if (isNote(entry.fileName()) && entry.fileName() != kFolderNote) {
            readNote(entry.absoluteFilePath(), parent);
            any = true;
        }
    }
    return any;
}

void TextFilesReader::readNote(const QString& fileName, pugi::xml_node parent) {
    tree_.setCurrentFile(fileName);
    const QString text = decoded(readSourceFile(fileName));
    ImportTextDocument document;
    QString title = QFileInfo(fileName).completeBaseName();
    FrontMatter matter;
    switch (kindOf(fileName)) {
    case NoteKind::Markdown:
        matter = FrontMatter::split(text);
        document.setMarkdown(matter.body);
        if (!matter.title.isEmpty()) title = matter.title;
        break;
    case NoteKind::Html:
        document.setHtml(text);
        break;
    case NoteKind::Text:
        document.setPlainText(text);
        break;
    }
    const QString noteFolder = QFileInfo(fileName).absolutePath();
    const QStringList missing =
        document.embedPictures([&](const QString& name) { return picture(noteFolder, name); });
    for (const QString& name : missing)
        tree_.skip(fileName, QStringLiteral("the picture \"%1\" (not found in the folder or not a picture)").arg(name));
    const QDateTime date = matter.date.isValid() ? matter.date : QFileInfo(fileName).lastModified();
    tree_.addRecord(parent, title, document.storedText(), date, matter.tags);
}

std::optional<QByteArray> TextFilesReader::picture(const QString& noteFolder, const QString& name) const {
    const QUrl url(name);
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = url.path();
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(QDir(noteFolder).absoluteFilePath(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(root_ + u'/')) return std::nullopt;
    if (!info.isFile() || info.size() > kLargestPicture) return std::nullopt;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace scrivora
