#pragma once

#include <QHash>
#include <QString>

#include <pugixml.hpp>

class QSqlDatabase;

namespace scrivora {

// A CherryTree SQLite document (.ctb) read into the shape of its XML form: a `cherrytree` element
// with nested `node` elements holding their `rich_text` runs and their pictures, tables and code
// boxes at their offsets. Throws ImportFailure when it is no such database.
class CherryTreeDatabase {
public:
    static void read(const QString& file, pugi::xml_document& into);

private:
    CherryTreeDatabase(const QString& file, QSqlDatabase& database, pugi::xml_document& into);

    void readNodes();
    void readTree();
    void readObjects();
    [[noreturn]] void fail(const QString& why) const;

    const QString& file_;
    QSqlDatabase& database_;
    pugi::xml_document& dom_;
    pugi::xml_document loose_;  // nodes before they find their place
    QHash<qint64, pugi::xml_node> nodes_;
};

}  // namespace scrivora
