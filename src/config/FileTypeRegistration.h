#pragma once

#include "config/RegistrationRecord.h"

#include <QString>

#include <stdexcept>

namespace scrivora {

// Why the file type could not be registered; the text names the file and the system's reason.
class RegistrationError : public std::runtime_error {
public:
    explicit RegistrationError(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

// The ".scv" documents registered for the current user the freedesktop way: a shared-mime-info package
// that defines application/x-scrivora by the glob *.scv, a desktop entry that opens a document with the
// running executable, the program's icon in the user's hicolor theme, and the entry as the type's default
// handler in mimeapps.list. What registering wrote, and what it replaced, is kept in a record
// ($XDG_CONFIG_HOME/scrivora/registration.json); unregistering takes back exactly that, so the files of an
// installed program, which have the same names, are left or put back as they were. The desktop's caches
// are rebuilt in the background.
class FileTypeRegistration {
public:
    // `dataHome` and `configHome` are $XDG_DATA_HOME and $XDG_CONFIG_HOME; `executable` is the program
    // that documents are opened with.
    FileTypeRegistration(const QString& dataHome, const QString& configHome, const QString& executable);
    // For the running program and the current user.
    static FileTypeRegistration forCurrentUser();

    // Whether a registration is on record.
    bool isRegistered() const;
    // Throws RegistrationError; a failure leaves the files written so far, on record.
    void registerFileType() const;
    // Never fails: without a record nothing is done; a file changed since it was written, or that cannot
    // be put back, is passed over. A default handler chosen since stays.
    void unregisterFileType() const;

    static QString mimeType() { return QStringLiteral("application/x-scrivora"); }
    static QString desktopEntryName() { return QStringLiteral("scrivora.desktop"); }

private:
    QString mimePackagePath() const;
    QString desktopEntryPath() const;
    QString iconPath() const;
    QString mimeAppsPath() const;
    QString desktopEntry() const;
    QString recordPath() const;
    RegistrationRecord record() const;
    static QString ownDefault() { return desktopEntryName() + QLatin1Char(';'); }
    void installFile(RegistrationRecord& kept, const QString& path, const QByteArray& bytes) const;
    void becomeDefaultHandler(RegistrationRecord& kept) const;
    void takeBackFile(const QString& path, const RecordedFile& file) const;
    void takeBackDefaultHandler(const QString& previous) const;
    void refreshCaches() const;

    QString dataHome_;
    QString configHome_;
    QString executable_;
};

}  // namespace scrivora
