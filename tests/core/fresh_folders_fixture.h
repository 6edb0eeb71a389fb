#pragma once

#include <QString>
#include <QTemporaryDir>

namespace scrivora::testing {

// A new empty folder for each test that asks, all below one temporary folder that goes with the object.
class FreshFolders {
public:
    QString next();

private:
    QTemporaryDir root_;
    int made_ = 0;
};

// The permission bits of a file or folder; -1 when there is none.
int fileMode(const QString& path);

}  // namespace scrivora::testing
