#pragma once

#include <QDateTime>
#include <QList>

namespace scrivora {

// How many backups of a document are kept.
struct BackupPolicy {
    int keepLast = 10;  // the newest saves, whatever their age
    int keepDays = 14;  // beyond them, the newest save of each of this many days, today included

    bool keepsAny() const { return keepLast > 0 || keepDays > 0; }
    bool operator==(const BackupPolicy&) const = default;
};

// Chooses the backups that have had their time: a burst of saves keeps only its newest few, while a
// version of every recent day stays for going back further. Days are calendar days in local time.
class BackupRotation {
public:
    BackupRotation(const BackupPolicy& policy, const QDateTime& now)
        : policy_(policy), today_(now.toLocalTime().date()) {}

    // The indexes in `times` (the backups' times, in any order) of the backups to delete.
    QList<qsizetype> expired(const QList<QDateTime>& times) const;

private:
    BackupPolicy policy_;
    QDate today_;
};

}  // namespace scrivora
