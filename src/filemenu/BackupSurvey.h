#pragma once

#include "safety/BackupContent.h"

#include <QMetaType>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace scrivora {

class SecretText;

// Reads a document's backups in turn on a thread of its own, to tell what each holds (encrypted or
// not, whether the document's password opens it, how many records), so that deciphering and parsing
// every one of them never holds up the window. The text it reads is wiped, never handed on.
class BackupSurvey : public QThread {
    Q_OBJECT

public:
    BackupSurvey(const QStringList& paths, const SecretText& password);
    ~BackupSurvey() override;

    // No further backup is read; the one being read is finished.
    void stop() { stopped_ = true; }

signals:
    // The backup at `paths[index]` is read.
    void backupRead(int index, const scrivora::BackupContent& content);

protected:
    void run() override;

private:
    QStringList paths_;
    QString password_;
    std::atomic<bool> stopped_{false};
};

}  // namespace scrivora

Q_DECLARE_METATYPE(scrivora::BackupContent)
