#include "document/DocumentFile.h"

#include "crypto/Cipher.h"
#include "crypto/CipherKey.h"
#include "crypto/TextEncipherer.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "document/XmlDocument.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <string_view>

// The templates live in the core library's resources; registering them here makes them available
// whatever the order of static initialisation in the program that links the library.
static void registerCoreResources() {
    Q_INIT_RESOURCE(core_resources);
}

namespace scrivora {

namespace {

// Shares of a save's progress: serialising, then enciphering; compressing takes the rest.
constexpr int SerialisedProgress = 20;
constexpr int EncipheredProgress = 30;

}  // namespace

DocumentFileContent readDocumentFile(const QString& fileName) {
    DocumentFileContent file;
    file.content = readWholeFile(fileName);
    file.form = detectOuterForm(file.content);
    if (file.form == OuterForm::Compressed) file.content = DecompressStream(file.content);
    return file;
}

namespace {

constexpr std::array<bool, 256> kBase64Characters = [] {
    std::array<bool, 256> characters{};
    for (unsigned char c :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        characters[c] = true;
    return characters;
}();

// Hundreds of megabytes are looked at before they are deciphered: a table look-up a character, and a
// branch only for each stretch of them.
bool allBase64(QByteArrayView text) {
    constexpr qsizetype kStretch = 4096;
    for (qsizetype at = 0; at < text.size(); at += kStretch) {
        const QByteArrayView stretch = text.sliced(at, std::min(kStretch, text.size() - at));
        bool all = true;
        for (char c : stretch) all &= kBase64Characters[static_cast<unsigned char>(c)];
        if (!all) return false;
    }
    return true;
}

// The stored text of the document under `password`, enciphered as it is serialised.
QByteArray encipheredText(const XmlDocument& document, QStringView password) {
    const CipherKey key(password);
    TextEncipherer encipherer(key, document.expectedTextSize());
    document.writeXml([&encipherer](QByteArrayView piece) { encipherer.add(piece); });
    return encipherer.finish();
}

QByteArray encipheredText(const QByteArray& xml, QStringView password) {
    const CipherKey key(password);
    TextEncipherer encipherer(key, xml.size());
    encipherer.add(xml);
    return encipherer.finish();
}

}  // namespace

// Enciphered text is written padded, in whole groups of four, with "=" only at its end.
bool isEncryptedContent(QByteArrayView content) {
    QByteArrayView text = content.trimmed();
    if (text.isEmpty() || text.size() % 4 != 0) return false;
    while (text.endsWith('=')) text.chop(1);
    return allBase64(text);
}

void loadDocumentContent(XmlDocument& document, QByteArray content, const QString* password) {
    try {
        if (password) {
            document.parse(DecryptWithPassword(*password, std::move(content)));
        } else {
            document.parse(std::move(content));
        }
        document.checkStructure();
    } catch (...) {
        document.clear();
        throw;
    }
}

QByteArray newDocumentTemplate(bool english) {
    static const bool registered = (registerCoreResources(), true);
    Q_UNUSED(registered);
    QFile resource(english ? QStringLiteral(":/templates/new_document_xml_en.xml")
                           : QStringLiteral(":/templates/new_document_xml.xml"));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

QByteArray saveDocumentFile(XmlDocument& document, const QString& fileName, QStringView password,
                            const std::function<void(int)>& progress, ReplaceWatcher* watcher,
                            SavedText saved) {
    document.stampUpdateDate(QDateTime::currentDateTime());
    return writeDocumentFile(document, fileName, password, progress, watcher, saved);
}

QByteArray writeDocumentFile(const XmlDocument& document, const QString& fileName, QStringView password,
                             const std::function<void(int)>& progress, ReplaceWatcher* watcher,
                             SavedText saved) {
    const auto report = [&progress](int percent) {
        if (progress) progress(percent);
    };
    const auto compressed = [&report](int percent) {
        report(EncipheredProgress + percent * (100 - EncipheredProgress) / 100);
    };
    if (password.isEmpty()) {
        QByteArray xml = document.xmlText();
        report(SerialisedProgress);
        report(EncipheredProgress);
        CompressToFile(fileName, xml, compressed, watcher);
        report(100);
        return xml;
    }
    if (saved == SavedText::NotNeeded) {
        {
            const QByteArray text = encipheredText(document, password);
            report(EncipheredProgress);
            CompressToFile(fileName, text, compressed, watcher);
        }
        report(100);
        return {};
    }
    QByteArray xml = document.xmlText();
    report(SerialisedProgress);
    {
        const QByteArray text = encipheredText(xml, password);
        report(EncipheredProgress);
        CompressToFile(fileName, text, compressed, watcher);
    }
    report(100);
    return xml;
}

QString dateText(const QDateTime& when) {
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace scrivora
