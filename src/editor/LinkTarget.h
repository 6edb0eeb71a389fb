#pragma once

#include <QString>
#include <QUrl>

namespace scrivora {

// What a click on a link in a record may do. Records come from other people too, and a link's text
// need not say where it leads: text that reads "https://example.com" can point at a launcher in the
// Downloads folder. Web and mail addresses, and local documents and folders, open at once; any other
// scheme and a path without one open only once the user has seen the real target and agreed; programs,
// scripts and launchers (.desktop files) are never run, only shown in their folder. A link to another
// record never leaves the program.
class LinkTarget {
public:
    enum class Handling {
        Open,             // handed to the desktop at once
        AskThenOpen,      // handed to the desktop once the user agrees
        AskThenShowFile,  // its folder is opened once the user agrees; the file itself never is
        Missing,          // no valid address, or a local file that is not there
        Record,           // another record of the document, shown by the program itself
    };

    explicit LinkTarget(const QUrl& url);

    Handling handling() const { return handling_; }
    // What the desktop is handed: the link itself, or for AskThenShowFile the folder that holds the file.
    QUrl desktopUrl() const;
    // The real target as the user sees it: a local file by its path, anything else by its whole address,
    // control characters and marks of writing direction made visible.
    static QString shownTarget(const QUrl& url);

private:
    QUrl url_;
    QString localPath_;  // a local file's path, for file: links and paths
    Handling handling_ = Handling::Missing;
};

}  // namespace scrivora
