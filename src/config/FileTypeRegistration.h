#pragma once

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
// handler in mimeapps.list. Unregistering removes exactly what registering wrote.
class FileTypeRegistration {
public:
    // `dataHome` and `configHome` are $XDG_DATA_HOME and $XDG_CONFIG_HOME; `executable` is the program
    // that documents are opened with.
    FileTypeRegistration(const QString& dataHome, const QString& configHome, const QString& executable);
    // For the running program and the current user.
    static FileTypeRegistration forCurrentUser();

    // Whether the program's entry is the registered default handler of the type.
    bool isRegistered() const;
    // Throws RegistrationError; a failure leaves the files written so far.
    void registerFileType() const;
    // Never fails: what is missing or cannot be removed is passed over. Another program's association of
    // the type stays.
    void unregisterFileType() const;

    static QString mimeType() { return QStringLiteral("application/x-scrivora"); }
    static QString desktopEntryName() { return QStringLiteral("scrivora.desktop"); }

private:
    QString mimePackagePath() const;
    QString desktopEntryPath() const;
    QString iconPath() const;
    QString mimeAppsPath() const;
    QString desktopEntry() const;
    void refreshCaches() const;

    QString dataHome_;
    QString configHome_;
    QString executable_;
};

}  // namespace scrivora
