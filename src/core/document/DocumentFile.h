#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

#include "document/Compression.h"

namespace scrivora {

class ReplaceWatcher;
class XmlDocument;

// A document file as read from disk, before deciphering and parsing.
struct DocumentFileContent {
    QByteArray content;  // inflated when the file was compressed, else the file's bytes
    OuterForm form = OuterForm::Other;
};

// Reads and inflates; throws DocumentError(Unreadable | DamagedCompression).
DocumentFileContent readDocumentFile(const QString& fileName);

// Whether inflated content is an enciphered document: one line of padded base64 text, where a plain
// document is XML. Says nothing about which password opens it.
bool isEncryptedContent(QByteArrayView content);

// Deciphers `content` when `password` is given, parses it into `document` and checks its structure.
// Throws DocumentError; `document` is left inactive on failure.
void loadDocumentContent(XmlDocument& document, QByteArray content, const QString* password);

// The built-in template for a new document (tab-indented UTF-8 XML).
QByteArray newDocumentTemplate(bool english);

// Stamps `update_date`, serialises, enciphers under `password` when it is not empty, deflates at
// level 9 and writes atomically, all a piece at a time as the text is serialised: neither the text nor
// what is made of it is ever held whole. Returns the ContentDigest of the XML text that was written
// (before enciphering), which tells the caller's new saved state. Throws DocumentError(WriteFailed);
// the old file is then intact. `progress`, when given, hears the share done in percent as the work goes
// on, on the calling thread; `watcher`, when given, hears the old file being replaced (which is how
// backups are kept).
QByteArray saveDocumentFile(XmlDocument& document, const QString& fileName, QStringView password,
                            const std::function<void(int)>& progress = {}, ReplaceWatcher* watcher = nullptr);

// The same without stamping `update_date`, for a document that is only passed on, such as a merge's
// result: unchanged content then gives the same file.
QByteArray writeDocumentFile(const XmlDocument& document, const QString& fileName, QStringView password,
                             const std::function<void(int)>& progress = {},
                             ReplaceWatcher* watcher = nullptr);

// The date text of stored documents: local time as "dd.mm.YYYY hh:mm:ss".
QString dateText(const QDateTime& when);

}  // namespace scrivora
