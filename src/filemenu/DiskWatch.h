#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace scrivora {

struct DocumentState;

// Watches the open document's file for another program's changes. The folder is watched too: a sync
// tool or an editor that replaces the file by a rename ends a watch on the file itself. Only a change
// of content counts (the document's disk identity tells): a touch is none, and neither is the
// program's own save, which renews the identity.
class DiskWatch : public QObject {
    Q_OBJECT

public:
    explicit DiskWatch(const DocumentState& document, QObject* parent = nullptr);

    // Watches `fileName` from now on; an empty name watches nothing. Told again after each open and
    // save.
    void follow(const QString& fileName);
    // Looks at the file now, as a notification does once the notifications of one change have
    // settled.
    void check();

signals:
    void changedOnDisk();

private:
    void watchAgain();

    const DocumentState& document_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString file_;
    QByteArray reported_;  // the hash of the version reported last; empty before the first
};

}  // namespace scrivora
