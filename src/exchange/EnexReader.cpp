/*
 * Turns an Evernote export into one record per note under the tree's root. read() parses the file
 * and passes each note to addNote(). addNote() indexes the note's resources by the MD5 of their
 * decoded data, has html() rewrite the ENML into HTML that Qt can load, then lets the loaded
 * document pull picture bytes back out of that index through the enex-media: address scheme.
 * Anything dropped on the way (encrypted passages, attachments that are not pictures, pictures
 * whose bytes do not load) is reported to the tree with the note's title.
 */
#include "exchange/EnexReader.h"

#include "exchange/ImportFailure.h"
#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"
#include "exchange/SourceFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>

namespace scrivora {

namespace {

// Prefix of the img addresses that html() writes and that addNote()'s picture lookup expects; what
// follows it is the lower-case hex hash that keys the media table.
constexpr QLatin1StringView kMediaScheme("enex-media:");

QString textOf(pugi::xml_node element) {
    return QString::fromUtf8(element.child_value());
}

// "20200102T030405Z"
QDateTime dateOf(pugi::xml_node element) {
    QDateTime date = QDateTime::fromString(textOf(element).trimmed(), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    date.setTimeSpec(Qt::UTC);
    return date;
}

// The data element holds base64; the decoded bytes are both what gets hashed and what becomes the
// picture.
QByteArray dataOf(pugi::xml_node resource) {
    return QByteArray::fromBase64(QByteArray(resource.child("data").child_value()));
}

// Pulls a quoted attribute's value out of a raw tag's text; empty when the attribute is absent,
// which the callers read as unchecked or as a hash that names no resource.
QString attributeIn(const QString& tag, const QString& name) {
    const QRegularExpression pattern(name + QStringLiteral("\\s*=\\s*[\"']([^\"']*)[\"']"));
    return pattern.match(tag).captured(1);
}

}  // namespace

void EnexReader::read(const QString& file, ImportedTree& tree) {
    tree.setCurrentFile(file);
    pugi::xml_document dom;
    parseSourceXml(file, dom);
    const pugi::xml_node root = dom.child("en-export");
    if (!root) throw ImportFailure{{ImportProblem::Kind::Damaged, file, QStringLiteral("no <en-export> element")}};
    EnexReader reader(file, tree);
    for (pugi::xml_node note : root.children("note")) reader.addNote(note);
}

void EnexReader::addNote(pugi::xml_node note) {
    const QString title = textOf(note.child("title"));
    QHash<QByteArray, pugi::xml_node> media;
    for (pugi::xml_node resource : note.children("resource"))
        media.insert(QCryptographicHash::hash(dataOf(resource), QCryptographicHash::Md5).toHex(), resource);
    ImportTextDocument document;
    document.setHtml(html(textOf(note.child("content")), title, media));
    // Any address without the scheme, or naming no resource, comes back in `missing` and is
    // reported below.
    const QStringList missing = document.embedPictures([&](const QString& name) -> std::optional<QByteArray> {
        if (!name.startsWith(kMediaScheme)) return std::nullopt;
        const pugi::xml_node resource = media.value(name.mid(kMediaScheme.size()).toLatin1());
        if (!resource) return std::nullopt;
        return dataOf(resource);
    });
    for (const QString& name : missing)
        tree_.skip(file_, QStringLiteral("a picture that cannot be read (%1) in \"%2\"").arg(name, title));
    QStringList tags;
    for (pugi::xml_node tag : note.children("tag")) tags << textOf(tag);
    // An absent or unparsable created date falls back to the updated one.
    const QDateTime created = dateOf(note.child("created"));
    tree_.addRecord(tree_.root(), title, document.storedText(),
                    created.isValid() ? created : dateOf(note.child("updated")), tags);
}

// ENML is XHTML with a few elements of its own, which become what Qt's HTML reader knows.
QString EnexReader::html(const QString& enml, const QString& title, const QHash<QByteArray, pugi::xml_node>& media) {
    QString text = enml;
    // Declarations are stripped because the text goes to setHtml, not to an XML parser.
    text.remove(QRegularExpression(QStringLiteral("<\\?xml[^>]*\\?>|<!DOCTYPE[^>]*>")));
    // Non-greedy and matching across line ends, so each passage is removed on its own even when
    // several stand in one note; the note is still reported only once.
    static const QRegularExpression crypt(QStringLiteral("<en-crypt[^>]*>.*?</en-crypt>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    if (text.contains(crypt)) {
        tree_.skip(file_, QStringLiteral("an encrypted passage in \"%1\"").arg(title));
        text.remove(crypt);
    }
    static const QRegularExpression todo(QStringLiteral("<en-todo([^>]*)/?>(</en-todo>)?"));
    static const QRegularExpression mediaTag(QStringLiteral("<en-media([^>]*)/?>(</en-media>)?"));
    QString out;
    qsizetype last = 0;
    // Copies the text between en-media tags unchanged and replaces each tag; `last` marks the end
    // of the previous match.
    for (auto it = mediaTag.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString hash = attributeIn(match.captured(1), QStringLiteral("hash")).toLower();
        const pugi::xml_node resource = media.value(hash.toLatin1());
        // A hash with no matching resource gives a null node and an empty mime type, so it is
        // reported as an attachment named by its hash.
        if (QString::fromUtf8(resource.child("mime").child_value()).startsWith(QLatin1String("image/"))) {
            out += QStringLiteral("<img src=\"%1%2\"/>").arg(kMediaScheme, hash);
            continue;
        }
        const QString name = QString::fromUtf8(resource.child("resource-attributes").child("file-name").child_value());
        tree_.skip(file_, QStringLiteral("the attachment \"%1\" in \"%2\"").arg(name.isEmpty() ? hash : name, title));
    }
    out += text.mid(last);
    QString result;
    last = 0;
    for (auto it = todo.globalMatch(out); it.hasNext();) {
        const auto match = it.next();
        result += out.mid(last, match.capturedStart() - last);
        result += attributeIn(match.captured(1), QStringLiteral("checked")) == QLatin1String("true") ? u'☑' : u'☐';
        result += u' ';
        last = match.capturedEnd();
    }
    result += out.mid(last);
    // The note's root element becomes a plain div.
    result.replace(QLatin1String("<en-note"), QLatin1String("<div")).replace(QLatin1String("</en-note>"), QLatin1String("</div>"));
    return result;
}

}  // namespace scrivora
