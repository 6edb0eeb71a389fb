/*
 * Runs on its own thread. It reads each path in order until stopped and emits one signal per
 * index. Its own copy of the password is wiped when run ends and again in the destructor.
 */
#include "filemenu/BackupSurvey.h"

#include "crypto/SecretText.h"

namespace scrivora {

BackupSurvey::BackupSurvey(const QStringList& paths, const SecretText& password, QObject* parent)
    : QThread(parent), paths_(paths), password_(password.view().toString()) {
    qRegisterMetaType<BackupContent>();
}

// The password is wiped also when it never ran.
BackupSurvey::~BackupSurvey() {
    stop();
    // Waiting first ensures run no longer reads password_ when it is wiped.
    wait();
    SecretText::wipe(password_);
}

void BackupSurvey::run() {
    for (int index = 0; index < paths_.size() && !stopped_; ++index) {
        BackupContent content = BackupContent::read(paths_.at(index), password_);
        // The text is released before the content leaves the thread, so the dialog receives only
        // what the backup holds.
        content.releaseText();
        emit backupRead(index, content);
    }
    SecretText::wipe(password_);
}

}  // namespace scrivora
