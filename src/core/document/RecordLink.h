#pragma once

#include <QString>
#include <QUrl>

#include <pugixml.hpp>

namespace scrivora {

// A link from one record to another, "scrivora:record/<uid>". The record linked to carries the `uid`
// attribute, a short random text given the first time something links to it, which stays with the
// element through renames and moves: a title or a place would not.
class RecordLink {
public:
    static constexpr const char* UidAttribute = "uid";

    // The link's address for the record `uid`.
    static QString url(const QString& uid);
    // The uid a record link names; empty for any other address.
    static QString uidOf(const QUrl& url);
    static bool isRecordLink(const QUrl& url) { return !uidOf(url).isEmpty(); }

    // The element's uid; empty while nothing has linked to it.
    static QString uidOf(pugi::xml_node element);
    // The element under `root` (itself included) whose uid is `uid`; null when none is.
    static pugi::xml_node findElement(pugi::xml_node root, const QString& uid);
    // A uid that no element under `root` has yet.
    static QString newUid(pugi::xml_node root);
};

}  // namespace scrivora
