#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora {

class BusyIndicator;
class TMainForm;

// Given as the file name, it stands for the built-in template of a new document.
inline const QString NewDocumentTemplateName = QStringLiteral("new_document_xml");

// Opens a document file, or the template, into the main window's document and tree.
class DocumentLoader {
public:
    explicit DocumentLoader(TMainForm& form) : form_(form) {}

    // True when the document is open and shown in the tree. With `crypt` the whole file is enciphered
    // and its password is asked for; a cancelled or empty password fails without a message.
    bool LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt);

private:
    // The document's bytes and, for an encrypted one, the password they are enciphered under.
    struct Source {
        QByteArray content;
        std::optional<QString> password;
    };

    std::optional<Source> templateSource() const;
    std::optional<Source> fileSource(const QString& fileName, bool crypt);
    QByteArray readConvertingOldFormat(const QString& fileName);
    void openSource(Source source, const QString& XMLFile);
    // `detail` follows the message when the reason is one the user can act on (a document too large).
    void reportFailure(bool crypt, const QString& detail = QString());

    TMainForm& form_;
};

}  // namespace scrivora
