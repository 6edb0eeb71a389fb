#pragma once

#include <QString>
#include <QUrl>

namespace scrivora {

// What a link in a record points at, told by its scheme alone. Whatever reads a link takes it as
// fromHref() does, the way a browser or a desktop handler reads it, so that the checked address is the
// one that is followed.
class LinkScheme {
public:
    enum class Kind {
        Web,        // http, https
        Mail,       // mailto
        LocalFile,  // file
        Record,     // scrivora:record/<uid>, another record of the same document
        Path,       // no scheme: a path, absolute or relative
        Other,      // any other scheme, handled by whatever the desktop has registered for it
    };

    static Kind of(const QUrl& url);

    // A link's address as a browser reads it: blanks and control characters around it dropped, tabs and
    // line ends inside it too ("java\tscript:" is "javascript:").
    static QUrl fromHref(const QString& href);
};

}  // namespace scrivora
