// Opening and saving a large document against the raw work underneath: zlib and pugixml alone.
#include "support/document_builder_fixture.h"
#include "support/zlib_reference_fixture.h"
#include "timing_support.h"

#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/SafeFile.h"
#include "document/XmlDocument.h"
#include "safety/DocumentBackups.h"
#include "safety/FileIdentity.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <cstdio>

using namespace scrivora;
using namespace scrivora::bench;
using namespace scrivora::testing;

namespace {

// The same password encrypts the secret file, opens it in the timed runs, and opens it in the
// child process that measures peak memory.
const QString kPassword = QStringLiteral("бенчмарк");

// A full open: read the file, decipher if a password is given, parse, and build the node list. The
// node count is returned so that the work has a result.
size_t openDocument(const QString& path, const QString* password) {
    XmlDocument document;
    loadDocumentContent(document, std::move(readDocumentFile(path).content), password);
    return buildNodeList(document.documentElement()).size();
}

// The ratio is seconds over the baseline: 120 ms against 80 ms prints 1.50.
void report(const char* what, double seconds, double baseline, const char* baselineName) {
    std::printf("%-34s %8.1f ms   %-28s %8.1f ms   ratio %.2f\n", what, seconds * 1e3, baselineName,
                baseline * 1e3, seconds / baseline);
}

// Runs in a child process so that the peak resident memory belongs to one open alone.
int measurePeak(const QString& path, bool encrypted) {
    // Only the growth of the peak during the open is printed, so memory the process held before it
    // started is not counted.
    const qint64 before = peakResidentBytes();
    openDocument(path, encrypted ? &kPassword : nullptr);
    std::printf("%lld\n", static_cast<long long>(peakResidentBytes() - before));
    return 0;
}

double peakRatio(const QString& path, bool encrypted, qsizetype xmlSize) {
    QProcess child;
    QStringList arguments{QStringLiteral("--peak"), path};
    if (encrypted) arguments << QStringLiteral("--encrypted");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble() / static_cast<double>(xmlSize);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Child mode needs --peak as the first argument and the path as the second; --encrypted may
    // appear anywhere after them.
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--peak"))
        return measurePeak(arguments[2], arguments.contains(QStringLiteral("--encrypted")));

    const int records = 10000;
    const QByteArray xml = generateDocumentXml(records);
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.scv"));
    const QString secretPath = dir.filePath(QStringLiteral("secret.scv"));
    const QByteArray packed = compressLevel9(xml);
    writeFileAtomically(plainPath, packed);
    // The secret file holds the encrypted XML, compressed the same way as the plain file, so the
    // two opens differ only by the deciphering.
    writeFileAtomically(secretPath, compressLevel9(EncryptWithPassword(kPassword, xml)));
    std::printf("document: %d records, XML %.1f MB, compressed %.1f MB\n\n", records, xml.size() / 1e6,
                packed.size() / 1e6);

    // The baseline skips the file read and the node list: inflate into a buffer of the known size,
    // then a bare pugixml parse.
    const double baselineOpen = bestSeconds(3, [&] {
        const QByteArray inflated = zlibUncompress(packed, xml.size());
        pugi::xml_document dom;
        dom.load_buffer(inflated.constData(), static_cast<size_t>(inflated.size()));
    });
    report("open plain", bestSeconds(3, [&] { openDocument(plainPath, nullptr); }), baselineOpen,
           "inflate + parse");
    report("open encrypted", bestSeconds(3, [&] { openDocument(secretPath, &kPassword); }), baselineOpen,
           "inflate + parse");
    // DecompressStream is not told the output size, while zlibUncompress is given the exact size.
    report("inflate", bestSeconds(3, [&] { DecompressStream(packed); }),
           bestSeconds(3, [&] { zlibUncompress(packed, xml.size()); }), "zlib inflate");

    XmlDocument document;
    loadDocumentContent(document, xml, nullptr);
    // The document's own serialisation is the input of every save baseline, so both sides of each
    // ratio compress the same bytes.
    const QByteArray serialised = document.xmlText();
    const double baselineSave = bestSeconds(3, [&] { zlibStream(serialised, 9); });
    const QByteArray zlibPacked = zlibStream(serialised, 9);
    report("inflate, file of zlib level 9", bestSeconds(3, [&] { DecompressStream(zlibPacked); }),
           bestSeconds(3, [&] { zlibUncompress(zlibPacked, serialised.size()); }), "zlib inflate");
    report("deflate", bestSeconds(3, [&] { compressLevel9(serialised); }), baselineSave, "deflate level 9");
    // Above 1 means compressLevel9 output is larger than zlib's level 9: 0.98 means it is 2%
    // smaller.
    std::printf("%-34s %8.3f x the size of zlib level 9\n", "deflated size",
                static_cast<double>(compressLevel9(serialised).size()) / zlibPacked.size());
    const double savePlain = bestSeconds(3, [&] { saveDocumentFile(document, plainPath, QString()); });
    report("save plain", savePlain, baselineSave, "deflate level 9");
    // Backups go to a folder of their own inside the temporary directory, and this cost is
    // measured against a plain save rather than against deflate.
    DocumentBackups backups(plainPath, BackupPolicy{}, dir.filePath(QStringLiteral("backups")));
    report("save plain, keeping a backup",
           bestSeconds(3, [&] { saveDocumentFile(document, plainPath, QString(), {}, &backups); }), savePlain,
           "save plain");
    report("file identity (read + SHA-256)", bestSeconds(3, [&] { FileIdentity::ofFile(plainPath); }),
           savePlain, "save plain");
    report("save encrypted", bestSeconds(3, [&] { saveDocumentFile(document, secretPath, kPassword); }),
           baselineSave, "deflate level 9");
    // The result is volatile so that the serialisation and compare are not dropped as unused; five
    // runs are used because each is short.
    const double detect = bestSeconds(5, [&] {
        volatile bool changed = document.xmlText() != serialised;
        (void)changed;
    });
    report("change test (serialise + compare)", detect, baselineSave, "deflate level 9");

    // Both peak measurements run in child processes after all timing is done, so they do not
    // disturb it.
    std::printf("\npeak memory of an open / XML size: plain %.2f, encrypted %.2f\n",
                peakRatio(plainPath, false, xml.size()), peakRatio(secretPath, true, xml.size()));
    return 0;
}
