/*
 * Reads a CherryTree SQLite file into a pugixml document shaped like the XML form. read opens a
 * uniquely named, read-only connection and runs three passes in a fixed order. readNodes builds
 * each node element in loose_ and indexes it in nodes_ by node_id. readObjects then attaches code
 * boxes, tables and pictures to the indexed elements, and readTree copies them under their fathers
 * into dom_. Because readTree copies, the objects must be attached before it runs. Any failed
 * query or unparsable text throws ImportFailure through fail.
 */
#include "exchange/CherryTreeDatabase.h"

#include "exchange/ImportFailure.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <set>

namespace scrivora {

namespace {

void setAttribute(pugi::xml_node element, const char* name, const QVariant& value) {
    // A NULL column converts to an empty string, so the attribute is still written, empty.
    element.append_attribute(name).set_value(value.toString().toUtf8().constData());
}

QString nextConnectionName() {
    // Each import gets its own connection name, so imports never replace one another's Qt
    // connection. fetchAndAddRelaxed returns the old value, so the first name ends in 0, the next
    // in 1.
    static QAtomicInt counter;
    return QStringLiteral("scrivora-import-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

void CherryTreeDatabase::read(const QString& file, pugi::xml_document& into) {
    const QString connection = nextConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // The handle is invalid when the QSQLITE driver cannot be loaded; the name is removed
        // before throwing so it does not stay registered.
        if (!database.isValid()) {
            QSqlDatabase::removeDatabase(connection);
            throw ImportFailure{{ImportProblem::Kind::Unreadable, file,
                                 QStringLiteral("Qt's SQLite driver is not installed")}};
        }
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.setDatabaseName(file);
        try {
            if (!database.open())
                throw ImportFailure{{ImportProblem::Kind::Unreadable, file, database.lastError().text()}};
            // The reader holds references to file, database and into, so it must not outlive this
            // block.
            CherryTreeDatabase reader(file, database, into);
            reader.readNodes();
            reader.readObjects();
            reader.readTree();
        } catch (...) {
            database.close();
            // On the error path the handle is dropped by hand, because removeDatabase is called
            // here, still inside the handle's scope, before rethrowing.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

CherryTreeDatabase::CherryTreeDatabase(const QString& file, QSqlDatabase& database, pugi::xml_document& into)
    : file_(file), database_(database), dom_(into) {}

void CherryTreeDatabase::fail(const QString& why) const {
    throw ImportFailure{{ImportProblem::Kind::Damaged, file_, why}};
}

// A rich-text node keeps its runs as XML; a plain or code node its text as it is.
void CherryTreeDatabase::readNodes() {
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("SELECT node_id, name, txt, syntax, tags, ts_creation, ts_lastsave FROM node")))
        fail(query.lastError().text());
    while (query.next()) {
        pugi::xml_node node = loose_.append_child("node");
        setAttribute(node, "name", query.value(1));
        setAttribute(node, "prog_lang", query.value(3));
        setAttribute(node, "tags", query.value(4));
        setAttribute(node, "ts_creation", query.value(5));
        setAttribute(node, "ts_lastsave", query.value(6));
        const QByteArray text = query.value(2).toString().toUtf8();
        pugi::xml_document runs;
        // Text that starts with '<' after trimming is taken as the XML of the rich_text runs.
        // parse_ws_pcdata_single keeps a run made only of whitespace. The runs under the document
        // element are copied, and the wrapper itself is dropped.
        if (text.trimmed().startsWith('<') &&
            runs.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            for (pugi::xml_node run : runs.document_element().children()) node.append_copy(run);
        } else if (text.trimmed().startsWith('<')) {
            // Markup that does not parse fails the import instead of appearing as literal text.
            fail(QStringLiteral("the text of node \"%1\" is not well-formed").arg(query.value(1).toString()));
        } else {
            // Text without markup becomes a single unformatted run.
            node.append_child("rich_text").append_child(pugi::node_pcdata).set_value(text.constData());
        }
        // For a duplicate node_id the later row replaces the earlier one in nodes_, and the
        // earlier element stays unreached in loose_.
        nodes_.insert(query.value(0).toLongLong(), node);
    }
}

void CherryTreeDatabase::readObjects() {
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("SELECT node_id, offset, justification, txt FROM codebox")))
        fail(query.lastError().text());
    while (query.next()) {
        // A code box whose node_id names no node is skipped silently; the same holds for tables
        // and pictures below.
        pugi::xml_node node = nodes_.value(query.value(0).toLongLong());
        if (!node) continue;
        pugi::xml_node box = node.append_child("codebox");
        setAttribute(box, "char_offset", query.value(1));
        box.append_child(pugi::node_pcdata).set_value(query.value(3).toString().toUtf8().constData());
    }
    if (!query.exec(QStringLiteral("SELECT node_id, offset, txt FROM grid"))) fail(query.lastError().text());
    while (query.next()) {
        pugi::xml_node node = nodes_.value(query.value(0).toLongLong());
        const QByteArray xml = query.value(2).toString().toUtf8();
        pugi::xml_document table;
        if (!node) continue;
        if (!table.load_buffer(xml.constData(), size_t(xml.size())) || !table.child("table"))
            fail(QStringLiteral("a table of node \"%1\" is not well-formed").arg(node.attribute("name").value()));
        pugi::xml_node copy = node.append_copy(table.child("table"));
        // The table's own char_offset is replaced by the database's offset, so CherryTreeText
        // places the table where the row says.
        copy.remove_attribute("char_offset");
        setAttribute(copy, "char_offset", query.value(1));
    }
    if (!query.exec(QStringLiteral("SELECT node_id, offset, anchor, png, filename FROM image")))
        fail(query.lastError().text());
    while (query.next()) {
        pugi::xml_node node = nodes_.value(query.value(0).toLongLong());
        if (!node) continue;
        pugi::xml_node picture = node.append_child("encoded_png");
        setAttribute(picture, "char_offset", query.value(1));
        if (!query.value(2).toString().isEmpty()) setAttribute(picture, "anchor", query.value(2));
        if (!query.value(4).toString().isEmpty()) setAttribute(picture, "filename", query.value(4));
        // The PNG blob is base64-encoded as the XML form keeps it, so CherryTreeText decodes
        // pictures from both forms alike.
        picture.append_child(pugi::node_pcdata).set_value(query.value(3).toByteArray().toBase64().constData());
    }
}

// Children in their sequence under their fathers; a node that names no reachable father (a loop) is
// left where it is, outside the tree.
void CherryTreeDatabase::readTree() {
    QSqlQuery query(database_);
    // Ordering by father and sequence gives each father's list its children in sequence order.
    if (!query.exec(QStringLiteral("SELECT node_id, father_id FROM children ORDER BY father_id, sequence")))
        fail(query.lastError().text());
    QHash<qint64, QList<qint64>> children;
    while (query.next()) children[query.value(1).toLongLong()].append(query.value(0).toLongLong());
    pugi::xml_node root = dom_.append_child("cherrytree");
    std::set<qint64> placed;
    // A stack of fathers still to fill, starting with father_id 0, whose children go straight
    // under the cherrytree element.
    std::vector<std::pair<qint64, pugi::xml_node>> due{{0, root}};
    while (!due.empty()) {
        auto [father, into] = due.back();
        due.pop_back();
        for (const qint64 id : children.value(father)) {
            const pugi::xml_node node = nodes_.value(id);
            // A node listed under several fathers is placed only under the first one reached, and
            // a node on a loop unreachable from 0 is never placed.
            if (!node || !placed.insert(id).second) continue;
            // The loose element has no node children yet; its own children are appended later into
            // this copy, when the copy is popped from due.
            const pugi::xml_node copy = into.append_copy(node);
            due.emplace_back(id, copy);
        }
    }
}

}  // namespace scrivora
