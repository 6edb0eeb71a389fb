// Opening a document from a file's bytes: outer form, inflate, whole-document decipher, XML parse,
// structure check and the node list, both as a plain and as an encrypted document.
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/InflatedSize.h"
#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "fuzz_support.h"

#include <zlib.h>

namespace {

// Large enough for any seed, small enough that a bomb is refused well inside libFuzzer's memory limit.
constexpr qsizetype kInflateLimit = qsizetype(64) << 20;
const QString kPassword = QStringLiteral("demo");

void open(const QByteArray& content, const QString* password) {
    scrivora::XmlDocument document;
    try {
        scrivora::loadDocumentContent(document, content, password);
    } catch (const scrivora::DocumentError&) {
        if (document.isActive()) scrivora::fuzz::fail("a failed load left the document active");
        return;
    }
    const std::vector<scrivora::DocumentNode> nodes = scrivora::buildNodeList(document.documentElement());
    for (const scrivora::DocumentNode& node : nodes)
        if (node.parent >= 0 && nodes[static_cast<size_t>(node.parent)].depth + 1 != node.depth)
            scrivora::fuzz::fail("a node's depth is not its parent's plus one");
    // What is saved must read back to the same text.
    const QByteArray saved = document.xmlText();
    scrivora::XmlDocument reread;
    reread.parse(saved);
    if (reread.xmlText() != saved) scrivora::fuzz::fail("saved XML does not read back to itself");
}

// For an intact stream, the size counted from its codes is the size it inflates to.
void checkCountedSize(const QByteArray& stream, const QByteArray& inflated) {
    QByteArray again(inflated.size() + 1, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(again.size());
    if (uncompress(reinterpret_cast<Bytef*>(again.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK)
        return;
    if (scrivora::inflatedsize::count(stream, kInflateLimit) != inflated.size())
        scrivora::fuzz::fail("the counted size is not the inflated size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray content = scrivora::fuzz::bytes(data, size).toByteArray();
    try {
        if (scrivora::detectOuterForm(content) == scrivora::OuterForm::Compressed) {
            const QByteArray stream = content;
            content = scrivora::DecompressStream(stream, kInflateLimit);
            checkCountedSize(stream, content);
        }
    } catch (const scrivora::DocumentError&) {
        return 0;
    }
    open(content, nullptr);
    open(content, &kPassword);
    return 0;
}
