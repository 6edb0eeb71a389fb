#pragma once

#include "document/DocumentError.h"
#include "filemenu/RecoveryOffer.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace scrivora {

class DocumentWindow;
struct ChosenBackup;
class SecretText;
class RecordTree;
class UserDialogs;
struct DocumentState;

// Given as the file name, it stands for the built-in template of a new document.
inline const QString NewDocumentTemplateName = QStringLiteral("new_document_xml");

// Opens a document file, or the template, into the main window's document and tree.
class DocumentLoader {
public:
    // What an open works on: the window it empties first and whose wait cursor it shows, the
    // document, the dialogs and the tree it fills.
    struct Parts {
        DocumentWindow& window;
        QWidget& busyHost;
        DocumentState& document;
        UserDialogs& dialogs;
        RecordTree& tree;
        bool englishTemplate = false;  // a language file is loaded: the new document is English
        bool offerRecovery = true;     // false while another window has the document open
    };

    explicit DocumentLoader(Parts parts) : parts_(parts) {}

    // True when the document is open and shown in the tree. With `crypt` the whole file is enciphered
    // and its password is asked for; a cancelled or empty password fails without a message.
    bool LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt);
    // Reads the open document's file again, with the password it was opened with, dropping what was
    // not saved. True when the document is open again.
    bool reloadFromDisk();
    // Opens a backup read beforehand as the document of `documentPath`, changed and not saved: a save
    // makes it the document's file. The document keeps `password` (the open document's), whatever
    // password the backup had: restoring a version never takes away or changes the document's password.
    bool openBackup(ChosenBackup backup, const QString& documentPath, const SecretText& password);
    // The recovery copy the last open restored, as the user chose it: its content was opened, or it is
    // to be merged into the document.
    const std::optional<RecoveryOffer::Restore>& restoredCopy() const { return restored_; }
    // Opens the content of a new document's recovery copy as a changed document bound to no file; an
    // enciphered one asks for its password.
    bool openNewDocumentCopy(QByteArray content);

private:
    // The document's bytes and, for an encrypted one, the password they are enciphered under.
    struct Source {
        QByteArray content;
        std::optional<QString> password;
    };

    std::optional<Source> templateSource() const;
    std::optional<Source> fileSource(const QString& fileName, bool crypt);
    std::optional<Source> askPassword(Source source);
    // When the user restores the file's recovery copy as it is, the copy's content replaces the file's.
    void restoreRecoveryCopy(Source& source, const QString& fileName);
    void holdRestoredCopy();
    QByteArray readConvertingOldFormat(const QString& fileName);
    // `holdsFile`: the content is the file's own, whose bytes and text are kept as the version read.
    void openSource(Source source, const QString& XMLFile, bool holdsFile);
    // Reads `file` as the document of `documentPath`, with the password it is known to have.
    bool openAgain(const QString& file, const QString& documentPath, const SecretText& password);
    bool fileIsDamaged(DocumentError::Kind kind, bool crypt, const QByteArray& content) const;
    bool offerBackup(const QString& XMLFile, bool crypt);
    // Asks for the password when none was typed yet; false when the user gave none.
    bool askBackupPassword(SecretText& password);
    static QString failureText(bool crypt);
    // `detail` follows the message when the reason is one the user can act on (a document too large).
    void reportFailure(bool crypt, const QString& detail = QString());

    Parts parts_;
    std::optional<RecoveryOffer::Restore> restored_;
};

}  // namespace scrivora
