/*
 * Reads both CherryTree forms into an ImportedTree. Each entry point refuses 7-Zip archives,
 * points the tree at the file and builds a pugixml document with a cherrytree root: parsed
 * directly from XML, or built by CherryTreeDatabase from SQLite. One recursive walk over the node
 * elements then turns each into a record or a container, with its text converted by
 * CherryTreeText.
 */
#include "exchange/CherryTreeReader.h"

#include "exchange/CherryTreeDatabase.h"
#include "exchange/CherryTreeText.h"
#include "exchange/ImportFailure.h"
#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"
#include "exchange/SourceFile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace scrivora {

namespace {

// A password-protected document is a 7-Zip archive (.ctz, .ctx).
bool isArchive(const QString& file) {
    QFile in(file);
    // The first six bytes are compared with the 7z signature; a file that cannot be opened or is
    // shorter is not taken for an archive and fails later when it is parsed.
    return in.open(QIODevice::ReadOnly) && in.read(6) == QByteArray("7z\xBC\xAF\x27\x1C", 6);
}

QDateTime dateOf(pugi::xml_node node) {
    // ts_lastsave wins, with ts_creation as its default when ts_lastsave is absent or not a
    // number. A value of 0 or less gives an invalid QDateTime, meaning no date.
    const qint64 seconds = node.attribute("ts_lastsave").as_llong(node.attribute("ts_creation").as_llong());
    return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime();
}

QStringList tagsOf(pugi::xml_node node) {
    // Tags are split on runs of whitespace and commas, so "a, b  c" gives a, b and c.
    return QString::fromUtf8(node.attribute("tags").value()).split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                     Qt::SkipEmptyParts);
}

void refuseArchive(const QString& file) {
    if (isArchive(file)) throw ImportFailure{{ImportProblem::Kind::Encrypted, file, {}}};
}

}  // namespace

void CherryTreeReader::readXml(const QString& file, ImportedTree& tree) {
    refuseArchive(file);
    tree.setCurrentFile(file);
    pugi::xml_document dom;
    parseSourceXml(file, dom, pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!dom.child("cherrytree"))
        throw ImportFailure{{ImportProblem::Kind::Damaged, file, QStringLiteral("no <cherrytree> element")}};
    CherryTreeReader(file, tree).addNodes(dom.child("cherrytree"), tree.root());
}

void CherryTreeReader::readDatabase(const QString& file, ImportedTree& tree) {
    refuseArchive(file);
    tree.setCurrentFile(file);
    pugi::xml_document dom;
    CherryTreeDatabase::read(file, dom);
    CherryTreeReader(file, tree).addNodes(dom.child("cherrytree"), tree.root());
}

void CherryTreeReader::addNodes(pugi::xml_node from, pugi::xml_node parent) {
    for (pugi::xml_node node : from.children("node")) addNode(node, parent);
}

void CherryTreeReader::addNode(pugi::xml_node node, pugi::xml_node parent) {
    const QString title = QString::fromUtf8(node.attribute("name").value());
    ImportTextDocument document;
    CherryTreeText(file_, tree_).fill(node, document);
    // A node without child node elements becomes a plain record, even when its text is empty.
    if (!node.child("node")) {
        tree_.addRecord(parent, title, document.storedText(), dateOf(node), tagsOf(node));
        return;
    }
    const pugi::xml_node container = tree_.addContainer(parent, title);
    ImportedTree::setTags(container, tagsOf(node));
    // A container's own text becomes its first record only when it has any content.
    if (!document.isEmpty()) tree_.addRecord(container, title, document.storedText(), dateOf(node), tagsOf(node));
    addNodes(node, container);
}

}  // namespace scrivora
