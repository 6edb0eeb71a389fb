#include "document/DocumentFile.h"

#include "crypto/Cipher.h"
#include "crypto/CipherKey.h"
#include "crypto/TextEncipherer.h"
#include "document/ChunkedDeflater.h"
#include "document/ContentDigest.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "document/XmlDocument.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The templates live in the core library's resources; registering them here makes them available
// whatever the order of static initialisation in the program that links the library.
static void registerCoreResources() {
    Q_INIT_RESOURCE(core_resources);
}

namespace scrivora {

namespace {

// A save's progress by the share of the text serialised, which the cipher and deflate follow closely;
// flushing the file to disk takes the rest.
constexpr int SerialisedProgress = 95;

class SerialisedShare {
public:
    SerialisedShare(qsizetype expected, const std::function<void(int)>& progress)
        : expected_(std::max<qsizetype>(expected, 1)), progress_(progress) {}

    void advance(qsizetype bytes) {
        done_ += bytes;
        const int percent = static_cast<int>(std::min(done_, expected_) * SerialisedProgress / expected_);
        if (percent == told_ || !progress_) return;
        told_ = percent;
        progress_(percent);
    }

private:
    qsizetype expected_;
    qsizetype done_ = 0;
    int told_ = 0;
    const std::function<void(int)>& progress_;
};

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
                            const std::function<void(int)>& progress, ReplaceWatcher* watcher) {
    document.stampUpdateDate(QDateTime::currentDateTime());
    return writeDocumentFile(document, fileName, password, progress, watcher);
}

// The text goes through the digest, the cipher and deflate to the file as it is serialised: only the
// document itself is held whole. The cipher runs on this thread, deflating on the others.
QByteArray writeDocumentFile(const XmlDocument& document, const QString& fileName, QStringView password,
                             const std::function<void(int)>& progress, ReplaceWatcher* watcher) {
    ContentDigest digest;
    SerialisedShare share(document.expectedTextSize(), progress);
    writeFileAtomically(fileName,
                        [&](const ByteSink& file) {
                            ChunkedDeflater deflater(file);
                            std::optional<CipherKey> key;
                            if (!password.isEmpty()) key.emplace(password);
                            std::optional<TextEncipherer> encipherer;
                            if (key)
                                encipherer.emplace(*key,
                                                   [&deflater](QByteArrayView text) { deflater.add(text); });
                            document.writeXml([&](QByteArrayView piece) {
                                digest.add(piece);
                                if (encipherer)
                                    encipherer->add(piece);
                                else
                                    deflater.add(piece);
                                share.advance(piece.size());
                            });
                            if (encipherer) encipherer->finish();
                            deflater.finish();
                        },
                        {.watcher = watcher});
    if (progress) progress(100);
    return digest.result();
}

QString dateText(const QDateTime& when) {
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace scrivora
