/*
 * Reads and writes the session state as an INI file through QSettings: a "recent" array whose
 * entries hold a path, an encrypted flag and a place, then the window geometry and the splitter
 * sizes. Node paths are stored as indices joined by slashes, and lists of paths are separated by
 * spaces; the helpers in the anonymous namespace turn this text back into paths and drop whatever
 * does not parse. load clears everything before it reads, so a missing file leaves the state
 * empty, and save rewrites the whole file. Recent entries are keyed by canonical path, so
 * remember, forget and find agree however a path is spelt.
 */
#include "window/SessionState.h"

#include "safety/UserFolders.h"

#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace scrivora {

namespace {

const QString RecentArray = QStringLiteral("recent");
const QString PathKey = QStringLiteral("path");
const QString EncryptedKey = QStringLiteral("encrypted");
const QString ShownKey = QStringLiteral("shown");
const QString ExpandedKey = QStringLiteral("expanded");
const QString CaretKey = QStringLiteral("caret");
// The slash puts these two keys in a "window" group of the INI file.
const QString GeometryKey = QStringLiteral("window/geometry");
const QString SplitterKey = QStringLiteral("window/splitter");

// {0, 2, 1} becomes "0/2/1". An empty path becomes an empty string, which parsePath reads back as
// an empty path, not as null.
QString pathText(const NodePath& path) {
    QStringList steps;
    for (const int step : path) steps << QString::number(step);
    return steps.join(u'/');
}

// Null when the text is not a path of non-negative steps.
std::optional<NodePath> parsePath(const QString& text) {
    NodePath path;
    // SkipEmptyParts makes "0//2" read as {0, 2}, while "0/x" or "-1" give null.
    for (const QString& step : text.split(u'/', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int index = step.toInt(&ok);
        if (!ok || index < 0) return std::nullopt;
        path.push_back(index);
    }
    return path;
}

QString pathsText(const std::vector<NodePath>& paths) {
    QStringList texts;
    for (const NodePath& path : paths) texts << pathText(path);
    return texts.join(u' ');
}

std::vector<NodePath> parsePaths(const QString& text) {
    std::vector<NodePath> paths;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts))
        if (const auto path = parsePath(part); path && !path->empty()) paths.push_back(*path);
    return paths;
}

DocumentPlace readPlace(const QSettings& file) {
    DocumentPlace place;
    bool caretOk = false;
    const int caret = file.value(CaretKey).toString().toInt(&caretOk);
    const auto shown = parsePath(file.value(ShownKey).toString());
    // The shown node and the caret are taken together or not at all. If either is missing or bad,
    // the place keeps its empty node and caret -1.
    if (shown && !shown->empty() && caretOk && caret >= 0) {
        place.shownNode = *shown;
        place.caret = caret;
    }
    place.expanded = parsePaths(file.value(ExpandedKey).toString());
    return place;
}

void writePlace(QSettings& file, const DocumentPlace& place) {
    // A place with no shown record writes an empty path and caret -1, and readPlace turns these
    // back into the same place.
    file.setValue(ShownKey, pathText(place.shownNode));
    file.setValue(ExpandedKey, pathsText(place.expanded));
    file.setValue(CaretKey, place.caret);
}

bool truth(const QSettings& file, const QString& key) {
    // Accepts "true" or "1" in any case and with any surrounding spaces. Anything else, a missing
    // key included, counts as false.
    const QString value = file.value(key).toString().trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("1");
}

QList<int> readSizes(const QSettings& file) {
    QList<int> sizes;
    for (const QString& text : file.value(SplitterKey).toString().split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        // One bad or negative size empties the whole list, so the splitter never gets a partial
        // set: "200 x" gives nothing.
        if (!ok || size < 0) return {};
        sizes << size;
    }
    return sizes;
}

QString sizesText(const QList<int>& sizes) {
    QStringList texts;
    for (const int size : sizes) texts << QString::number(size);
    return texts.join(u' ');
}

}  // namespace

QString SessionState::defaultFile() {
    return UserFolders::state() + QStringLiteral("/state.ini");
}

QString SessionState::canonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing document still gets
    // an absolute name, though without its links resolved.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void SessionState::load() {
    recent_.clear();
    windowGeometry.clear();
    splitterSizes.clear();
    // Without a file name the state stays as just cleared.
    if (!isKeptInFile()) return;
    QSettings file(fileName_, QSettings::IniFormat);
    const int count = file.beginReadArray(RecentArray);
    // Reading stops at RecentLimit entries.
    for (int i = 0; i < count && recent_.size() < RecentLimit; ++i) {
        file.setArrayIndex(i);
        const QString path = file.value(PathKey).toString();
        // Relative paths are skipped, and so are repeats of an entry already read, so the first
        // occurrence of a file wins.
        if (!QFileInfo(path).isAbsolute() || find(path)) continue;
        recent_ << RecentDocument{path, truth(file, EncryptedKey), readPlace(file)};
    }
    file.endArray();
    windowGeometry = file.value(GeometryKey).toByteArray();
    splitterSizes = readSizes(file);
}

bool SessionState::save() const {
    // The folder is made private before QSettings touches the file; if that fails, nothing is
    // written.
    if (!isKeptInFile() || !UserFolders::makePrivate(QFileInfo(fileName_).absolutePath())) return false;
    QSettings file(fileName_, QSettings::IniFormat);
    // Clearing drops keys left by an earlier save, such as surplus array entries, before
    // everything is written afresh.
    file.clear();
    file.beginWriteArray(RecentArray, static_cast<int>(recent_.size()));
    for (int i = 0; i < recent_.size(); ++i) {
        file.setArrayIndex(i);
        file.setValue(PathKey, recent_.at(i).path);
        file.setValue(EncryptedKey, recent_.at(i).encrypted);
        writePlace(file, recent_.at(i).place);
    }
    file.endArray();
    // Empty geometry or sizes are left out, and load reads their absence back as empty.
    if (!windowGeometry.isEmpty()) file.setValue(GeometryKey, windowGeometry);
    if (!splitterSizes.isEmpty()) file.setValue(SplitterKey, sizesText(splitterSizes));
    // sync writes the file now, so status() can report a failed write to the caller.
    file.sync();
    return file.status() == QSettings::NoError;
}

void SessionState::remember(RecentDocument document) {
    document.path = canonicalPath(document.path);
    // Any older entry of the same file is removed first, so each file appears once and its new
    // entry goes to the front.
    forget(document.path);
    recent_.prepend(std::move(document));
    while (recent_.size() > RecentLimit) recent_.removeLast();
}

void SessionState::forget(const QString& path) {
    const QString canonical = canonicalPath(path);
    recent_.removeIf([&](const RecentDocument& document) { return document.path == canonical; });
}

const RecentDocument* SessionState::find(const QString& path) const {
    const QString canonical = canonicalPath(path);
    for (const RecentDocument& document : recent_)
        if (document.path == canonical) return &document;
    return nullptr;
}

}  // namespace scrivora
