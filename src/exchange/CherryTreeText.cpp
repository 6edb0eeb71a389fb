/*
 * Converts one CherryTree node's rich_text runs and embedded objects into an ImportTextDocument
 * through a QTextCursor. fill collects the runs and objects and sorts the objects by char_offset.
 * It then writes the runs, splitting them so that each object is inserted exactly at its offset,
 * where it counts as one character. Character formats come from each run's attributes, on a
 * monospaced base for code nodes. Anything that cannot be brought over is reported through
 * tree_.skip.
 */
#include "exchange/CherryTreeText.h"

#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"

#include <QColor>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <vector>

namespace scrivora {

namespace {

QString textOf(pugi::xml_node element) {
    return QString::fromUtf8(element.child_value());
}

QString attribute(pugi::xml_node element, const char* name) {
    return QString::fromUtf8(element.attribute(name).value());
}

bool isObject(pugi::xml_node element) {
    const std::string_view name = element.name();
    return name == "encoded_png" || name == "table" || name == "codebox";
}

QTextCharFormat monospaced() {
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("monospace")});
    format.setFontFixedPitch(true);
    return format;
}

void setScale(QTextCharFormat& format, const QString& scale) {
    static const QStringList headings{QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                      QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6")};
    // Indexed by heading level: h1 gets 20 points, down to 11 points for h6.
    static const qreal headingSizes[] = {20, 17, 15, 13, 12, 11};
    if (const qsizetype level = headings.indexOf(scale); level >= 0) {
        format.setFontPointSize(headingSizes[level]);
        format.setFontWeight(QFont::Bold);
    } else if (scale == QLatin1String("small")) {
        format.setFontPointSize(8);
    } else if (scale == QLatin1String("sup")) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (scale == QLatin1String("sub")) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
}

// "webs URL", "file BASE64", "fold BASE64"; a link to a node ("node ID anchor") has no target here.
QString linkTarget(const QString& link) {
    const QString kind = link.section(u' ', 0, 0);
    const QString value = link.section(u' ', 1);
    if (kind == QLatin1String("webs")) return value;
    if (kind == QLatin1String("file") || kind == QLatin1String("fold"))
        return QUrl::fromLocalFile(QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()))).toString();
    return {};
}

QTextCharFormat formatOf(pugi::xml_node run, bool code) {
    // In a code node every run starts monospaced, and the run's attributes are applied on top.
    QTextCharFormat format = code ? monospaced() : QTextCharFormat();
    if (attribute(run, "weight") == QLatin1String("heavy")) format.setFontWeight(QFont::Bold);
    if (attribute(run, "style") == QLatin1String("italic")) format.setFontItalic(true);
    if (!attribute(run, "underline").isEmpty()) format.setFontUnderline(true);
    if (attribute(run, "strikethrough") == QLatin1String("true")) format.setFontStrikeOut(true);
    // An empty or unparsable colour is invalid and leaves the colour unset.
    if (const QColor color = QColor::fromString(attribute(run, "foreground")); color.isValid())
        format.setForeground(color);
    if (const QColor color = QColor::fromString(attribute(run, "background")); color.isValid())
        format.setBackground(color);
    if (attribute(run, "family") == QLatin1String("monospace")) format.merge(monospaced());
    setScale(format, attribute(run, "scale"));
    if (const QString target = linkTarget(attribute(run, "link")); !target.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(target);
    }
    return format;
}

Qt::Alignment alignmentOf(const QString& justification) {
    if (justification == QLatin1String("center")) return Qt::AlignHCenter;
    if (justification == QLatin1String("right")) return Qt::AlignRight;
    if (justification == QLatin1String("fill")) return Qt::AlignJustify;
    return Qt::AlignLeft;
}

}  // namespace

void CherryTreeText::fill(pugi::xml_node node, ImportTextDocument& document) {
    const QString title = attribute(node, "name");
    const QString language = attribute(node, "prog_lang");
    // A node is code when prog_lang names a language other than custom-colors or plain-text.
    const bool code = !language.isEmpty() && language != QLatin1String("custom-colors") &&
                      language != QLatin1String("plain-text");
    std::vector<pugi::xml_node> runs;
    std::vector<pugi::xml_node> objects;
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "rich_text")
            runs.push_back(child);
        else if (isObject(child))
            objects.push_back(child);
        else if (name != "node" && child.type() == pugi::node_element)
            tree_.skip(file_, QStringLiteral("the unknown element <%1> in \"%2\"")
                                  .arg(QString::fromUtf8(child.name()), title));
    }
    // The sort is stable, so objects at the same offset keep their document order.
    std::stable_sort(objects.begin(), objects.end(), [](pugi::xml_node a, pugi::xml_node b) {
        return a.attribute("char_offset").as_llong() < b.attribute("char_offset").as_llong();
    });
    QTextCursor cursor(&document);
    qint64 position = 0;
    size_t next = 0;
    const auto insertObjectsDue = [&] {
        // Each inserted object advances position by one. For the run "abcd" with an object at
        // offset 2, "ab" is written, then the object (position 3), then "cd".
        for (; next < objects.size() && objects[next].attribute("char_offset").as_llong() <= position; ++next) {
            insertObject(cursor, objects[next], title);
            ++position;
        }
    };
    for (const pugi::xml_node run : runs) {
        // Counting is by code points, so a character outside the BMP counts as one, as
        // CherryTree's offsets do.
        const QList<uint> characters = textOf(run).toUcs4();
        const QTextCharFormat format = formatOf(run, code);
        const QString justification = attribute(run, "justification");
        for (qsizetype at = 0; at < characters.size();) {
            insertObjectsDue();
            // Every object at or before position has just been inserted, so room is at least 1 and
            // each pass writes at least one character.
            const qint64 room = next < objects.size()
                                    ? objects[next].attribute("char_offset").as_llong() - position
                                    : std::numeric_limits<qint64>::max();
            const qsizetype count = qsizetype(std::min<qint64>(characters.size() - at, room));
            // The justification is merged into the block the text enters; a run without one leaves
            // the block's alignment as it is.
            if (!justification.isEmpty()) {
                QTextBlockFormat block;
                block.setAlignment(alignmentOf(justification));
                cursor.mergeBlockFormat(block);
            }
            cursor.insertText(QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()) + at, count),
                              format);
            at += count;
            position += count;
        }
    }
    while (next < objects.size()) insertObject(cursor, objects[next++], title);
}

void CherryTreeText::insertObject(QTextCursor& cursor, pugi::xml_node object, const QString& title) {
    const std::string_view name = object.name();
    if (name == "encoded_png")
        insertPicture(cursor, object, title);
    else if (name == "table")
        insertTable(cursor, object);
    else
        insertCode(cursor, textOf(object));
}

void CherryTreeText::insertPicture(QTextCursor& cursor, pugi::xml_node picture, const QString& title) {
    // An anchor is a mark to link to, nothing to see.
    if (picture.attribute("anchor")) return;
    if (const QString fileName = attribute(picture, "filename"); !fileName.isEmpty()) {
        tree_.skip(file_, QStringLiteral("the attached file \"%1\" in \"%2\"").arg(fileName, title));
        return;
    }
    // Surrounding whitespace and line breaks are trimmed off before base64 decoding.
    const QByteArray data = QByteArray::fromBase64(QByteArray(picture.child_value()).trimmed());
    if (!ImportTextDocument::insertPicture(cursor, data))
        tree_.skip(file_, QStringLiteral("a picture that cannot be decoded in \"%1\"").arg(title));
}

// CherryTree keeps a table's header row last.
void CherryTreeText::insertTable(QTextCursor& cursor, pugi::xml_node table) {
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : table.children("row")) rows.push_back(row);
    if (rows.empty()) return;
    // Rotating the reversed range by one moves the last row to the front: rows A, B, H become H,
    // A, B.
    std::rotate(rows.rbegin(), rows.rbegin() + 1, rows.rend());
    int columns = 0;
    for (const pugi::xml_node row : rows)
        columns = std::max(columns, int(std::distance(row.children("cell").begin(), row.children("cell").end())));
    if (columns == 0) return;
    QTextTable* made = cursor.insertTable(int(rows.size()), columns);
    QTextCharFormat header;
    header.setFontWeight(QFont::Bold);
    for (int r = 0; r < int(rows.size()); ++r) {
        int c = 0;
        for (pugi::xml_node cell : rows[size_t(r)].children("cell"))
            made->cellAt(r, c++).firstCursorPosition().insertText(textOf(cell), r == 0 ? header : QTextCharFormat());
    }
    // One past the table's last position lies after the table, so the text that follows is not
    // written into its last cell.
    cursor.setPosition(made->lastPosition() + 1);
}

void CherryTreeText::insertCode(QTextCursor& cursor, const QString& code) {
    // The caller's format is saved so that text after the code box does not inherit monospace.
    const QTextCharFormat plain = cursor.charFormat();
    // The code gets a block of its own: one is opened unless the cursor already starts one, and
    // another is closed after it.
    if (!cursor.atBlockStart()) cursor.insertBlock();
    cursor.insertText(code, monospaced());
    cursor.insertBlock();
    cursor.setCharFormat(plain);
}

}  // namespace scrivora
