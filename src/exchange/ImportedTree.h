#pragma once

#include "exchange/ImportProblem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>

namespace scrivora {

// What a reader makes: one container, in a document of its own, holding the imported tree in the
// document's own elements (`subsection` containers, `item` records with their text as RTF), and
// the parts it had to leave out. The document model puts the container in as one step.
class ImportedTree {
public:
    // `keepGoing` is asked before each record; when it says no, the reader stops with a refusal.
    ImportedTree(const QString& title, std::function<bool()> keepGoing = {});

    pugi::xml_node root() const { return dom_.document_element(); }
    const pugi::xml_document& dom() const { return dom_; }

    // Nesting deeper than this is taken for a crafted file: the readers walk the tree recursively.
    static constexpr int DeepestNesting = 1000;

    pugi::xml_node addContainer(pugi::xml_node parent, const QString& title);
    // `storedText` is the record's text as the document keeps it (see RecordText.h); a null `date`
    // is the time of the import. Only the first eight non-blank tags are kept.
    pugi::xml_node addRecord(pugi::xml_node parent, const QString& title, const QString& storedText,
                             const QDateTime& date = {}, const QStringList& tags = {});
    // Tags of a container, as above.
    static void setTags(pugi::xml_node element, const QStringList& tags);

    void skip(const QString& file, const QString& what);
    const QList<ImportProblem>& skipped() const { return skipped_; }
    int recordCount() const { return records_; }
    // The file being read, named by a refusal for cancelling.
    void setCurrentFile(const QString& file) { currentFile_ = file; }

private:
    pugi::xml_document dom_;
    std::function<bool()> keepGoing_;
    QList<ImportProblem> skipped_;
    QString currentFile_;
    int records_ = 0;
};

}  // namespace scrivora
