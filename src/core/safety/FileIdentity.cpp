/*
 * Records a file's identity as its size, its nanosecond modification time, its device, its inode
 * and the SHA-256 of its content. ofFile takes the status and the hash through one descriptor and
 * can keep the bytes it read, while ofReadableFile turns read failures into a default identity.
 * stateOnDisk compares the cheap status fields first and hashes the file again only when the size
 * matches but something else differs. toJson and fromJson carry the identity as text fields.
 */
#include "safety/FileIdentity.h"

#include "document/DocumentError.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace scrivora {

namespace {

// Reads go in 1 MiB pieces through one buffer that is reused for the whole file.
constexpr qsizetype ReadPiece = qsizetype(1) << 20;

qint64 modifiedOf(const struct stat& status) {
    // Seconds and nanoseconds are joined into one count of nanoseconds, so 1.5 s becomes
    // 1500000000.
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

std::optional<struct stat> statusOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return status;
}

[[noreturn]] void failRead(const QString& path) {
    throw DocumentError(DocumentError::Kind::Unreadable,
                        QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

// Closes the descriptor however the reading ends.
class OpenFile {
public:
    explicit OpenFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

QByteArray hashOfFile(int fd, const QString& path, QByteArray* bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece(ReadPiece, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), size_t(piece.size()));
        // A read gives 0 only at end of file; EINTR is retried, and any other error throws through
        // failRead.
        if (got == 0) return hash.result();
        if (got < 0 && errno != EINTR) failRead(path);
        if (got <= 0) continue;
        hash.addData(QByteArrayView(piece.constData(), got));
        if (bytes) bytes->append(piece.constData(), got);
    }
}

}  // namespace

FileIdentity FileIdentity::ofReadableFile(const QString& path, QByteArray* bytes) {
    try {
        return ofFile(path, bytes);
    } catch (const DocumentError&) {
        if (bytes) bytes->clear();
        return {};
    }
}

// Status and content through one descriptor, so that both are of the same file even when another
// program replaces it meanwhile.
FileIdentity FileIdentity::ofFile(const QString& path, QByteArray* bytes) {
    const OpenFile file(path);
    if (file.fd() < 0) {
        // A file that does not exist gives a default identity rather than an error.
        if (errno == ENOENT) return {};
        failRead(path);
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) failRead(path);
    FileIdentity identity;
    if (bytes) {
        bytes->clear();
        // Reserves the size that fstat gave, but the loop reads on to end of file, so a file that
        // grows meanwhile is still read whole.
        bytes->reserve(qsizetype(status.st_size));
    }
    identity.hash_ = hashOfFile(file.fd(), path, bytes);
    identity.size_ = status.st_size;
    identity.modified_ = modifiedOf(status);
    identity.device_ = status.st_dev;
    identity.inode_ = status.st_ino;
    return identity;
}

FileIdentity::DiskState FileIdentity::stateOnDisk(const QString& path) const {
    const std::optional<struct stat> status = statusOf(path);
    if (!status) {
        // A missing file matches a default identity, which is what ofFile records for a file that
        // did not exist, and otherwise counts as Missing; any other stat error counts as Changed.
        if (errno == ENOENT || errno == ENOTDIR) return isNull() ? DiskState::Same : DiskState::Missing;
        return DiskState::Changed;
    }
    if (isNull() || status->st_size != size_) return DiskState::Changed;
    // The same size, time, device and inode mean the same file left untouched, so the content is
    // not read; a copy put back under another inode is hashed and can still be SameContent.
    if (modifiedOf(*status) == modified_ && status->st_dev == device_ && status->st_ino == inode_)
        return DiskState::Same;
    try {
        // The file is hashed again, and a read error here counts as a change.
        return ofFile(path, nullptr).hash_ == hash_ ? DiskState::SameContent : DiskState::Changed;
    } catch (const DocumentError&) {
        return DiskState::Changed;
    }
}

// 64-bit numbers as text: a JSON number is a double, which would round nanoseconds.
QJsonObject FileIdentity::toJson() const {
    if (isNull()) return {};
    return {{QStringLiteral("size"), QString::number(size_)},
            {QStringLiteral("modified"), QString::number(modified_)},
            {QStringLiteral("device"), QString::number(device_)},
            {QStringLiteral("inode"), QString::number(inode_)},
            {QStringLiteral("sha256"), QString::fromLatin1(hash_.toHex())}};
}

FileIdentity FileIdentity::fromJson(const QJsonObject& object) {
    bool sizeOk = false, modifiedOk = false, deviceOk = false, inodeOk = false;
    FileIdentity identity;
    identity.size_ = object.value(QStringLiteral("size")).toString().toLongLong(&sizeOk);
    identity.modified_ = object.value(QStringLiteral("modified")).toString().toLongLong(&modifiedOk);
    identity.device_ = object.value(QStringLiteral("device")).toString().toULongLong(&deviceOk);
    identity.inode_ = object.value(QStringLiteral("inode")).toString().toULongLong(&inodeOk);
    identity.hash_ = QByteArray::fromHex(object.value(QStringLiteral("sha256")).toString().toLatin1());
    // A field that is missing or not a number, a negative size, or a hash other than 32 bytes
    // gives a default identity.
    if (!sizeOk || !modifiedOk || !deviceOk || !inodeOk || identity.size_ < 0 || identity.hash_.size() != 32)
        return {};
    return identity;
}

}  // namespace scrivora
