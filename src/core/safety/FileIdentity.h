#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace scrivora {

// A document file as it was read or last written: enough to tell later whether another program has
// changed it since. A touch, or a replacement by a file of the same bytes, is no change.
class FileIdentity {
public:
    enum class DiskState {
        Same,         // the very file, untouched: no byte was read to know it
        SameContent,  // touched, or replaced by another file, but holding the same bytes
        Changed,      // other bytes, a file where there was none, or a file that cannot be read
        Missing,      // the file is gone
    };

    // The null identity stands for "no file".
    FileIdentity() = default;
    // Null when there is no file at `path`. Throws DocumentError(Unreadable) when there is one that
    // cannot be read. `bytes`, when given, receives the content the identity is of.
    static FileIdentity ofFile(const QString& path, QByteArray* bytes = nullptr);
    // Null also when the file cannot be read.
    static FileIdentity ofReadableFile(const QString& path, QByteArray* bytes = nullptr);

    bool isNull() const { return size_ < 0; }
    qint64 size() const { return size_; }
    qint64 modifiedNanoseconds() const { return modified_; }
    QByteArray hash() const { return hash_; }  // SHA-256 of the content

    // The file now at `path` against this identity. The content is read only when size and
    // modification time alone cannot tell.
    DiskState stateOnDisk(const QString& path) const;

    // For keeping beside a recovery copy; fromJson gives the null identity for anything else.
    QJsonObject toJson() const;
    static FileIdentity fromJson(const QJsonObject& object);

    bool operator==(const FileIdentity&) const = default;

private:
    qint64 size_ = -1;
    qint64 modified_ = 0;
    // Which file it was: a sync tool that replaces the file by a rename may keep its size and time.
    quint64 device_ = 0;
    quint64 inode_ = 0;
    QByteArray hash_;
};

}  // namespace scrivora
