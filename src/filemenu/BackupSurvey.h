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
// It outlives the dialog that shows it, so the application owns it: a survey still reading when the
// program ends is stopped and waited for before the objects it uses go, and its password wiped.
class BackupSurvey : public QThread {
    Q_OBJECT

public:
    BackupSurvey(const QStringList& paths, const SecretText& password, QObject* parent = nullptr);
    // Stops at the backup being read and waits for it.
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
