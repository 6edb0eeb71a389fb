#pragma once

#include <QByteArray>

#include <pugixml.hpp>

namespace scrivora::cli {

// Record links as a reader of the printed text needs them: a link's own address (a uid) does not tell
// where it leads, so each link's text is followed by " [→ path › of › the record]".
class RecordLinkTargets {
public:
    // `root` is the document element, where the targets are looked for.
    explicit RecordLinkTargets(pugi::xml_node root) : root_(root) {}

    // The record's text with the targets written after the links; unchanged when it holds none.
    QByteArray shownIn(const QByteArray& recordBytes) const;

private:
    QString targetText(const QString& href) const;

    pugi::xml_node root_;
};

}  // namespace scrivora::cli
